/*
 * Builds the title bar and makes its five menu buttons act like a real menu bar. Actions are
 * created first, then menus and buttons, and only then filled, captioned, laid out and connected,
 * since each step uses what the earlier ones made. An event filter on the buttons and their menus
 * handles Alt shortcuts, Left and Right, and pointing at a neighbour while a menu is open. Presses
 * on free space drag the parent window, and mouse events are ignored afterwards so that the parent
 * can use them for resizing and double clicks. Minimise, maximise and close are only signalled,
 * and the parent carries them out.
 */
#include "app/mywindowtitle.h"

#include "base/commonfunctions.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QShortcutEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

namespace {
// Appended to the application name in the title label, whose text also becomes the window title.
const char *kVersion = "1.0.8";
}

MyWindowTitle::MyWindowTitle(QWidget *parent)
    : QFrame(parent)
{
    clearDragState();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With tracking on, moves without a button reach the bar and, being ignored, go on to the
    // parent, which sets the resize cursor from them.
    setAttribute(Qt::WA_MouseTracking, true);
    // Equal minimum and maximum fix the height at 40. The parent reads this height to decide
    // whether a double click was on the bar.
    setMinimumHeight(40);
    setMaximumHeight(40);
    setStyleSheet("background-color:#393939");

    createActions();
    createMenusAndButtons();
    fillMenus();
    captionMenuButtons();
    layOutBar();
    connectButtonsAndMenus();

    setAttribute(Qt::WA_TranslucentBackground, true);
    clearDragState();
}

// An empty key sequence means the action has no shortcut. The bar owns the actions and the menus
// only show them, so a shortcut works without its menu ever having been opened.
void MyWindowTitle::createActions()
{
    _action_new_file = createAction("_action_new_file", tr("create file"), QKeySequence("Ctrl+N"));
    _action_new_project = createAction("_action_new_project", tr("create project"), QKeySequence("Ctrl+P"));
    _action_save_project = createAction("_action_save_project", tr("save project"), QKeySequence());
    _action_load_project = createAction("_action_load_project", tr("load project"), QKeySequence("Ctrl+O"));
    _action_close_current_page =
        createAction("_action_close_current_page", tr("close current page"), QKeySequence("Ctrl+W"));
    _action_set_work_path = createAction("_action_set_work_path", tr("set work path"), QKeySequence());
    _action_exit = createAction("_action_exit", tr("exit"), QKeySequence("Ctrl+Q"));
    _action_save_file = createAction("_action_save_file", tr("save file"), QKeySequence("Ctrl+S"));
    _action_cut = createAction("_action_cut", tr("cut"), QKeySequence("Ctrl+X"));
    _action_copy = createAction("_action_copy", tr("copy"), QKeySequence("Ctrl+C"));
    _action_paste = createAction("_action_paste", tr("paste"), QKeySequence("Ctrl+V"));
    _action_select_all = createAction("_action_select_all", tr("select all"), QKeySequence("Ctrl+A"));
    _action_undo = createAction("_action_undo", tr("undo"), QKeySequence("Ctrl+Z"));
    _action_redo = createAction("_action_redo", tr("redo"), QKeySequence("Ctrl+Y"));
    _action_comment = createAction("_action_comment", tr("comment"), QKeySequence("Ctrl+/"));
    _action_fold = createAction("_action_fold", tr("fold"), QKeySequence("Ctrl+M"));
    _action_preview_ui = createAction("_action_preview_ui", tr("preview ui"), QKeySequence("F4"));
    _action_run = createAction("_action_run", tr("run"), QKeySequence("F5"));
    _action_stop = createAction("_action_stop", tr("stop running"), QKeySequence("Ctrl+F5"));
    _action_connect_device = createAction("_action_connect_device", tr("connect to device"), QKeySequence());
    _action_disconnect_device =
        createAction("_action_disconnect_device", tr("disconnect to device"), QKeySequence());
    _action_catch_screen = createAction("_action_catch_screen", tr("catch screen"), QKeySequence("F6"));
    _action_check_code = createAction("_action_check_code", tr("code check"), QKeySequence("F7"));
    _action_sort_code = createAction("_action_sort_code", tr("code sort"), QKeySequence("F8"));
    _action_export_script = createAction("_action_export_script", tr("export script"), QKeySequence());
    _action_develop_plat = createAction("_action_develop_plat", tr("develop plat"), QKeySequence());
    _action_assist = createAction("_action_assist", tr("assist document"), QKeySequence());
    _action_about = createAction("_action_about", tr("about"), QKeySequence());
    _action_style = createAction("_action_style", tr("set style"), QKeySequence());
    _action_download = createAction("_action_download", tr("down load app"), QKeySequence());
    _action_feed_back = createAction("_action_feed_back", tr("user feedback"), QKeySequence());
    _action_update = createAction("_action_update", tr("check and update"), QKeySequence());
    _action_language = createAction("_action_language", tr("Language setttings"), QKeySequence());
    _action_search = createAction("_action_search", tr("find"), QKeySequence("Ctrl+F"));
    _action_replace = createAction("_action_replace", tr("replace"), QKeySequence("Ctrl+H"));

    // Starting state: nothing to undo or redo, nothing running and no device linked. showRunState
    // and showLinked later switch the stop and disconnect actions.
    _action_undo->setEnabled(false);
    _action_redo->setEnabled(false);
    _action_stop->setEnabled(false);
    _action_disconnect_device->setEnabled(false);
}

