/*
 * Asks for two folder paths, where the content lies now and where it should go, and ends in accept
 * or reject; it moves nothing itself. The constructor builds the form and then watches both path
 * fields, so that a change of text, typed or set by code, renews the tooltip and the width the
 * fields share. Browsing writes into the fields only, and saveData copies them into m_originPath
 * and m_newPath. A caller therefore reads originPath() and newPath() once the dialog was accepted.
 */
#include "project/movedirectory.h"

#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "widgets/dialogform.h"
#include "project/directoryfunctions.h"
#include "widgets/filechooser.h"
#include "widgets/mymessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

// path is copied into m_newPath: another choice by the user reaches the caller through newPath(),
// not through the referenced string.
MoveDirectory::MoveDirectory(QString &path, QWidget *parent) : QDialog(parent), m_newPath(path)
{
    // Comes first, since everything below uses the widgets it creates. The title it sets is
    // replaced right after.
    setupUi();
    setWindowTitle(tr("move directory"));
    // Both paths show whole (up to the screen's width), the whole path in the tooltip too.
    for (QLineEdit *edit : {_line_origin_dir, _line_new_dir}) {
        // textChanged fires for setText too, so a proposed origin and a browsed folder pass
        // through here as well as typing.
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString &text) {
            edit->setToolTip(text);
            fitPaths();
        });
    }
    // Set after the connections, or the first path would get neither tooltip nor width. An empty
    // path changes no text, so nothing fires for it.
    _line_new_dir->setText(m_newPath);

    for (QLabel *each : {_label_question, label, label_2})
        each->setStyleSheet("color:#a1a2a3");
    for (QLineEdit *edit : {_line_origin_dir, _line_new_dir})
        edit->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    for (QPushButton *button :
         {_button_select_origin_dir, _button_select_new_dir, _button_yes, _button_no, _button_cancel})
        setButtonStyle(button, button->objectName());

    // Room for the whole question, however its language wraps it.
    if (heightForWidth(width()) > height())
        resize(width(), heightForWidth(width()));

    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(_button_no, SIGNAL(clicked()), this, SLOT(reject()));
    // The only answer that is checked first: saveData accepts when both fields are filled, else
    // the dialog stays open.
    connect(_button_yes, SIGNAL(clicked()), this, SLOT(saveData()));
    connect(_button_select_origin_dir, SIGNAL(clicked()), this, SLOT(selectOriginDir()));
    connect(_button_select_new_dir, SIGNAL(clicked()), this, SLOT(selectNewDir()));
}

MoveDirectory::~MoveDirectory() = default;

