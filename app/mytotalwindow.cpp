/*
 * Builds the frameless top-level window, stacks title bar, toolbar and main window in one column,
 * and does the edge resizing, maximising and closing itself. Mouse presses that the title bar
 * ignores arrive here too, so one set of handlers decides between resizing and toggling the
 * maximised size. Maximised is only a flag plus a stored geometry and pane sizes: these are saved
 * before the window grows and given back by restore. A resize of the main window comes back
 * through fitPanes, which is why panes are recorded before a geometry change and put back after
 * it.
 */
#include "app/mytotalwindow.h"

#include "app/mymainwindow.h"
#include "app/mytoolbar.h"
#include "app/mywindowtitle.h"
#include "app/windowsettings.h"
#include "editor/documentmanager.h"
#include "project/modalwork.h"
#include "widgets/mymessagebox.h"
#include "widgets/windowgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

// Both start as the base size and are overwritten by the constructor with the size fitted to the
// screen. restore and maxWindow use them later as the size to centre.
int MyTotalWindow::normalWidth = 1494;
int MyTotalWindow::normalHeight = 786;

namespace
{
QRect availableArea()
{
    // The available geometry leaves out task bars and docks. Without a screen the base size stands
    // in, so callers always get a usable rectangle.
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1494, 786);
}
} // namespace

MyTotalWindow::MyTotalWindow(QTranslator *translator, QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_pressed = false;
    m_maximised = false;
    m_edges = 0;
    m_normalGeometry = QRect();

    const QSize normal = normalSizeFor(availableArea().size(), QSize(normalWidth, normalHeight));
    normalWidth = normal.width();
    normalHeight = normal.height();
    resize(normalWidth, normalHeight);

    // The margin of 5 keeps the children off the outermost pixels, which leaves this window a band
    // of its own to paint and to catch presses for resizing.
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName("gridLayout");
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(5, 5, 5, 5);

    m_title = new MyWindowTitle(this);
    m_toolBar = new MyToolBar(this);
    // The main window is handed the title bar and the toolbar, so both must exist before it.
    m_main = new MyMainWindow(translator, m_title, this, m_toolBar);

    static const char *const kLineStyles[4] = {"color:black;", "color:#4b4c4e;", "color:black;",
                                               "color:#4b4c4e;"};
    for (int i = 0; i < 4; ++i) {
        QFrame *line = new QFrame(this);
        line->setObjectName("_split_line_first");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        line->setMaximumHeight(1);
        line->setStyleSheet(kLineStyles[i]);
        m_lines[i] = line;
    }

    m_layout->addWidget(m_title, 0);
    m_layout->addWidget(m_lines[0], 0);
    m_layout->addWidget(m_lines[1], 0);
    m_layout->addWidget(m_toolBar, 0);
    m_layout->addWidget(m_lines[2], 0);
    m_layout->addWidget(m_lines[3], 0);
    m_layout->addWidget(m_main, 0);

    connect(m_main, &MyMainWindow::resized, this, &MyTotalWindow::fitPanes);
    connect(m_title, &MyWindowTitle::minWindow, this, &MyTotalWindow::minWindow);
    connect(m_title, &MyWindowTitle::maxWindow, this, &MyTotalWindow::maxWindow);
    connect(m_title, &MyWindowTitle::closeWindow, this, &MyTotalWindow::closeWindow);

    setWindowOpacity(1.0);
    setAttribute(Qt::WA_TranslucentBackground, true);
    // Without tracking, moves arrive only while a button is down and the resize cursor would not
    // appear on hovering.
    setAttribute(Qt::WA_MouseTracking, true);
    setToolTipDuration(10000);
    // The task bar and window switchers name the window by this, not by the bar drawn inside.
    setWindowTitle(m_title->label_title->text());

    // Left maximised at the last exit: maximised again, restoring to the stored size and panes.
    if (m_main->windowSettings().startsMaximised()) {
        // The normal geometry has to be read before setGeometry replaces it, since restore goes
        // back to this value.
        m_normalGeometry = geometry();
        m_normalPanes = m_main->windowSettings().startPaneSizes();
        setGeometry(fullRect());
        setMaxButtonRestore(true);
        m_maximised = true;
    }
}

