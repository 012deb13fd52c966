#include "editor/commandpanels.h"

#include "base/platform/platformpaths.h"
#include "editor/documentholder.h"
#include "editor/editorindex.h"
#include "editor/functiondatabase.h"
#include "editor/instruction.h"
#include "editor/luaapis.h"
#include "editor/luafunctionentry.h"
#include "editor/mycommand.h"
#include "editor/myfilterproxymodel.h"
#include "editor/mylexerlua.h"
#include "editor/mylineedit.h"
#include "editor/mytreeview.h"
#include "editor/textdocument.h"
#include "editor/uicontrolsnippets.h"
#include "widgets/mymessagebox.h"

#include <QDomDocument>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

// Each slot names itself on this category (off unless enabled), which shows
// which slot a panel's signal reached.
Q_LOGGING_CATEGORY(lcCommandPanelSlots, "lumora.commandpanels.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcCommandPanelSlots, "%s", __func__)

CommandPanels::CommandPanels(MyCommand *pages, Instruction *card, DocumentHolder *documents,
                             FunctionDatabase *database, QsciLexer *lua, Language language, QWidget *parent)
    : QObject(parent), m_pages(pages), m_card(card), m_documents(documents), m_database(database), m_lua(lua),
      m_language(language), m_dialogParent(parent)
{
    // The function reference of sys.db, the panel open at start.
    _command_recent_view = createPanel(m_pages->commandWidget(), "_command_recent_view", m_card,
                                       _command_recent_model, _command_recent_search, _command_recent_filter);
    loadFunctionList(_command_recent_model);
    _command_recent_filter->setSourceModel(_command_recent_model);
    _command_recent_view->setModel(_command_recent_filter);
    fitNames(_command_recent_view, _command_recent_model, true);
    connect(_command_recent_search, &QLineEdit::textChanged, this, &CommandPanels::filterRecentCommand);
    connect(_command_recent_view, &QAbstractItemView::doubleClicked, this,
            &CommandPanels::insertRecentCommand);
    connect(_command_recent_view, &QAbstractItemView::clicked, this, &CommandPanels::expandItem);
    connect(_command_recent_view, &MyTreeView::enterPress, this, &CommandPanels::enterRecentCommand);
    connect(m_pages, &MyCommand::reLoadFileFunctions, this, &CommandPanels::reLoadCurrentFileKeys);
    if (m_card)
        connect(m_card, &Instruction::copyCommand, this, &CommandPanels::copyCommand);
    // The file's functions and the UI controls are hidden at start: each is built
    // just before its page first shows.
    connect(m_pages, &MyCommand::pageAboutToShow, this, [this](CommandPanel panel) {
        if (panel == CommandPanel::FileFunctions)
            createScriptFunctionView();
        else if (panel == CommandPanel::UiControls)
            createUiCommandView();
    });
}

CommandPanels::~CommandPanels()
{
    // The models and filters have no parent; the views on the pages let go of them.
    delete _command_model;
    delete _command_recent_model;
    delete _ui_command_model;
    delete _command_filter;
    delete _command_recent_filter;
    delete _ui_command_filter;
}

namespace
{
// The size of the function reference's item texts.
constexpr int referencePixelSize = 11;
} // namespace

MyTreeView *CommandPanels::createPanel(QWidget *page, const QString &name, QWidget *popup,
                                       QStandardItemModel *&model, MyLineEdit *&search,
                                       MyFilterProxyModel *&filter)
{
    // Only the function reference is built with the help card as its popup.
    const bool reference = popup != nullptr;
    MyTreeView *view = popup ? new MyTreeView(popup, page) : new MyTreeView(page);
    view->setObjectName(name);
    view->setStyleSheet(
        QString("QTreeView#%1::item{color:#b0b2b3;border:1px solid transparent;border-bottom:1px solid "
                "black;%2} QTreeView#%1::item:selected{background:#0090ff;color:white;} "
                "QTreeView#%1::item:hover{color:white;}")
            .arg(name,
                 reference ? QString("height:28px;font-size:%1px;").arg(referencePixelSize) : QString()));
    view->horizontalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/horizal_scroll_back_icon.png);border:1px solid black;");
    view->verticalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/vertical_scroll_back_icon.png);border:1px solid black;");
    view->horizontalScrollBar()->setMouseTracking(true);
    view->verticalScrollBar()->setMouseTracking(true);
    view->header()->hide();
    view->setExpandsOnDoubleClick(reference);
    // The caller fills the model and then hands it to the filter.
    model = new QStandardItemModel();
    filter = new MyFilterProxyModel();
    filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter->setSelfMatch(false);
    search = new MyLineEdit(view, page, popup);
    search->setObjectName(name + "_search");
    search->setFixedHeight(27);
    search->setMouseTracking(true);
    search->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;margin-left:4px;"
                          "margin-bottom:5px;margin-right:4px;");
    search->setPlaceholderText(tr("search..."));
    QFrame *line = new QFrame(page);
    line->setObjectName("split_line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setMaximumHeight(1);
    line->setMouseTracking(true);
    line->setStyleSheet("border-image:url(:/images/images/command_back_line.png);margin-top:20px;");
    QVBoxLayout *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 5, 0, 0);
    pageLayout->setSpacing(0);
    QHBoxLayout *searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(0);
    searchRow->addWidget(search);
    pageLayout->addLayout(searchRow);
    pageLayout->addWidget(line);
    pageLayout->addWidget(view);
    view->setMouseTracking(true);
    return view;
}