// Each menu exists before its button, because createMenuButton attaches it. The three window
// buttons go through the same helper with no menu, which is how the rest of the code tells them
// apart.
void MyWindowTitle::createMenusAndButtons()
{
    auto makeMenu = [this](const QString &name) {
        QMenu *menu = new QMenu(this);
        menu->setObjectName(name);
        setMenuStyle(menu, name);
        return menu;
    };
    _menu_file = makeMenu("_menu_file");
    _button_file = createMenuButton(_menu_file, "_button_file");
    _menu_edit = makeMenu("_menu_edit");
    _button_edit = createMenuButton(_menu_edit, "_button_edit");
    _menu_project = makeMenu("_menu_project");
    _button_project = createMenuButton(_menu_project, "_button_project");
    _menu_release = makeMenu("_menu_release");
    _button_release = createMenuButton(_menu_release, "_button_release");
    _menu_help = makeMenu("_menu_help");
    _button_help = createMenuButton(_menu_help, "_button_help");

    _button_min = createMenuButton(nullptr, "_button_min");
    _button_max = createMenuButton(nullptr, "_button_max");
    _button_close = createMenuButton(nullptr, "_button_close");
    _button_min->setMaximumSize(20, 20);
    // This replaces the whole style sheet set by createMenuButton, so the hover and pressed
    // pictures of the menu buttons do not apply to the window buttons.
    _button_min->setStyleSheet("image:url(:/images/images/min_window_icon.jpg);border:None");
    _button_max->setMaximumSize(20, 20);
    // The parent swaps this sheet for the restore picture while it is maximised.
    _button_max->setStyleSheet("image:url(:/images/images/max_window_icon.png);border:None");
    _button_close->setMaximumSize(20, 20);
    _button_close->setStyleSheet("image:url(:/images/images/close_window_icon.png);border:None");
}