void MoveDirectory::setupUi()
{
    gridLayout = DialogForm::begin(this, "MoveDirectory", QSize(381, 120));
    // The dialog asks a question: it says so, and what the answers do.
    _label_question = DialogForm::named<QLabel>(this, "_label_question");
    // Wrapping makes the label's height depend on its width, which is why the constructor compares
    // heightForWidth with the height.
    _label_question->setWordWrap(true);
    gridLayout->addWidget(_label_question, 0, 0, 1, 3);
    label = DialogForm::named<QLabel>(this, "label");
    gridLayout->addWidget(label, 1, 0, 1, 1);
    _line_origin_dir = DialogForm::named<QLineEdit>(this, "_line_origin_dir");
    gridLayout->addWidget(_line_origin_dir, 1, 1, 1, 1);
    _button_select_origin_dir = DialogForm::named<QPushButton>(this, "_button_select_origin_dir");
    gridLayout->addWidget(_button_select_origin_dir, 1, 2, 1, 1);
    label_2 = DialogForm::named<QLabel>(this, "label_2");
    gridLayout->addWidget(label_2, 2, 0, 1, 1);
    _line_new_dir = DialogForm::named<QLineEdit>(this, "_line_new_dir");
    gridLayout->addWidget(_line_new_dir, 2, 1, 1, 1);
    _button_select_new_dir = DialogForm::named<QPushButton>(this, "_button_select_new_dir");
    gridLayout->addWidget(_button_select_new_dir, 2, 2, 1, 1);

    QHBoxLayout *answers = DialogForm::buttonRow(
        this, "horizontalLayout_3",
        {{&_button_yes, "_button_yes"}, {&_button_no, "_button_no"}, {&_button_cancel, "_button_cancel"}});
    // The work directory has changed already: declining and cancelling would be
    // the same answer, so only one of them is offered.
    _button_cancel->hide();
    gridLayout->addLayout(answers, 3, 0, 1, 3);

    // Writes to the labels and buttons unchecked, so it has to follow their creation.
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void MoveDirectory::retranslateUi()
{
    setWindowTitle(tr("MoveDirectory"));
    _label_question->setText(tr("Move the content of the original position into the new position? "
                                "\"move\" copies it over and then removes the original position; "
                                "\"don't move\" leaves everything where it is."));
    label->setText(tr("original position:"));
    _button_select_origin_dir->setText(tr("select origin dir"));
    label_2->setText(tr("new position:"));
    _button_select_new_dir->setText(tr("select new dir"));
    _button_yes->setText(tr("move"));
    _button_no->setText(tr("don't move"));
    _button_cancel->setText(tr("cancel"));
}

// Gives both fields one minimum width, taken from the longer text and kept between 150 and what
// the screen leaves. With 1600 left, a wanted 430 stays 430, 60 becomes 150 and 2000 becomes 1600.
void MoveDirectory::fitPaths()
{
    int widest = 1200;
    // What is left beside the label and the button of the same row, less 60 for the space around
    // them; without a screen the 1200 stands.
    if (const QScreen *screen = this->screen())
        widest = screen->availableGeometry().width() - label->sizeHint().width() -
                 _button_select_origin_dir->sizeHint().width() - 60;
    int wanted = 0;
    for (QLineEdit *edit : {_line_origin_dir, _line_new_dir}) {
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        wanted = qMax(wanted, edit->fontMetrics().horizontalAdvance(edit->text() + QLatin1Char(' ')) +
                                  margins.left() + margins.right() + 12);
    }
    // The upper bound is itself raised to 150, so on a very narrow screen the bounds do not cross.
    const int width = qBound(150, wanted, qMax(150, widest));
    for (QLineEdit *edit : {_line_origin_dir, _line_new_dir})
        edit->setMinimumWidth(width);
}

void MoveDirectory::setOriginPath(const QString &origin)
{
    _line_origin_dir->setText(origin);
}

// Browsing starts at the path in the field, or at m_newPath while the field is empty. An empty
// answer leaves the field as it was.
void MoveDirectory::selectOriginDir()
{
    const QString start = _line_origin_dir->text().isEmpty() ? m_newPath : _line_origin_dir->text();
    const QString folder = FileChooser::existingDirectory(this, tr("select origin directory"), start);
    if (!folder.isEmpty())
        _line_origin_dir->setText(folder);
}

void MoveDirectory::selectNewDir()
{
    const QString start = _line_new_dir->text().isEmpty() ? m_newPath : _line_new_dir->text();
    const QString folder = FileChooser::existingDirectory(this, tr("select new directory"), start);
    if (!folder.isEmpty())
        _line_new_dir->setText(folder);
}

void MoveDirectory::saveData()
{
    // Stored before the check, so a refused attempt has already replaced both members, and
    // m_newPath is where browsing from an empty field starts.
    m_originPath = _line_origin_dir->text();
    m_newPath = _line_new_dir->text();
    // Blanks alone count as empty; a path that passes is kept as typed, outer blanks included.
    if (!m_originPath.simplified().isEmpty() && !m_newPath.simplified().isEmpty()) {
        accept();
        return;
    }
    MyMessageBox::showMessage(this, windowTitle(), tr("directory cannot be empty!"), QMessageBox::Ok, 0);
}