void CommandPanels::createScriptFunctionView()
{
    if (_command_view)
        return;
    // 1: functions of the current file.
    _command_view = createPanel(m_pages->scriptWidget(), "_command_view", nullptr, _command_model,
                                _command_search, _command_filter);
    _command_filter->setSourceModel(_command_model);
    _command_view->setModel(_command_filter);
    connect(_command_search, &QLineEdit::textChanged, this, &CommandPanels::filterCommand);
    connect(_command_view, &QAbstractItemView::clicked, this, &CommandPanels::gotoScriptCommand);
    connect(_command_view, &MyTreeView::enterPress, this, &CommandPanels::enterScriptCommand);
    reLoadCurrentFileKeys();
}

void CommandPanels::createUiCommandView()
{
    if (_ui_command_view)
        return;
    // 3: the UI-control snippets.
    _ui_command_view = createPanel(m_pages->uiWidget(), "_ui_command_view", nullptr, _ui_command_model,
                                   _ui_command_search, _ui_command_filter);
    loadUiCommands(_ui_command_model);
    _ui_command_filter->setSourceModel(_ui_command_model);
    _ui_command_view->setModel(_ui_command_filter);
    fitNames(_ui_command_view, _ui_command_model, false);
    connect(_ui_command_search, &QLineEdit::textChanged, this, &CommandPanels::filterUiCommand);
    connect(_ui_command_view, &QAbstractItemView::doubleClicked, this, &CommandPanels::insertUiCommand);
    connect(_ui_command_view, &MyTreeView::enterPress, this, &CommandPanels::enterUiCommand);
}

MyTreeView *CommandPanels::commandView()
{
    createScriptFunctionView();
    return _command_view;
}

QStandardItemModel *CommandPanels::commandModel()
{
    createScriptFunctionView();
    return _command_model;
}

MyLineEdit *CommandPanels::commandSearch()
{
    createScriptFunctionView();
    return _command_search;
}

MyTreeView *CommandPanels::uiCommandView()
{
    createUiCommandView();
    return _ui_command_view;
}

QStandardItemModel *CommandPanels::uiCommandModel()
{
    createUiCommandView();
    return _ui_command_model;
}

MyLineEdit *CommandPanels::uiCommandSearch()
{
    createUiCommandView();
    return _ui_command_search;
}

void CommandPanels::copyCommand(QString, QString)
{
    TRACE_SLOT();
    // The card has put its example on the clipboard; it goes into the document as
    // lines of its own, like an example taken from the reference tree.
    insertCardExample();
}

void CommandPanels::hideCard()
{
    // The card belongs to the function-reference view.
    if (_command_recent_view && _command_recent_view->popup())
        _command_recent_view->popup()->hide();
}

void CommandPanels::insertCardExample()
{
    if (TextDocument *editor = m_documents->currentDocument()) {
        if (m_card)
            insertExampleLines(editor, m_card->example());
        editor->setFocus(Qt::OtherFocusReason);
    }
    hideCard();
}