// The order of the calls is the order on screen, and it also decides which entry a menu opened
// from the keyboard starts on: the first one enabled. In the project menu that is preview, or run
// while preview is disabled.
void MyWindowTitle::fillMenus()
{
    _menu_file->addAction(_action_new_file);
    _menu_file->addAction(_action_new_project);
    _menu_file->addAction(_action_save_file);
    _menu_file->addAction(_action_save_project);
    _menu_file->addAction(_action_load_project);
    _menu_file->addAction(_action_close_current_page);
    _menu_file->addAction(_action_set_work_path);
    _menu_file->addAction(_action_exit);

    _menu_edit->addAction(_action_cut);
    _menu_edit->addAction(_action_copy);
    _menu_edit->addAction(_action_paste);
    _menu_edit->addAction(_action_select_all);
    _menu_edit->addAction(_action_undo);
    _menu_edit->addAction(_action_redo);
    _menu_edit->addAction(_action_comment);
    _menu_edit->addAction(_action_fold);
    _menu_edit->addSeparator();
    _menu_edit->addAction(_action_search);
    _menu_edit->addAction(_action_replace);
    // The font and colour dialog is reached from here.
    _menu_edit->addSeparator();
    _menu_edit->addAction(_action_style);

    _menu_project->addAction(_action_preview_ui);
    _menu_project->addAction(_action_run);
    _menu_project->addAction(_action_stop);
    _menu_project->addAction(_action_connect_device);
    _menu_project->addAction(_action_disconnect_device);
    _menu_project->addAction(_action_catch_screen);
    _menu_project->addAction(_action_check_code);
    _menu_project->addAction(_action_sort_code);

    _menu_release->addAction(_action_export_script);
    _menu_release->addAction(_action_develop_plat);

    _menu_help->addAction(_action_assist);
    _menu_help->addAction(_action_download);
    _menu_help->addAction(_action_feed_back);
    _menu_help->addAction(_action_update);
    _menu_help->addAction(_action_language);
    _menu_help->addAction(_action_about);
}

void MyWindowTitle::captionMenuButtons()
{
    // Each text's mnemonic becomes its button's Alt shortcut; a translation
    // without one still opens its menu with the English letter.
    const struct {
        QPushButton *button;
        QString text;
        const char *shortcut;
    } captions[] = {
        {_button_file, tr("&file"), "Alt+F"},       {_button_edit, tr("&edit"), "Alt+E"},
        {_button_project, tr("&project"), "Alt+P"}, {_button_release, tr("&release"), "Alt+R"},
        {_button_help, tr("&help"), "Alt+H"},
    };
    for (const auto &caption : captions) {
        // setText derives the button's shortcut from the mnemonic and overwrites any earlier one,
        // so the fallback has to come after it. "&file" yields Alt+F and the condition below is
        // then false.
        caption.button->setText(caption.text);
        if (caption.button->shortcut().isEmpty())
            caption.button->setShortcut(QKeySequence(caption.shortcut));
        // The filter has to sit on the buttons as well as on the menus, since the Alt shortcut is
        // delivered to the button.
        caption.button->installEventFilter(this);
    }
}

// One row: a fixed gap in column 0, the title in 1, the menu buttons in 2 to 6, a stretching gap
// in 7 and the window buttons in 8. The stretching gap takes up the spare width and so holds the
// window buttons at the right end.
void MyWindowTitle::layOutBar()
{
    menu_layout = new QGridLayout(this);
    menu_layout->setObjectName("menu_layout");
    menu_layout->setVerticalSpacing(0);
    menu_layout->setContentsMargins(0, 0, 0, 0);
    menu_layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    label_title = new QLabel();
    label_title->setObjectName("label_title");
    label_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_title->setStyleSheet("color:#a1a3a4;font:13");
    label_title->setText(tr("application name") + QString(" %1").arg(kVersion));
    // The label covers part of the bar, so it needs tracking as well for moves over it to be
    // passed on.
    label_title->setAttribute(Qt::WA_MouseTracking, true);
    menu_layout->addWidget(label_title, 0, 1);
    menu_layout->addWidget(_button_file, 0, 2);
    menu_layout->addWidget(_button_edit, 0, 3);
    menu_layout->addWidget(_button_project, 0, 4);
    menu_layout->addWidget(_button_release, 0, 5);
    menu_layout->addWidget(_button_help, 0, 6);
    menu_layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 7);
    QHBoxLayout *windowButtons = new QHBoxLayout();
    windowButtons->setContentsMargins(0, 0, 14, 0);
    windowButtons->setSpacing(14);
    windowButtons->addWidget(_button_min);
    windowButtons->addWidget(_button_max);
    windowButtons->addWidget(_button_close);
    menu_layout->addLayout(windowButtons, 0, 8);
}

