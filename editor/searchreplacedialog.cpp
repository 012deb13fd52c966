/*
 * Carries out find and replace on whichever document the holder has current. prepareForEditor
 * binds a holder and a mode, takes over a one-line selection as the search text and shows or hides
 * the replace controls. Buttons, Return and Alt keys then lead to searchNext, replace or
 * replaceAll, which fetch the document anew through refreshEditor and read texts and options
 * straight from the controls. Replacing rests on the editor's find state: a TextFinder search must
 * have landed on the match before the editor's replace is called, which selectionIsMatch or
 * searchNext ensures.
 */
#include "editor/searchreplacedialog.h"

#include "base/commonfunctions.h"
#include "editor/documentholder.h"
#include "editor/editorindex.h"
#include "editor/mycombobox.h"
#include "editor/textdocument.h"
#include "editor/textfinder.h"
#include "widgets/mymessagebox.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

// createControls must come first, since the other steps use the widgets it makes. The dialog has
// no document yet: until prepareForEditor supplies a holder, the search and replace operations
// return without doing anything.
SearchReplaceDialog::SearchReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("SearchReplaceDialog");
    resize(381, 128);
    createControls();
    addRestartKeys();
    layOutControls();
    retranslateUi();
    setUpTextBoxes();
    applyStyles();

    _check_circulation->setChecked(true);

    // The lambda keeps the signal's argument out: clicked carries a bool, false for a plain
    // button, which a direct connection would pass as is_tip, silencing the message about text
    // that isn't found.
    connect(_button_next, &QPushButton::clicked, this, [this] { searchNext(); });
    connect(_button_replace, &QPushButton::clicked, this, &SearchReplaceDialog::replace);
    connect(_button_replace_all, &QPushButton::clicked, this, &SearchReplaceDialog::replaceAll);
    connect(_button_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The widgets are children of the dialog, which deletes them. Object names are set here because
// applyStyles later hands the buttons' names to setButtonStyle.
void SearchReplaceDialog::createControls()
{
    gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    // At least the usual widths; wider where a language's text needs it.
    auto makeButton = [this](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumWidth(90);
        return button;
    };
    auto makeLabel = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(80);
        return label;
    };
    auto makeCheck = [this](const char *name) {
        auto *check = new QCheckBox(this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    auto makeCombo = [this](const char *name) {
        auto *combo = new MyComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        return combo;
    };
    _label_search_content = makeLabel("_label_search_content");
    _combo_search = makeCombo("_combo_search");
    _button_next = makeButton("_button_next");
    _label_replace_content = makeLabel("_label_replace_content");
    _combo_replace = makeCombo("_combo_replace");
    _button_replace = makeButton("_button_replace");
    _check_whole = makeCheck("_check_whole");
    _check_up = makeCheck("_check_up");
    _button_replace_all = makeButton("_button_replace_all");
    _check_sensitivity = makeCheck("_check_sensitivity");
    _check_circulation = makeCheck("_check_circulation");
    _button_cancel = makeButton("_button_cancel");
}

// A shortcut is active only while its own window is, so the dialog needs its own pair. Each lambda
// keeps its mode by value, and pressing the other key switches an open dialog between find and
// replace.
void SearchReplaceDialog::addRestartKeys()
{
    // The main window's keys do not reach this window while it is in front: the
    // same keys here start the dialog over at "find what".
    for (const bool replaceMode : {false, true}) {
        auto *again = new QShortcut(QKeySequence(replaceMode ? "Ctrl+H" : "Ctrl+F"), this);
        connect(again, &QShortcut::activated, this, [this, replaceMode] {
            if (m_holder)
                prepareForEditor(m_holder, replaceMode);
        });
    }
}

// Hidden widgets take no room in the grid: in find mode the second row closes up, while the third
// stays for its two check boxes although its button is gone.
void SearchReplaceDialog::layOutControls()
{
    gridLayout->addWidget(_label_search_content, 0, 0);
    gridLayout->addWidget(_combo_search, 0, 1);
    gridLayout->addWidget(_button_next, 0, 2);
    gridLayout->addWidget(_label_replace_content, 1, 0);
    gridLayout->addWidget(_combo_replace, 1, 1);
    gridLayout->addWidget(_button_replace, 1, 2);
    gridLayout->addWidget(_check_whole, 2, 0);
    gridLayout->addWidget(_check_up, 2, 1);
    gridLayout->addWidget(_button_replace_all, 2, 2);
    gridLayout->addWidget(_check_sensitivity, 3, 0);
    gridLayout->addWidget(_check_circulation, 3, 1);
    gridLayout->addWidget(_button_cancel, 3, 2);
    // Tab follows the reading order of the texts, then the buttons: built row by
    // row, "next" would come between the two texts.
    setTabOrder(_combo_search, _combo_replace);
    // Each call places its second widget right after its first, so the pairs have to be chained
    // from front to back.
    setTabOrder(_combo_replace, _button_next);
    setTabOrder(_button_next, _button_replace);
    setTabOrder(_button_replace, _button_replace_all);
    setTabOrder(_button_replace_all, _button_cancel);
    setTabOrder(_button_cancel, _check_whole);
    setTabOrder(_check_whole, _check_up);
    setTabOrder(_check_up, _check_sensitivity);
    setTabOrder(_check_sensitivity, _check_circulation);
}

void SearchReplaceDialog::setUpTextBoxes()
{
    const QList<int> passKeys{Qt::Key_N, Qt::Key_P, Qt::Key_W, Qt::Key_C, Qt::Key_D,
                              Qt::Key_U, Qt::Key_F, Qt::Key_R, Qt::Key_A};
    for (MyComboBox *combo : {_combo_search, _combo_replace}) {
        // This has to precede the completer calls: a combo box has a line edit, and with it a
        // completer, only once it is editable.
        combo->setEditable(true);
        combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
        // Case counts here as it does in addHistory, where "Foo" and "foo" are two entries; typing
        // "f" must not complete to "Foo".
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
        combo->setMouseTracking(true);
        // The list holds the same nine letters as the switch in keyPressEvent. A new Alt key has
        // to be added in both places to work while a text box has the focus.
        combo->setPassKeys(Qt::AltModifier, passKeys);
        // Return runs the default button, which puts the text first in the
        // history; the box itself adds nothing.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    // An editable combo box takes the focus on behalf of its line edit, so eventFilter watches the
    // box itself for FocusIn.
    _combo_search->installEventFilter(this);
}

void SearchReplaceDialog::applyStyles()
{
    setStyleSheet("border-image:none;");
    for (QPushButton *button : {_button_next, _button_replace, _button_replace_all, _button_cancel})
        setButtonStyle(button, button->objectName());
    for (QLabel *label : {_label_search_content, _label_replace_content})
        setLabelStyle(label, QString());
    for (MyComboBox *combo : {_combo_search, _combo_replace})
        setComboBoxStyle(combo, QString());
    for (QCheckBox *check : {_check_whole, _check_up, _check_sensitivity, _check_circulation})
        setCheckBoxStyle(check, QString());
}

void SearchReplaceDialog::retranslateUi()
{
    setWindowTitle(tr("SearchReplaceDialog"));
    _label_search_content->setText(tr("search content"));
    _button_next->setText(tr("next"));
    _label_replace_content->setText(tr("replace content"));
    _button_replace->setText(tr("replace"));
    _check_whole->setText(tr("whole word"));
    _check_up->setText(tr("up"));
    _button_replace_all->setText(tr("replace all"));
    _check_sensitivity->setText(tr("sensitivity"));
    _check_circulation->setText(tr("circulation"));
    _button_cancel->setText(tr("cancel"));
}

// The current document can change or close between two operations, so m_editor is valid only
// directly after this call. It is null without a holder or without a current document, and callers
// must stop then.
TextDocument *SearchReplaceDialog::refreshEditor()
{
    m_editor = m_holder ? m_holder->currentDocument() : nullptr;
    return m_editor;
}

// A text already in the list keeps its place, so the repeated calls from searchNext and replaceAll
// add it once. The comparison is exact: "Foo" does not stand in for "foo".
void SearchReplaceDialog::addHistory(MyComboBox *box, const QString &text)
{
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        box->insertItem(0, text);
}

// Safe to call again while the dialog is open. Without a current document the mode and the
// controls are still set, and the search text stays as it was.
void SearchReplaceDialog::prepareForEditor(DocumentHolder *holder, bool replaceMode)
{
    _button_next->setDefault(true);
    m_holder = holder;
    refreshEditor();
    m_replaceMode = replaceMode;
    if (m_editor) {
        const QString selected = m_editor->selectedText();
        // A selection over several lines is not taken as the search text; the box keeps its
        // previous one.
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')) &&
            !selected.contains(QLatin1Char('\r')))
            _combo_search->setCurrentText(selected);
    }
    setWindowTitle(replaceMode ? tr("replace") : tr("find"));
    _label_replace_content->setVisible(replaceMode);
    _combo_replace->setVisible(replaceMode);
    _button_replace->setVisible(replaceMode);
    _button_replace_all->setVisible(replaceMode);
    // Each call starts at "find what", selected, so the word typed next replaces it;
    // the last search left the keys on "next".
    _combo_search->setFocus(Qt::ShortcutFocusReason);
    _combo_search->lineEdit()->selectAll();
    // A change of the box's text still queued drops the selection again: it
    // is made once more when the box has the keys.
    m_selectWhatOnFocus = true;
}

// Works once for each prepareForEditor, so that later returns to the box leave the user's caret
// alone. The zero timer puts selectAll behind the events already queued, and the event itself
// still goes on to the box.
bool SearchReplaceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_selectWhatOnFocus && watched == _combo_search && event->type() == QEvent::FocusIn) {
        m_selectWhatOnFocus = false;
        QTimer::singleShot(0, _combo_search->lineEdit(), &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

// Selects the next match and returns whether there was one. is_tip controls only the message for a
// missing match; an empty search text is always reported. bForceNotWrap does more than stop
// wrapping: it also overrides "up", so that replaceAll runs once from top to bottom whatever the
// boxes say.
bool SearchReplaceDialog::searchNext(bool is_tip, bool bForceNotWrap)
{
    TextDocument *editor = refreshEditor();
    if (!editor)
        return false;
    // With the focus on the button, pressing Return again repeats the search.
    _button_next->setFocus();
    const QString text = _combo_search->currentText();
    if (text.isEmpty()) {
        _combo_search->setFocus();
        MyMessageBox::showMessage(this, windowTitle(), tr("input what you find"), QMessageBox::Ok);
        return false;
    }
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    const bool upwards = _check_up->isChecked();
    // After a match the caret stands at its end, and an upward search from there would find the
    // same match again. Starting at its beginning avoids that: a match of length 3 ending at index
    // 10 gives 7. A selection longer than the caret's index, as over several lines, would go
    // negative and is held at 0.
    if (upwards && !bForceNotWrap) {
        const QString selected = editor->selectedText();
        index = qMax(0, index - editorIndex(selected, selected.size()));
    }
    const bool forward = !(upwards && !bForceNotWrap);
    const bool wrap = _check_circulation->isChecked() && !bForceNotWrap;
    const bool found = TextFinder::findFirst(editor, text, _check_sensitivity->isChecked(),
                                             _check_whole->isChecked(), wrap, forward, line, index);
    if (!found && is_tip)
        MyMessageBox::showMessage(this, windowTitle(), tr("can't find text:") + text, QMessageBox::Ok);
    // The text is remembered whether or not it was found.
    addHistory(_combo_search, text);
    return found;
}

// The mode is tested because Alt+R arrives here in find mode too, where the button is hidden.
void SearchReplaceDialog::replace()
{
    if (!refreshEditor() || !m_replaceMode)
        return;
    _button_replace->setFocus();
    // The match on show is the one replaced; with none on show, the first
    // click only finds one, so nothing changes unseen.
    if (!selectionIsMatch(m_editor)) {
        searchNext(true, false);
        return;
    }
    const QString replacement = _combo_replace->currentText();
    // selectionIsMatch has just set the editor's find state on this match; a search in between
    // would redirect the replacement.
    m_editor->replace(replacement);
    addHistory(_combo_replace, replacement);
    searchNext(true, false);
}

// With "foo" to find and positions 10 to 13 selected, the search from 10 ends on 10 to 13 and the
// answer is true. If only 10 to 12 are selected, the match found is longer and the answer is
// false.
bool SearchReplaceDialog::selectionIsMatch(TextDocument *editor)
{
    const QString text = _combo_search->currentText();
    if (text.isEmpty() || !editor->hasSelectedText())
        return false;
    // Anchor and caret are kept apart, not just start and end, so that a selection made backwards
    // can be put back in its own direction.
    const long anchor = editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long from = qMin(anchor, caret);
    const long to = qMax(anchor, caret);
    int line = 0;
    int index = 0;
    editor->lineIndexFromPosition(int(from), &line, &index);
    // The editor judges case and whole words itself: a search from the
    // selection's start must end on the selection.
    const bool found = TextFinder::findFirst(editor, text, _check_sensitivity->isChecked(),
                                             _check_whole->isChecked(), false, true, line, index);
    if (found && editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART) == from &&
        editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND) == to)
        return true;
    // The search may have moved the selection to another match; the user's own is restored before
    // searchNext starts from it.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    return false;
}

// Works from the start of the document, regardless of the caret and of the "up" and "circulation"
// boxes, and reports the count at the end.
void SearchReplaceDialog::replaceAll()
{
    TextDocument *editor = refreshEditor();
    if (!editor || !m_replaceMode)
        return;
    _button_replace_all->setFocus();
    int count = 0;
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    editor->setCursorPosition(0, 0);
    const QString replacement = _combo_replace->currentText();
    // Each pass starts behind the previous replacement, so the text still
    // ahead of the caret shrinks every time; the check and the bound keep a
    // search that would not move on from looping for ever.
    const long limit = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) + 1;
    // Replacing "a" by "bb" in "aaa" starts with 4 here; the text ahead then measures 2, 1 and 0,
    // falling each time although the document grows. Wrapping would break this, hence the forced
    // single pass.
    long lastAhead = limit;
    // All replacements are one step in the undo history.
    editor->beginUndoAction();
    bool found = searchNext(false, true);
    while (found && count < limit) {
        editor->replace(replacement);
        addHistory(_combo_replace, replacement);
        ++count;
        const long ahead = long(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) -
                           long(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        if (ahead >= lastAhead)
            break;
        lastAhead = ahead;
        found = searchNext(false, true);
    }
    // The loop is left by its condition or by break, never by return, so that the undo step opened
    // above is closed.
    editor->endUndoAction();
    // The caret goes back to its old line and index, not to the same character, since replacements
    // before it may have shifted the text.
    editor->setCursorPosition(line, index);
    MyMessageBox::showMessage(
        this, windowTitle(),
        count == 1 ? tr("replaced 1 occurrence") : tr("replaced %1 occurrences").arg(count), QMessageBox::Ok);
}

void SearchReplaceDialog::searchText()
{
    if (!refreshEditor())
        return;
    _combo_search->setFocus(Qt::OtherFocusReason);
    if (!_combo_search->currentText().isEmpty())
        _combo_search->lineEdit()->selectAll();
}

// Alt+P also arrives in find mode, where this box is hidden and must not get the focus.
void SearchReplaceDialog::replaceText()
{
    if (!refreshEditor() || !m_replaceMode)
        return;
    _combo_replace->setFocus(Qt::OtherFocusReason);
    if (!_combo_replace->currentText().isEmpty())
        _combo_replace->lineEdit()->selectAll();
}

// This and the next three flip an option for its Alt key. They only change the box; the next
// search reads it.
void SearchReplaceDialog::selectWhole()
{
    _check_whole->setChecked(!_check_whole->isChecked());
}

void SearchReplaceDialog::selectSensitivity()
{
    _check_sensitivity->setChecked(!_check_sensitivity->isChecked());
}

void SearchReplaceDialog::selectUp()
{
    _check_up->setChecked(!_check_up->isChecked());
}

void SearchReplaceDialog::selectCirculation()
{
    _check_circulation->setChecked(!_check_circulation->isChecked());
}

// The Alt test also holds when other modifiers are pressed with it.
void SearchReplaceDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::AltModifier) {
        switch (event->key()) {
        case Qt::Key_A:
            replaceAll();
            break;
        case Qt::Key_C:
            selectSensitivity();
            break;
        case Qt::Key_D:
            selectCirculation();
            break;
        case Qt::Key_F:
            searchNext(true, false);
            break;
        case Qt::Key_N:
            searchText();
            break;
        case Qt::Key_P:
            replaceText();
            break;
        case Qt::Key_R:
            replace();
            break;
        case Qt::Key_U:
            selectUp();
            break;
        case Qt::Key_W:
            selectWhole();
            break;
        default:
            break;
        }
    }
    // Everything is passed on, handled or not: QDialog turns Return into the default button and
    // Escape into reject.
    QDialog::keyPressEvent(event);
}