void CommandPanels::insertExampleLines(QsciScintilla *editor, const QString &example)
{
    if (example.isEmpty())
        return;
    // The example is code of its own: whole lines at the caret's line, indented
    // like it, never glued to the code around the caret; the caret ends after it.
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    QString text = editor->text(line);
    const QString end = eolText(editor);
    int length = text.size();
    while (length > 0 && (text.at(length - 1) == QLatin1Char('\n') || text.at(length - 1) == QLatin1Char('\r')))
        --length;
    text.truncate(length);
    int indentLength = 0;
    while (indentLength < text.size() && (text.at(indentLength) == QLatin1Char(' ') || text.at(indentLength) == QLatin1Char('\t')))
        ++indentLength;
    const QString indent = text.left(indentLength);
    QStringList lines = example.split(QLatin1Char('\n'));
    for (QString &exampleLine : lines) {
        if (exampleLine.endsWith(QLatin1Char('\r')))
            exampleLine.chop(1);
        if (!exampleLine.isEmpty())
            exampleLine.prepend(indent);
    }
    const QString body = lines.join(end);
    // The caret's offset in the line's text (the editor counts characters).
    const int column = stringOffset(text, index);
    editor->beginUndoAction();
    int lastLine = line;
    if (indentLength == text.size()) {
        // A blank line takes the example in its place.
        editor->setSelection(line, 0, line, editorIndex(text, text.size()));
        editor->replaceSelectedText(body);
        lastLine = line + lines.size() - 1;
    } else if (column <= indentLength) {
        // In front of the code: the example goes above the line.
        editor->insertAt(body + end, line, 0);
        lastLine = line + lines.size() - 1;
    } else {
        // In or after the code: the example goes below the line.
        editor->insertAt(end + body, line, editorIndex(text, text.size()));
        lastLine = line + lines.size();
    }
    editor->endUndoAction();
    const QString last = editor->text(lastLine);
    int lastLength = last.size();
    while (lastLength > 0 && (last.at(lastLength - 1) == QLatin1Char('\n') || last.at(lastLength - 1) == QLatin1Char('\r')))
        --lastLength;
    editor->setCursorPosition(lastLine, editorIndex(last, lastLength));
}

namespace
{
// Look of the flat panels' items and of the reference's categories.
void stylePanelItem(QStandardItem *item, bool captionLook)
{
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setSizeHint(QSize(126, 28));
    if (captionLook) {
        QFont font = item->font();
        font.setPointSize(10);
        item->setFont(font);
        item->setForeground(QBrush(QColor("#b0b2b3")));
    }
}

// The width a panel's tree needs for the names of its items, whole: a function
// of the reference shows its name and then a description, which may be cut.
int namesWidth(QTreeView *view, const QStandardItemModel *model, const QFont &itemFont)
{
    // Room the style keeps around a text (and beside an icon) before it cuts it.
    const int textMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 2);
    const QFontMetrics itemMetrics(itemFont);
    const QFontMetrics viewMetrics = view->fontMetrics();
    int widest = 0;
    std::function<void(const QStandardItem *, int)> walk = [&](const QStandardItem *parent, int depth) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            const QStandardItem *item = parent->child(row);
            if (!item)
                continue;
            const bool function = item->data(Qt::UserRole + 2).isValid();
            const QString name = function ? item->text().section(QLatin1Char(' '), 0, 0) : item->text();
            // The style sheet's size, the tree's or the item's own, whichever
            // is the largest: which of them the style draws with is its own affair.
            int text = qMax(itemMetrics.horizontalAdvance(name), viewMetrics.horizontalAdvance(name));
            if (item->data(Qt::FontRole).isValid())
                text = qMax(text, QFontMetrics(item->font()).horizontalAdvance(name));
            int width = (depth + 1) * view->indentation() + textMargin + text;
            if (!item->icon().isNull())
                width += view->iconSize().width() + textMargin;
            widest = qMax(widest, width);
            walk(item, depth + 1);
        }
    };
    walk(model->invisibleRootItem(), 0);
    return widest + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
}

void filterPanel(QTreeView *view, QSortFilterProxyModel *filter, QWidget *card, const QString &text,
                 bool firstChild)
{
    if (!filter || !view)
        return;
    if (card && card->isVisible())
        card->hide();
    filter->setFilterFixedString(text);
    if (text.isEmpty()) {
        view->collapseAll();
        return;
    }
    view->expandAll();
    if (filter->rowCount() < 1)
        return;
    const QModelIndex first = filter->index(0, 0);
    if (!firstChild) {
        view->setCurrentIndex(first);
        return;
    }
    const QModelIndex child = filter->index(0, 0, first);
    if (child.isValid())
        view->setCurrentIndex(child);
}
} // namespace