void MyWindowTitle::connectButtonsAndMenus()
{
    // The exit entry and the close button share one path, so both end in the parent's close
    // handling.
    connect(_action_exit, &QAction::triggered, this, &MyWindowTitle::closeW);
    connect(_button_close, &QPushButton::clicked, this, &MyWindowTitle::closeW);
    connect(_button_min, &QPushButton::clicked, this, &MyWindowTitle::minW);
    connect(_button_max, &QPushButton::clicked, this, &MyWindowTitle::maxW);

    for (QPushButton *button : {_button_file, _button_edit, _button_project, _button_release, _button_help}) {
        QMenu *menu = button->menu();
        // An open menu receives the keys and the pointer moves, so the filter must watch it to
        // switch to a neighbour.
        menu->installEventFilter(this);
        // The open menu holds the pointer, so the button never sees it leave:
        // its hover look is put right when the menu closes.
        // The pressed look lasts while the menu shows, not while what its action
        // opened does: the button counts as pressed until its menu's call returns.
        const auto showPressed = [button](bool shown) {
            button->setProperty("menuShown", shown);
            // A style sheet rule that tests a property is not evaluated again when the property
            // changes. Unpolishing and polishing makes the menuShown rule take effect.
            button->style()->unpolish(button);
            button->style()->polish(button);
        };
        connect(menu, &QMenu::aboutToShow, button, [showPressed] { showPressed(true); });
        connect(menu, &QMenu::aboutToHide, button, [button, showPressed] {
            // The real pointer position decides the hover look, since the menu may have closed by
            // a key or by a click elsewhere.
            const bool under = button->rect().contains(button->mapFromGlobal(QCursor::pos()));
            button->setAttribute(Qt::WA_UnderMouse, under);
            showPressed(false);
            button->update();
        });
    }
}

// Also serves as the test for belonging to the five menus: any other object, or a button without a
// menu, gives null.
QPushButton *MyWindowTitle::buttonOfMenu(QObject *menu) const
{
    for (QPushButton *button : {_button_file, _button_edit, _button_project, _button_release, _button_help})
        if (button->menu() == menu)
            return button;
    return nullptr;
}

QPushButton *MyWindowTitle::neighbourButton(QPushButton *from, int step) const
{
    const QList<QPushButton *> buttons{_button_file, _button_edit, _button_project, _button_release,
                                       _button_help};
    const int at = buttons.indexOf(from);
    if (at < 0)
        return nullptr;
    // Round the bar, as in a menu bar, passing over what cannot open.
    for (int k = 1; k < buttons.size(); ++k) {
        QPushButton *to = buttons.at((at + step * k + buttons.size() * k) % buttons.size());
        if (to->isVisible() && to->isEnabled())
            return to;
    }
    return nullptr;
}

