/*
 * Builds the strip of run, capture, check, sort and preview buttons with the device link at its
 * right end, and redraws it as the run state and the connection change. It starts no device work
 * itself: showRunState and isConnected are told what happened and turn it into texts, icons and
 * tool tips. The link state lives in a property of the add-device button, which isConnected writes
 * and isLinked reads. The success notice takes two steps: isConnected(true) marks it pending, and
 * deviceIdentified shows it.
 */
#include "app/mytoolbar.h"

#include "widgets/mymessagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVariant>

MyToolBar::MyToolBar(QWidget *parent) : QFrame(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Without tracking, move events reach a widget only while a mouse button is held; the children
    // below set it too, since each widget has its own flag.
    setAttribute(Qt::WA_MouseTracking, true);
    // Matches the 40 pixel minimum height in createButton; with zero margins the buttons fill the
    // bar exactly.
    setMaximumHeight(40);
    // The rule has no selector, so the child widgets inherit the gradient as well; their own style
    // sheets add colours and fonts.
    setStyleSheet(
        "background-color:qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\t\t\t\t\t\tstop: 0 #3a3a3a,stop: 1.0 "
        "#303030);");
    m_showConnectTip = true;

    _grid_layout = new QHBoxLayout();
    _grid_layout->setObjectName("_grid_layout");
    _grid_layout->setContentsMargins(0, 0, 0, 0);
    _grid_layout->setSpacing(0);

    _split_line_first = createLine("_split_line_first", "color:#4b4c4e;");
    _split_line_second = createLine("_split_line_second", "color:black;");
    _split_line_third = createLine("_split_line_third", "color:black;");
    _split_line_fourth = createLine("_split_line_fourth", "color:black;");
    _split_line_fifth = createLine("_split_line_fifth", "color:black;");
    _split_line_six = createLine("_split_line_six", "color:black;");

    _button_catch_screen = createButton("_button_catch_screen", ":/images/images/catch_screen_icon.png",
                                        tr("catch screen"), tr("catch screen(F6)"));
    _button_run = createButton("_button_run", QString(), tr("run"), tr("run(F5)"));
    // Needs _button_run to exist already; the button was created without an icon and gets its run
    // icon here.
    setRunButtonStops(false);
    _button_check = createButton("_button_check", QString(), tr("check"), tr("code check(F7)"));
    _button_sort_code = createButton("_button_sort_code", QString(), tr("code sort"), tr("code sort(F8)"));
    _button_preview_ui =
        createButton("_button_preview_ui", QString(), tr("preview ui"), tr("preview ui(F4)"));

    // Takes all spare width, which keeps the device name and the link button at the right edge.
    _spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    _label_device = new QLabel();
    _label_device->setObjectName("_label_device");
    // The name comes from the device: never interpret it as markup.
    _label_device->setTextFormat(Qt::PlainText);
    _label_device->setAttribute(Qt::WA_MouseTracking, true);
    // An explicit hide outlasts the showing of the toolbar, so the label stays out of sight until
    // showLinkedDevice.
    _label_device->hide();

    _button_add_device = new QPushButton();
    _button_add_device->setObjectName("_button_add_device");
    _button_add_device->setText(tr("add device ip"));
    _button_add_device->setFlat(true);
    _button_add_device->setAutoDefault(false);
    _button_add_device->setProperty("ISCONNECT", false);
    _button_add_device->setAttribute(Qt::WA_MouseTracking, true);
    _button_add_device->setStyleSheet("color:#8f9193;font:12px;text-decoration:underline;");

    _grid_layout->addWidget(_split_line_first);
    _grid_layout->addWidget(_button_run);
    _grid_layout->addWidget(_split_line_second);
    _grid_layout->addWidget(_button_catch_screen);
    _grid_layout->addWidget(_split_line_third);
    _grid_layout->addWidget(_button_check);
    _grid_layout->addWidget(_split_line_fourth);
    _grid_layout->addWidget(_button_sort_code);
    _grid_layout->addWidget(_split_line_fifth);
    _grid_layout->addWidget(_button_preview_ui);
    _grid_layout->addWidget(_split_line_six);
    _grid_layout->addItem(_spacer);
    _grid_layout->addWidget(_label_device);
    _grid_layout->addWidget(_button_add_device);
    // Makes the toolbar the parent of the buttons and the label, which were created without one;
    // from here on it deletes them.
    setLayout(_grid_layout);
}

MyToolBar::~MyToolBar() = default;

QFrame *MyToolBar::createLine(const char *objectName, const char *styleSheet)
{
    QFrame *line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setAttribute(Qt::WA_MouseTracking, true);
    line->setLineWidth(1);
    line->setMaximumWidth(1);
    line->setStyleSheet(QString::fromLatin1(styleSheet));
    return line;
}

// An empty icon path leaves the button without an icon.
QPushButton *MyToolBar::createButton(const char *objectName, const QString &icon, const QString &text,
                                     const QString &toolTip)
{
    QPushButton *button = new QPushButton();
    button->setMinimumSize(100, 40);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setObjectName(QString::fromLatin1(objectName));
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setText(text);
    button->setAttribute(Qt::WA_MouseTracking, true);
    button->setStyleSheet("color:#e3e3e3;font:14px;");
    button->setToolTip(toolTip);
    return button;
}