void CommandPanels::fitNames(MyTreeView *view, QStandardItemModel *model, bool reference)
{
    QFont font = view->font();
    if (reference)
        font.setPixelSize(referencePixelSize);
    view->setMinimumWidth(namesWidth(view, model, font));
    m_pages->fitOpenPanel();
}

void CommandPanels::loadFunctionList(QStandardItemModel *model)
{
    if (!model || !m_database)
        return;
    const QString table = m_language == Language::English ? "sys_function_en" : "sys_function_cn";
    QStringList categories;
    QList<QList<FunctionRecord>> groups;
    if (!m_database->readTable(table, categories, groups)) {
        // Told once the event loop runs: the panels are built before the console they tell it to.
        const QString line = tr("the function reference (%1, table %2) could not be read")
                                 .arg(executableDirectory() + "/sys.db", table);
        QTimer::singleShot(0, this, [this, line] { emit notice(line); });
        return;
    }
    QsciLexer *lua = m_lua;
    if (!lua)
        return;
    LuaApis *apis = qobject_cast<LuaApis *>(lua->apis());
    if (!apis)
        apis = new LuaApis(lua);
    apis->clearEntries();
    // One icon shared by every entry: each icon made from the file reads the image again.
    const QIcon functionIcon(":/images/images/command_item_icon.png");
    for (int i = 0; i < categories.size(); ++i) {
        auto *category = new QStandardItem(categories.at(i));
        stylePanelItem(category, true);
        for (const FunctionRecord &record : groups.at(i)) {
            auto *function =
                new QStandardItem(functionIcon, QString("%1 %2").arg(record.name, record.description));
            function->setData(record.category, Qt::UserRole + 1);
            function->setData(formatFunctionRecord(record), Qt::UserRole + 2);
            stylePanelItem(function, false);
            category->appendRow(function);
            apis->addEntry(functionCompletionEntry(record));
        }
        model->appendRow(category);
    }
    // The language's own keywords too: without them "do" completes to "dofile".
    for (int set = 1; set <= 4; ++set) {
        const char *words = lua->keywords(set);
        if (!words)
            continue;
        for (const QString &word : QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            apis->addEntry(word);
    }
    MyLexerLua::addSnippetNames(apis, loadCustomKeywords());
    // Preparing the list is left to the window, which knows when it has the time.
    lua->setAPIs(apis);
}

void CommandPanels::loadUiCommands(QStandardItemModel *model)
{
    if (!model)
        return;
    QFile file(":/UICommands.xml");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QDomDocument document;
    if (!document.setContent(&file))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != "UICommands")
        return;
    model->clear();
    for (QDomElement command = root.firstChildElement("UICommand"); !command.isNull();
         command = command.nextSiblingElement()) {
        const QDomElement name = command.firstChildElement("name");
        const QDomElement detail = command.firstChildElement("detail");
        if (name.isNull() || detail.isNull())
            continue;
        // The entries name the control's type and, for the Chinese studio, its Chinese name
        // ("Label 标签"); the English studio shows the type alone.
        QString shown = name.text().trimmed();
        if (m_language == Language::English)
            shown = shown.section(QLatin1Char(' '), 0, 0);
        auto *item = new QStandardItem(shown);
        // The English studio inserts English sample texts.
        const QString snippet = detail.text().trimmed();
        item->setData(m_language == Language::English ? englishSampleTexts(snippet) : snippet,
                      Qt::UserRole + 1);
        stylePanelItem(item, true);
        model->appendRow(item);
    }
}

void CommandPanels::filterCommand(QString text)
{
    TRACE_SLOT();
    filterPanel(_command_view, _command_filter, m_card, text, false);
}

void CommandPanels::filterUiCommand(QString text)
{
    TRACE_SLOT();
    filterPanel(_ui_command_view, _ui_command_filter, m_card, text, false);
}

void CommandPanels::filterRecentCommand(QString text)
{
    TRACE_SLOT();
    filterPanel(_command_recent_view, _command_recent_filter, m_card, text, true);
}

void CommandPanels::expandItem(QModelIndex index)
{
    TRACE_SLOT();
    if (index.isValid() && _command_recent_view)
        _command_recent_view->setExpanded(index, !_command_recent_view->isExpanded(index));
}