bool MyWindowTitle::eventFilter(QObject *watched, QEvent *event)
{
    // A menu opened from the keyboard starts with its first entry active.
    // The button's own shortcut handling is a delayed click, which swallows
    // a second Alt+letter pressed soon after a menu closed.
    auto *button = qobject_cast<QPushButton *>(watched);
    // An ambiguous shortcut is left to the button's own handling. Only the five menu buttons pass
    // the comparison with buttonOfMenu.
    if (event->type() == QEvent::Shortcut && button && buttonOfMenu(button->menu()) == button &&
        !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        m_keyboardOpen = true;
        // showMenu does not return until the menu closes, so it is started from the event loop and
        // not from inside this filter. Returning true keeps the button from acting on the same key
        // as well.
        QTimer::singleShot(0, button, &QPushButton::showMenu);
        return true;
    }
    if (event->type() == QEvent::Show && m_keyboardOpen && buttonOfMenu(watched)) {
        // The flag is used up by the first menu shown, so a later opening with the mouse starts
        // with no entry active.
        m_keyboardOpen = false;
        auto *menu = static_cast<QMenu *>(watched);
        // The filter runs before the menu has handled its own Show event, so choosing the entry
        // waits for the next turn of the event loop. The menu is the timer's context, so nothing
        // runs if it is destroyed meanwhile.
        QTimer::singleShot(0, menu, [menu] {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                    menu->setActiveAction(action);
                    break;
                }
            }
        });
    }
    // Left and Right move to the neighbouring menu, as in a menu bar.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QPushButton *from = buttonOfMenu(watched);
        if (from && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            QAction *active = from->menu()->activeAction();
            // Right on an entry with a submenu is left to the menu, which opens that submenu. Left
            // has no such exception.
            const bool intoSubmenu = key == Qt::Key_Right && active && active->menu();
            QPushButton *to = intoSubmenu ? nullptr : neighbourButton(from, key == Qt::Key_Left ? -1 : 1);
            if (to) {
                // The current menu is hidden first and the next one queued, so that the blocking
                // showMenu call of the first can return before the second begins. Opening it
                // directly would nest one inside the other.
                from->menu()->hide();
                m_keyboardOpen = true;
                QTimer::singleShot(0, to, &QPushButton::showMenu);
                return true;
            }
        }
    }
    // As in a menu bar: with a menu open, pointing at another menu button
    // opens that button's menu instead.
    if (event->type() == QEvent::MouseMove) {
        QPushButton *from = buttonOfMenu(watched);
        // The event arrives at the open menu even when the pointer is outside it, so the position
        // has to be global and is mapped into each button in turn.
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        for (QPushButton *to : {_button_file, _button_edit, _button_project, _button_release, _button_help}) {
            // A move over a button itself gives no source menu, so every candidate is passed over
            // and the event goes on unchanged.
            if (!from || to == from || !to->isVisible() || !to->isEnabled() ||
                !to->rect().contains(to->mapFromGlobal(global)))
                continue;
            from->menu()->hide();
            // The keyboard flag is left alone here, so a menu reached by pointing does not start
            // with an entry marked.
            QTimer::singleShot(0, to, &QPushButton::showMenu);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

MyWindowTitle::~MyWindowTitle() = default;

// The bar becomes the parent of the action and deletes it with itself.
QAction *MyWindowTitle::createAction(const char *objectName, const QString &text, const QKeySequence &shortcut)
{
    QAction *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setText(text);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The bar is always visible, so its shortcuts work window-wide.
    addAction(action);
    return action;
}

// The style sheet selects by object name, so the name put into it must be the one set on the
// button. A null menu gives a plain button.
QPushButton *MyWindowTitle::createMenuButton(QMenu *menu, const QString &objectName)
{
    QPushButton *button = new QPushButton(this);
    button->setObjectName(objectName);
    if (menu)
        button->setMenu(menu);
    button->setFlat(true);
    // Like a menu bar: a click leaves the keys where the user was typing.
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefault(false);
    button->setAutoDefault(false);
    button->setMaximumSize(70, 20);
    button->setAttribute(Qt::WA_MouseTracking, true);
    // Every %1 is filled with the object name. The pressed rule and the menuShown rule weigh the
    // same, so the later one wins and the clicked picture shows while the menu is open.
    button->setStyleSheet(
        QString("QPushButton#%1{color:#e3e3e3;font:13px}\t\t\t\t\t\t\t\t  "
                "QPushButton#%1::menu-indicator{image:None;width:0px;}\t\t\t\t\t\t\t\t  "
                "QPushButton#%1:hover{border-image:url(:/images/images/button_hover_icon.png)}\t\t\t\t\t\t\t\t  "
                "QPushButton#%1:pressed,QPushButton#%1:open{border:none;background:transparent}\t\t\t\t\t\t\t\t  "
                "QPushButton#%1[menuShown=\"true\"]{border-image:url(:/images/images/button_click_icon.png)}")
            .arg(objectName));
    return button;
}

// The flag for the system move is not reset here, because each press that starts a drag resets it.
void MyWindowTitle::clearDragState()
{
    m_lastX = m_lastY = m_currentX = m_currentY = 0;
    m_dragging = false;
}

// Leaves the rim to the parent for resizing. The bar sits 5 pixels inside the window, so the first
// draggable row, 6, is row 11 there, just beyond the 10-pixel band of its edge test. One press
// therefore never both drags and resizes. The bottom is not tested because it is no border of the
// window.
bool MyWindowTitle::startsDrag(int x, int y, int width)
{
    return x > 5 && y > 5 && width - x > 5;
}

void MyWindowTitle::showRunState(DeviceRunState state, bool linked)
{
    // With nothing running, both starting actions are available and there is nothing to stop.
    if (state == DeviceRunState::Idle || state == DeviceRunState::Disconnected) {
        _action_run->setEnabled(true);
        _action_preview_ui->setEnabled(true);
        _action_stop->setEnabled(false);
    } else {
        // The three script states block run and the remaining ones block preview. The other action
        // keeps the state it had until Idle or Disconnected enables both again.
        const bool script = state == DeviceRunState::PackingScript ||
                            state == DeviceRunState::SendingScript || state == DeviceRunState::Running;
        (script ? _action_run : _action_preview_ui)->setEnabled(false);
        // Stopping a package still going out gives it up.
        _action_stop->setEnabled(true);
    }
    showLinked(linked);
}

// Exactly one of the two is enabled after each call. It is separate from the run state so that a
// change of the link alone can be shown.
void MyWindowTitle::showLinked(bool linked)
{
    _action_connect_device->setEnabled(!linked);
    _action_disconnect_device->setEnabled(linked);
}

void MyWindowTitle::minW()
{
    emit minWindow();
}

void MyWindowTitle::maxW()
{
    emit maxWindow();
}

void MyWindowTitle::closeW()
{
    emit closeWindow();
}

void MyWindowTitle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && startsDrag(event->x(), event->y(), width())) {
        // Global positions are stored because the bar moves along with the window, which makes
        // local ones useless for measuring the distance.
        m_lastX = event->globalX();
        m_lastY = event->globalY();
        m_dragging = true;
        m_systemMoveTried = false;
    }
    // Ignoring passes the press to the parent, which notes the edges touched. Qt's default double
    // click handler calls this method too, so double clicks also reach the parent and toggle the
    // maximised size.
    event->ignore();
}