// Holds for one connection result: isConnected sets the flag back to true at its end, so a caller
// wanting silence must pass false before each attempt.
void MyToolBar::setShowConnectTip(bool show)
{
    m_showConnectTip = show;
}

void MyToolBar::setRunButtonStops(bool stops)
{
    _button_run->setIcon(QIcon(stops ? QStringLiteral(":/images/images/stop_icon.png")
                                     : QStringLiteral(":/images/images/run_icon.png")));
}

// Returns true when a new phase begins and false when only the text needed refreshing. For
// example, Idle to PackingScript gives true, SendingScript at 40 and then 41 percent gives false,
// and so does SendingScript to Running.
bool MyToolBar::showRunState(DeviceRunState state, DeviceRunState was, int percent)
{
    const bool script = state == DeviceRunState::PackingScript || state == DeviceRunState::SendingScript ||
                        state == DeviceRunState::Running;
    QPushButton *button = script ? _button_run : _button_preview_ui;
    // Any state that is not a script's, previews and Idle included, puts the run icon back.
    setRunButtonStops(script);
    switch (state) {
    case DeviceRunState::PackingScript:
    case DeviceRunState::PackingPreview:
        button->setText(tr("packing..."));
        if (was == state)
            return false;
        break;
    case DeviceRunState::SendingScript:
    case DeviceRunState::SendingPreview:
        // Only %1 is replaced and the last percent sign stays, so 40 reads "sending 40%".
        button->setText(tr("sending %1%").arg(percent));
        // Further progress changes the percentage only.
        if (was == state)
            return false;
        break;
    case DeviceRunState::Running:
    case DeviceRunState::Previewing:
        button->setText(script ? tr("stop") : tr("stop preview ui"));
        // The package that was going out has arrived: the rest is shown already.
        if (was == (script ? DeviceRunState::SendingScript : DeviceRunState::SendingPreview))
            return false;
        break;
    // Both buttons are reset, whichever was active, so the previous state does not matter here;
    // the return skips the stop tool tip below.
    case DeviceRunState::Idle:
    case DeviceRunState::Disconnected:
        _button_run->setText(tr("run"));
        _button_run->setToolTip(tr("run(F5)"));
        _button_run->setEnabled(true);
        _button_preview_ui->setText(tr("preview ui"));
        _button_preview_ui->setToolTip(tr("preview ui(F4)"));
        _button_preview_ui->setEnabled(true);
        return true;
    }
    // Reached on entering a phase; the early returns above rely on the tool tip having been set by
    // the phase before.
    button->setToolTip(tr("stop(Ctrl+F5)"));
    return true;
}

// The property starts as false in the constructor, so this is false until the first
// isConnected(true).
bool MyToolBar::isLinked() const
{
    return _button_add_device->property("ISCONNECT").toBool();
}

void MyToolBar::showLinkedDevice(const QString &name)
{
    _label_device->setText(name);
    _label_device->show();
}

void MyToolBar::hideLinkedDevice()
{
    _label_device->hide();
    _label_device->clear();
}

// Takes the outcome of an attempt as well as the end of a link. The failure text is used only when
// is_connect is false, and may be empty.
void MyToolBar::isConnected(bool is_connect, const QString &failure)
{
    if (is_connect) {
        _button_add_device->setText(tr("disconnect device!"));
        _button_add_device->setProperty("ISCONNECT", true);
        // Waits until the peer proves to be the device app: something else
        // answering at the address gets one notice of its own, not this one too.
        m_connectTipPending = m_showConnectTip;
    } else {
        // A link that ends before the device is identified must not leave a success notice waiting
        // for a later one.
        m_connectTipPending = false;
        // No run or preview can go on without a link, so both buttons return to their idle texts
        // and are enabled again.
        _button_run->setText(tr("run"));
        _button_run->setEnabled(true);
        _button_preview_ui->setText(tr("preview ui"));
        _button_preview_ui->setEnabled(true);
        _button_add_device->setText(tr("add device ip"));
        _button_add_device->setProperty("ISCONNECT", false);
        _label_device->clear();
        if (m_showConnectTip) {
            const QString text =
                failure.isEmpty() ? tr("connect failed") : tr("connect failed: %1").arg(failure);
            MyMessageBox::showMessage(parentWidget(), tr("connect to device"), text, MyMessageBox::Ok);
        }
    }
    m_showConnectTip = true;
}

// Shows the success notice at most once per connection; without a pending one, as after a silenced
// attempt, it does nothing.
void MyToolBar::deviceIdentified()
{
    if (!m_connectTipPending)
        return;
    // Cleared before the message opens, so a second call arriving meanwhile finds nothing pending.
    m_connectTipPending = false;
    MyMessageBox::showMessage(parentWidget(), tr("connect to device"), tr("connect success"),
                              MyMessageBox::Ok);
}