void CommandPanels::enterRecentCommand()
{
    TRACE_SLOT();
    if (!m_documents->currentDocument() || !_command_recent_view)
        return;
    const QModelIndex index = _command_recent_view->currentIndex();
    if (index.isValid())
        insertRecentCommand(index);
}

void CommandPanels::insertRecentCommand(QModelIndex index)
{
    TRACE_SLOT();
    if (!index.isValid() || !m_documents->currentDocument() || !_command_recent_model || !m_card)
        return;
    const QModelIndex source =
        index.model() == _command_recent_filter ? _command_recent_filter->mapToSource(index) : index;
    QStandardItem *item = _command_recent_model->itemFromIndex(source);
    if (!item || item->hasChildren())
        return;
    const QStringList parts = item->data(Qt::UserRole + 2).toString().split("$$$$", Qt::KeepEmptyParts);
    const QString category = item->data(Qt::UserRole + 1).toString();
    const QString name = item->text().section(QLatin1Char(' '), 0, 0);
    m_card->setInstruction(name, category, parts);
    // Straight from the card: what the user keeps in the clipboard stays.
    insertCardExample();
}

void CommandPanels::enterScriptCommand()
{
    TRACE_SLOT();
    if (!m_documents->currentDocument() || !_command_view)
        return;
    const QModelIndex index = _command_view->currentIndex();
    if (index.isValid())
        gotoScriptCommand(index);
}

void CommandPanels::gotoScriptCommand(QModelIndex index)
{
    TRACE_SLOT();
    TextDocument *editor = m_documents->currentDocument();
    if (!index.isValid() || !editor)
        return;
    const QVariant value = index.data(Qt::UserRole + 1);
    if (!value.isValid())
        return;
    const int line = value.toInt();
    if (line < 0)
        return;
    editor->setFocus(Qt::OtherFocusReason);
    editor->SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY, 20, long(0));
    // Column 9 is just after "function "; a line that changed since the list
    // was built may be shorter, and the caret must not run into the next line.
    const QString text = line < editor->lines() ? editor->text(line) : QString();
    int length = text.size();
    while (length > 0 &&
           (text.at(length - 1) == QLatin1Char('\n') || text.at(length - 1) == QLatin1Char('\r')))
        --length;
    editor->setCursorPosition(line, qMin(9, editorIndex(text, length)));
    editor->SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY, 24, long(0));
}

void CommandPanels::insertUiCommand(QModelIndex index)
{
    TRACE_SLOT();
    TextDocument *editor = m_documents->currentDocument();
    if (!index.isValid() || !editor)
        return;
    QString snippet = index.data(Qt::UserRole + 1).toString();
    const QString name = index.data(Qt::DisplayRole).toString();
    if (snippet.isEmpty())
        return;
    if (insertUiControl(editor, name, snippet))
        editor->setFocus(Qt::OtherFocusReason);
    else
        MyMessageBox::showMessage(m_dialogParent, tr("insert a control"),
                                  tr("a control goes into an array of controls (such as \"views\"), and this "
                                     "document has none: the control was not inserted"),
                                  QMessageBox::Ok, 0);
}

void CommandPanels::enterUiCommand()
{
    TRACE_SLOT();
    if (!m_documents->currentDocument() || !_ui_command_view)
        return;
    const QModelIndex index = _ui_command_view->currentIndex();
    if (index.isValid())
        insertUiCommand(index);
}

void CommandPanels::reLoadCurrentFileKeys()
{
    TRACE_SLOT();
    TextDocument *editor = m_documents->currentDocument();
    if (!_command_model)
        return;
    if (m_card && m_card->isVisible())
        m_card->hide();
    // Without a file the list is empty, never the last closed file's.
    const QList<LuaFunctionEntry> entries =
        editor ? scanLuaFunctions(editor->text()) : QList<LuaFunctionEntry>();
    _command_model->clear();
    for (const LuaFunctionEntry &entry : entries) {
        auto *item = new QStandardItem(entry.name);
        item->setData(entry.line, Qt::UserRole + 1);
        stylePanelItem(item, true);
        _command_model->appendRow(item);
    }
    // Names whole, as in the other two panels.
    if (_command_view)
        fitNames(_command_view, _command_model, false);
}