MyTotalWindow::~MyTotalWindow()
{
    // Runs while the title bar, toolbar and main window are still alive.
    shutdownMainWindow();
}

void MyTotalWindow::shutdownMainWindow()
{
    // Reached from an accepted close and again from the destructor, so the main window can be told
    // to shut down twice.
    if (m_main)
        m_main->shutdown();
}

void MyTotalWindow::loadProject(const QString &path)
{
    if (m_main)
        m_main->loadProject(path);
}

// Each dimension is judged alone: one larger than the base becomes 80 percent of the available
// space, otherwise the base stays. For 1920 x 1040 and the default base this gives 1536 x 832.
QSize MyTotalWindow::normalSizeFor(const QSize &available, const QSize &base)
{
    int w = base.width();
    int h = base.height();
    if (available.width() > w)
        w = int(available.width() * 0.8);
    if (available.height() > h)
        h = int(available.height() * 0.8);
    return QSize(w, h);
}

// A position within 9 pixels of a border touches it, and near a corner two bits are combined. On a
// 1000 x 600 window, (995, 4) is 4 from the right border at 999 and 4 from the top, giving EdgeTop
// | EdgeRight, or 3.
int MyTotalWindow::edgesAt(const QPoint &pos, const QSize &windowSize)
{
    const int right = windowSize.width() - 1;
    const int bottom = windowSize.height() - 1;
    int edges = 0;
    if (qAbs(pos.y()) < 10)
        edges |= EdgeTop;
    if (qAbs(pos.x() - right) < 10)
        edges |= EdgeRight;
    if (qAbs(pos.y() - bottom) < 10)
        edges |= EdgeBottom;
    if (qAbs(pos.x()) < 10)
        edges |= EdgeLeft;
    return edges;
}

Qt::CursorShape MyTotalWindow::cursorForEdges(int edges)
{
    switch (edges) {
    case EdgeTop:
    case EdgeBottom:
        return Qt::SizeVerCursor;
    case EdgeRight:
    case EdgeLeft:
        return Qt::SizeHorCursor;
    case EdgeTop | EdgeRight:
    case EdgeBottom | EdgeLeft:
        return Qt::SizeBDiagCursor;
    case EdgeBottom | EdgeRight:
    case EdgeTop | EdgeLeft:
        return Qt::SizeFDiagCursor;
    // No edge lands here, and so do opposite edges together, which edgesAt can report on a very
    // small window.
    default:
        return Qt::ArrowCursor;
    }
}

// Each QRect setter moves one side and leaves the opposite one in place, so the window grows or
// shrinks instead of moving. The minimum is checked on the result as a whole: if one dimension is
// too small, the change to the other is dropped as well.
QRect MyTotalWindow::resizedGeometry(const QRect &geometry, int edges, int dx, int dy, const QSize &minimum)
{
    QRect r = geometry;
    if (edges & EdgeTop)
        r.setTop(r.top() + dy);
    if (edges & EdgeRight)
        r.setRight(r.right() + dx);
    if (edges & EdgeBottom)
        r.setBottom(r.bottom() + dy);
    if (edges & EdgeLeft)
        r.setLeft(r.left() + dx);
    if (r.width() < minimum.width() || r.height() < minimum.height())
        return geometry;
    return r;
}

bool MyTotalWindow::resizePanes(QList<int> &s, QList<int> &h, int width)
{
    if (s.size() < 3)
        return false;
    // Three panes of nearly equal width are left as they are.
    if (qAbs(s.at(0) - s.at(1)) < 5 && qAbs(s.at(0) - s.at(2)) < 5 && s.at(2) > 5)
        return false;
    // The first two panes share the side column, and whichever is in use gets 200. With {0, 260,
    // 900} and width 1300 the result is {0, 200, 1100}.
    if (s.at(0) != 0)
        s[0] = 200;
    else
        s[1] = 200;
    s[2] = width - 200;
    if (h.size() >= 2 && h.at(0) != h.at(1))
        h[1] = 200;
    return true;
}

