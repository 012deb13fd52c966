#pragma once
// The studio's only top-level window: frameless, draws its own outline and
// does by hand what a system frame would (edge resize, maximise, close).
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QWidget>

class MyMainWindow;
class MyToolBar;
class MyWindowTitle;
class QFrame;
class QSplitter;
class QTranslator;
class QVBoxLayout;

class MyTotalWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MyTotalWindow(QTranslator *translator, QWidget *parent = nullptr);
    ~MyTotalWindow() override;

    void loadProject(const QString &path);

    MyWindowTitle *titleBar() const { return m_title; }
    MyToolBar *toolBar() const { return m_toolBar; }
    MyMainWindow *mainWindow() const { return m_main; }
    bool isMaximisedByHand() const { return m_maximised; }
    QRect normalGeometry() const { return m_normalGeometry; }
    // Left maximised, the window is kept so, with the size and panes a restore gives back.
    bool keepsMaximised() const { return m_maximised && m_normalGeometry.isValid(); }
    // The main window's three splitter states (main, vertical, horizontal) as they are
    // kept: the panes a restore gives back, and the project tree's width given to the
    // list, which is what shows at start. The live panes stay as they are.
    QList<QByteArray> paneStatesToKeep() const;
    // Sizes of the main window's panes, by splitter: main, vertical, horizontal.
    QList<QList<int>> paneSizes() const;
    // Gives the panes sizes that paneSizes gave; the width of the project list
    // or tree goes to whichever of the two shows now.
    void setPaneSizes(const QList<QList<int>> &sizes);
    // A split whose second pane has no width (as a saved one may be) is swapped so that pane shows.
    static void showSecondPane(QSplitter *split);

    // Edge bits of the hit test.
    enum Edge { EdgeTop = 1, EdgeRight = 2, EdgeBottom = 4, EdgeLeft = 8 };

    // Normal size for a screen whose available area has the given size.
    static QSize normalSizeFor(const QSize &available, const QSize &base = QSize(1494, 786));
    // Which edges a window-local position touches on a window of the given size.
    static int edgesAt(const QPoint &pos, const QSize &windowSize);
    static Qt::CursorShape cursorForEdges(int edges);
    // Geometry after moving the given edges by (dx, dy). A result narrower or
    // lower than the minimum leaves the geometry as it was.
    static QRect resizedGeometry(const QRect &geometry, int edges, int dx, int dy, const QSize &minimum);
    // Pane widths of the main window after a resize to width: false when nothing changes.
    static bool resizePanes(QList<int> &mainWidths, QList<int> &horizWidths, int width);
    // A left press at pos on the main window of the given size is left to this window (edge resize).
    static bool pressReachesParent(const QPoint &pos, const QSize &size);

    static int normalWidth;
    static int normalHeight;

public slots:
    void closeWindow();
    void maxWindow();
    void minWindow();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect fullRect() const;
    void setMaxButtonRestore(bool restoreImage);
    void maximise();
    void restore();
    // The main window's panes after it was resized.
    void fitPanes();
    void shutdownMainWindow();

    QVBoxLayout *m_layout = nullptr;
    MyWindowTitle *m_title = nullptr;
    MyToolBar *m_toolBar = nullptr;
    MyMainWindow *m_main = nullptr;
    QFrame *m_lines[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_pressed = false;
    bool m_maximised = false;
    bool m_systemResizeTried = false;
    QPoint m_lastPos;
    int m_edges = 0;
    QRect m_normalGeometry;
    QList<QList<int>> m_normalPanes;
};
