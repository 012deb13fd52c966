/*
 * Shows one of three pages beside a column of selector buttons, or folds down to that column
 * alone. Button clicks come through togglePanel and document changes through showPanelForDocument;
 * both end in showPanel, which sets width limits and splitter sizes, announces the page, shows it
 * and redraws the buttons. What is open is decided by the hidden flags of the pages, which
 * currentPanel reads back. The sizes from before a collapse are kept for the next opening.
 */
#include "editor/mycommand.h"

#include "base/language.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

MyCommand::MyCommand(QSplitter *splitter, QWidget *parent)
    : QWidget(parent), m_splitter(splitter)
{
    setObjectName("MyCommand");
    resize(769, 522);
    QGridLayout *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QHBoxLayout *row = new QHBoxLayout();
    row->setSpacing(0);
    _widget_ui_control = new QWidget(this);
    _widget_ui_control->setObjectName("_widget_ui_control");
    _widget_script = new QWidget(this);
    _widget_script->setObjectName("_widget_script");
    _widget_command = new QWidget(this);
    _widget_command->setObjectName("_widget_command");
    row->addWidget(_widget_ui_control);
    row->addWidget(_widget_script);
    row->addWidget(_widget_command);
    QVBoxLayout *buttons = new QVBoxLayout();
    buttons->setSpacing(0);
    auto makeButton = [this](const char *name) {
        QPushButton *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    _button_recent_command = makeButton("_button_recent_command");
    _button_script_function = makeButton("_button_script_function");
    _button_ui_control = makeButton("_button_ui_control");
    buttons->addWidget(_button_recent_command);
    buttons->addWidget(_button_script_function);
    buttons->addWidget(_button_ui_control);
    // Takes up the spare height, so that the buttons stay at the top.
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(buttons);
    grid->addLayout(row, 0, 0);

    m_savedSizes = {1, 1};
    for (QWidget *w : {static_cast<QWidget *>(this), _widget_script, _widget_command, _widget_ui_control,
                       static_cast<QWidget *>(_button_recent_command), static_cast<QWidget *>(_button_script_function),
                       static_cast<QWidget *>(_button_ui_control)})
        w->setAttribute(Qt::WA_MouseTracking, true);
    // Without a selector the sheet applies to the widgets inside a page too.
    const QString pageStyle("border-image:url(:/images/images/command_in_back.png);border:1px solid black;");
    _widget_script->setStyleSheet(pageStyle);
    _widget_command->setStyleSheet(pageStyle);
    _widget_ui_control->setStyleSheet(pageStyle);

    // The buttons are fixed to the size of this one image, and their maximum width is also the
    // width of the collapsed strip, so an image of another size changes the layout in showPanel
    // and fitOpenPanel.
    const QSize buttonSize = QPixmap(":/images/images/command_select_icon.png").size();
    for (QPushButton *b : {_button_recent_command, _button_script_function, _button_ui_control}) {
        b->setMinimumSize(buttonSize);
        b->setMaximumSize(buttonSize);
    }
    connect(_button_recent_command, &QPushButton::clicked, this, &MyCommand::selectCommandWidget);
    connect(_button_script_function, &QPushButton::clicked, this, &MyCommand::selectScriptWidget);
    connect(_button_ui_control, &QPushButton::clicked, this, &MyCommand::selectUiWidget);

    // No outside listener can be connected during construction, so the pageAboutToShow sent from
    // here reaches none: the first Reference page cannot be filled through that signal.
    showPanel(CommandPanel::Reference);
    m_commandOpen = true;
    m_scriptOpen = false;
    m_uiOpen = false;
    m_lastDocumentKind = DocumentKind::Other;
}

// Languages other than Chinese share the English images: "command_icon.png" becomes
// "command_icon_en.png", so each image needs both files in the resources.
QString MyCommand::buttonImage(const QString &baseName, Language language)
{
    QString name = baseName;
    if (language != Language::Chinese)
        name.replace(".png", "_en.png");
    return QString("image:url(:/images/images/%1);").arg(name);
}

// Reads the language on each call, so a changed language shows at the next call. None matches no
// button and leaves all three unselected.
void MyCommand::setButtonImages(CommandPanel selected)
{
    const Language language = getLanguageVersion();
    _button_recent_command->setStyleSheet(buttonImage(
        selected == CommandPanel::Reference ? "command_select_icon.png" : "command_icon.png", language));
    _button_script_function->setStyleSheet(buttonImage(selected == CommandPanel::FileFunctions
                                                           ? "script_function_select_icon.png"
                                                           : "script_function_icon.png",
                                                       language));
    _button_ui_control->setStyleSheet(buttonImage(
        selected == CommandPanel::UiControls ? "ui_command_select_icon.png" : "ui_command_icon.png",
        language));
}

void MyCommand::showPanel(CommandPanel panel)
{
    if (panel == CommandPanel::None) {
        // Collapsed to the button column, whose labels stay whole. The width
        // is fixed first: the splitter keeps to the open strip's minimum.
        const int strip = _button_recent_command->maximumWidth();
        setMinimumWidth(strip);
        setMaximumWidth(strip);
        if (m_splitter) {
            // Collapsing takes the strip to be the second widget of the splitter. With sizes {700,
            // 300} and a strip of 30 they become {970, 30}, and {700, 300} is kept for reopening.
            // This must run while a panel is still open, or the collapsed sizes would be the ones
            // kept; togglePanel collapses only then.
            QList<int> sizes = m_splitter->sizes();
            if (sizes.size() >= 2) {
                m_savedSizes = sizes;
                sizes[0] = sizes[0] + sizes[1] - strip;
                sizes[1] = strip;
                m_splitter->setSizes(sizes);
            }
        }
        _widget_script->hide();
        _widget_command->hide();
        _widget_ui_control->hide();
        setButtonImages(CommandPanel::None);
        return;
    }
    // Lifts the fixed width of the collapsed state before any sizes are set, since the splitter
    // would otherwise hold the strip to its old limits. fitOpenPanel raises the minimum of 50
    // afterwards.
    setMaximumWidth(9999);
    setMinimumWidth(50);
    // Only an opening from the collapsed state restores the saved sizes; a change from one open
    // page to another keeps the width the user dragged. It must be read before the pages change
    // below.
    const bool anyVisible =
        !_widget_script->isHidden() || !_widget_command->isHidden() || !_widget_ui_control->isHidden();
    if (!anyVisible && m_splitter)
        m_splitter->setSizes(m_savedSizes);
    emit pageAboutToShow(panel);
    if (panel == CommandPanel::FileFunctions)
        emit reLoadFileFunctions();
    _widget_script->setVisible(panel == CommandPanel::FileFunctions);
    _widget_command->setVisible(panel == CommandPanel::Reference);
    _widget_ui_control->setVisible(panel == CommandPanel::UiControls);
    setButtonImages(panel);
    fitOpenPanel();
}

// Measures all three pages and not just the one on show, so that changing pages does not by itself
// change the minimum. Pages of 180, 220 and 200 with buttons of 30 give 250. showPanel calls it
// last, when listeners have had the chance to fill the page.
void MyCommand::fitOpenPanel()
{
    if (currentPanel() == CommandPanel::None)
        return;
    int page = 0;
    for (QWidget *widget : {_widget_script, _widget_command, _widget_ui_control})
        page = qMax(page, widget->minimumSizeHint().width());
    const int width = qMax(50, page + _button_recent_command->maximumWidth());
    setMinimumWidth(width);
    // Before the splitter shows, its sizes are only proportions for the first
    // layout, which keeps to the minimum by itself.
    if (!m_splitter || !m_splitter->isVisible())
        return;
    const int index = m_splitter->indexOf(this);
    QList<int> sizes = m_splitter->sizes();
    // Nothing to do when the strip has no left neighbour or is not in the splitter (index -1), is
    // wide enough already, or the neighbour has no width to give.
    if (index < 1 || index >= sizes.size() || sizes.at(index) >= width || sizes.at(index - 1) <= 0)
        return;
    // The width it lacks comes from the editor beside it.
    sizes[index - 1] -= width - sizes.at(index);
    // With {800, 200} and a needed width of 250 the result is {750, 250}: the total stays the
    // same.
    sizes[index] = width;
    m_splitter->setSizes(sizes);
}

// Relies on showPanel leaving at most one page unhidden. isHidden gives the page's own state,
// whereas isVisible would be false for every page until the window is shown.
CommandPanel MyCommand::currentPanel() const
{
    if (!_widget_script->isHidden())
        return CommandPanel::FileFunctions;
    if (!_widget_command->isHidden())
        return CommandPanel::Reference;
    if (!_widget_ui_control->isHidden())
        return CommandPanel::UiControls;
    return CommandPanel::None;
}

void MyCommand::selectScriptWidget()
{
    togglePanel(CommandPanel::FileFunctions);
}

void MyCommand::selectCommandWidget()
{
    togglePanel(CommandPanel::Reference);
}

void MyCommand::selectUiWidget()
{
    togglePanel(CommandPanel::UiControls);
}

void MyCommand::togglePanel(CommandPanel panel)
{
    // The panel on show decides, not the remembered button states: a document
    // may have opened another panel since the last click.
    const bool open = currentPanel() == panel;
    // The open flag has to be taken before this call, which changes what currentPanel returns.
    showPanel(open ? CommandPanel::None : panel);
    m_scriptOpen = !open && panel == CommandPanel::FileFunctions;
    m_commandOpen = !open && panel == CommandPanel::Reference;
    m_uiOpen = !open && panel == CommandPanel::UiControls;
}

void MyCommand::showPanelForDocument(DocumentKind kind)
{
    // The first Lua document keeps the function page if it is on show and otherwise opens
    // Reference, even from a collapsed strip. Later ones leave Reference alone; in any other state
    // they show the function page, which also asks for its list to be reloaded. Kinds other than
    // Lua and Json change nothing.
    if (kind == DocumentKind::Lua) {
        if (m_lastDocumentKind != DocumentKind::Lua) {
            m_lastDocumentKind = DocumentKind::Lua;
            showPanel(!_widget_script->isHidden() ? CommandPanel::FileFunctions : CommandPanel::Reference);
        } else if (_widget_command->isHidden()) {
            showPanel(CommandPanel::FileFunctions);
        }
    } else if (kind == DocumentKind::Json) {
        if (_widget_ui_control->isHidden())
            showPanel(CommandPanel::UiControls);
    }
}

void MyCommand::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_keepsWidth || !m_splitter)
        return;
    m_keepsWidth = true;
    // Once the first layout has shared out the sizes (by their proportions, as
    // stored), a change of the splitter's width goes to the editor beside the
    // strip alone. Set earlier, a layout before the first show would squeeze
    // the strip.
    QTimer::singleShot(0, this, [this] {
        // Looked up when the timer fires, as the order in the splitter may have changed since; 0
        // or -1 means there is no left neighbour to stretch.
        const int index = m_splitter->indexOf(this);
        if (index > 0)
            m_splitter->setStretchFactor(index - 1, 1);
    });
}

void MyCommand::mouseMoveEvent(QMouseEvent *event)
{
    // Left unhandled so that the move travels on to the parent widget; with mouse tracking on,
    // moves arrive without a pressed button too.
    event->ignore();
}