bool MyTotalWindow::pressReachesParent(const QPoint &pos, const QSize &size)
{
    // The top is not tested because the title bar and toolbar lie above the main window, so its
    // upper border is no border of this window.
    return pos.x() <= 5 || size.width() - pos.x() <= 5 || size.height() - pos.y() <= 5;
}

void MyTotalWindow::fitPanes()
{
    QSplitter *content = m_main->_main_split;
    QSplitter *editing = m_main->_horiz_split;
    // Before the first show the splitters are not laid out: their sizes say
    // nothing, and the panes keep the widths they were given (the stored ones).
    if (!content || !editing || !content->isVisible())
        return;
    QList<int> mainWidths = content->sizes();
    QList<int> horizWidths = editing->sizes();
    // resizePanes edits both lists in place, so a copy is needed to tell whether the second
    // splitter has to be touched.
    const QList<int> horizBefore = horizWidths;
    if (resizePanes(mainWidths, horizWidths, m_main->width())) {
        content->setSizes(mainWidths);
        if (horizWidths != horizBefore)
            editing->setSizes(horizWidths);
    }
}

// The order main, vertical, horizontal must match the order in m_normalPanes, as the loop pairs
// them by index. Sizes are replaced inside the saved bytes, not on the splitters.
QList<QByteArray> MyTotalWindow::paneStatesToKeep() const
{
    QList<QByteArray> states;
    for (QSplitter *splitter : {m_main->_main_split, m_main->_vert_split, m_main->_horiz_split})
        states.append(splitter->saveState());
    QList<int> content = m_main->_main_split->sizes();
    if (keepsMaximised() && m_normalPanes.size() == 3) {
        content = m_normalPanes.at(0);
        for (int i = 0; i < 3; ++i)
            states[i] = WindowSettings::stateWithPaneSizes(states.at(i), m_normalPanes.at(i));
    }
    // A width in the first pane moves to the second: {260, 0, 1000} is kept as {0, 260, 1000}. A
    // first pane of 0 needs no swap.
    if (content.size() >= 2 && content.at(0) > 0) {
        content.swapItemsAt(0, 1);
        states[0] = WindowSettings::stateWithPaneSizes(states.at(0), content);
    }
    return states;
}

QRect MyTotalWindow::fullRect() const
{
    // Growing by the layout margin pushes the transparent band off the screen, so the content
    // fills the available area exactly. An area of 1920 x 1040 at (0, 0) becomes 1930 x 1050 at
    // (-5, -5).
    return availableArea().adjusted(-5, -5, 5, 5);
}

void MyTotalWindow::setMaxButtonRestore(bool restoreImage)
{
    if (restoreImage)
        m_title->_button_max->setStyleSheet(
            "image:url(:/images/images/max_window_restore_icon.png);;border:None");
    else
        m_title->_button_max->setStyleSheet("image:url(:/images/images/max_window_icon.png);border:None");
}

void MyTotalWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 1 keeps the transparent band able to take the pointer.
    const QColor faint(255, 255, 255, 1);
    painter.setBrush(QBrush(faint));
    painter.setPen(QPen(faint));
    painter.drawRoundedRect(rect(), 5, 5, Qt::AbsoluteSize);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    // The outline falls on the pixel just outside the children, which begin at 5. The uneven 4 and
    // -5 allow for the extra pixel a pen adds on the right and bottom.
    painter.drawRoundedRect(rect().adjusted(4, 4, -5, -5), 5, 5, Qt::AbsoluteSize);
}

void MyTotalWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPos = event->globalPos();
    m_pressed = true;
    m_systemResizeTried = false;
    // The edges are fixed at the press, so a drag keeps resizing the same sides wherever the
    // pointer goes.
    m_edges = edgesAt(event->pos(), size());
    setCursor(cursorForEdges(m_edges));
}

void MyTotalWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_edges = 0;
    }
}

void MyTotalWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->y() > m_title->height())
        return;
    if (!m_maximised)
        maximise();
    else
        restore();
}

void MyTotalWindow::maximise()
{
    setMaxButtonRestore(true);
    // Geometry and panes are taken before the resize, because growing the window makes fitPanes
    // change the pane widths.
    m_normalGeometry = geometry();
    m_normalPanes = m_main->paneSizes();
    setGeometry(fullRect());
    m_maximised = true;
}

void MyTotalWindow::restore()
{
    setMaxButtonRestore(false);
    // Nothing was stored, so the normal size is centred instead.
    if (!m_normalGeometry.isValid())
        m_normalGeometry = WindowGeometry::centred(fullRect(), QSize(normalWidth, normalHeight));
    setGeometry(m_normalGeometry);
    // The layout has shared out the new size by its own rule; the panes get
    // back what they had before.
    if (m_normalPanes.size() == 3)
        m_main->setPaneSizes(m_normalPanes);
    m_normalPanes.clear();
    m_maximised = false;
}

void MyTotalWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *tip = findChild<QWidget *>("_tip_widget");
    if (tip && !tip->isHidden() && !tip->rect().contains(tip->mapFromGlobal(event->globalPos())))
        tip->hide();

    if (m_pressed) {
        if (m_edges != 0 && !m_systemResizeTried) {
            m_systemResizeTried = true;
            Qt::Edges qtEdges;
            if (m_edges & EdgeTop)
                qtEdges |= Qt::TopEdge;
            if (m_edges & EdgeRight)
                qtEdges |= Qt::RightEdge;
            if (m_edges & EdgeBottom)
                qtEdges |= Qt::BottomEdge;
            if (m_edges & EdgeLeft)
                qtEdges |= Qt::LeftEdge;
            // The window manager resizes by itself where it can; the manual
            // geometry below is the fallback.
            if (windowHandle() && windowHandle()->startSystemResize(qtEdges)) {
                // The window manager now owns the drag and the release may not arrive here, so the
                // press is ended at once.
                m_pressed = false;
                m_edges = 0;
                return;
            }
        }
        // Global positions are used because local ones shift when the left or top side moves.
        const QPoint now = event->globalPos();
        const int dx = now.x() - m_lastPos.x();
        const int dy = now.y() - m_lastPos.y();
        if (m_edges != 0) {
            const QRect current = geometry();
            const QRect next = resizedGeometry(current, m_edges, dx, dy, minimumSize());
            if (next != current)
                setGeometry(next);
        }
        m_lastPos = now;
    } else {
        m_edges = edgesAt(event->pos(), size());
        setCursor(cursorForEdges(m_edges));
    }
}

void MyTotalWindow::maxWindow()
{
    const QRect full = fullRect();
    const QRect centred = WindowGeometry::centred(full, QSize(normalWidth, normalHeight));
    // The window can fill the screen without the flag, for example after being dragged to that
    // size. It is then treated as maximised with a centred normal size, so the button shrinks it.
    // No pane sizes belong to that size, hence the clearing.
    if (!m_maximised && (m_normalGeometry == full || geometry() == full)) {
        m_maximised = true;
        m_normalGeometry = centred;
        m_normalPanes.clear();
    }
    if (m_maximised)
        restore();
    else
        maximise();
}

void MyTotalWindow::minWindow()
{
    showMinimized();
}

void MyTotalWindow::closeWindow()
{
    // close() goes through closeEvent, so the title bar's button asks the same questions as the
    // system does.
    close();
}

void MyTotalWindow::closeEvent(QCloseEvent *event)
{
    // Work under way is asked about first (the default keeps it going); unsaved edits get
    // one question once it has ended, however the window is closed.
    if (m_main && !m_main->isShutDown() &&
        (!ModalWork::settleForQuit(this) || !m_main->documentManager()->settleModifiedDocuments())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted())
        shutdownMainWindow();
}