void MyWindowTitle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    // The parent saw the press, so it must see the release to end its own pressed state.
    event->ignore();
}

void MyWindowTitle::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Where the window manager can move the window itself it does so (it
        // keeps placement rules); only asked once the pointer really moves so
        // clicks and double-clicks stay ordinary events.
        if (!m_systemMoveTried) {
            m_systemMoveTried = true;
            QWidget *top = parentWidget();
            if (top && top->windowHandle() && top->windowHandle()->startSystemMove()) {
                // The window manager may swallow the release, so the drag is ended now. Otherwise
                // later moves could shift the window a second time.
                m_dragging = false;
                event->ignore();
                return;
            }
        }
        m_currentX = event->globalX();
        m_currentY = event->globalY();
        QWidget *top = parentWidget();
        // Fallback by the distance since the last event: a window at x 100 with the pointer going
        // from 500 to 520 moves to 120. The last position is then updated so that the distance is
        // not counted twice.
        if (top)
            top->move(top->x() + m_currentX - m_lastX, top->y() + m_currentY - m_lastY);
        m_lastX = m_currentX;
        m_lastY = m_currentY;
    }
    event->ignore();
}

void MyWindowTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour("#393939");
    painter.setBrush(QBrush(colour));
    painter.setPen(QPen(colour, 0));
    painter.drawRoundedRect(rect(), 5, 5, Qt::AbsoluteSize);
    const int w = width() - 1;
    const int h = height() - 1;
    // These squares fill the lower corners that the rounded rectangle left open, so only the top
    // is rounded and the bar meets the line below it flush. At 1484 x 40 they cover (0, 34) to (5,
    // 39) and (1478, 34) to (1483, 39).
    painter.drawRect(QRect(QPoint(0, h - 5), QPoint(5, h)));
    painter.drawRect(QRect(QPoint(w - 5, h - 5), QPoint(w, h)));
}
