#pragma once
// The view of one picture tab: zoom, panning, the pixel under the mouse,
// picking pixels into the colour slots, area selection and dropped files.
// It keeps no picks itself; everything leaves through its signals.
#include <QGraphicsView>
#include <QImage>
#include <QPointF>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QMenu;

class MyGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MyGraphicsView(QWidget *parent = nullptr);
    ~MyGraphicsView() override;

    void setPixmapItem(QGraphicsPixmapItem *item);
    QGraphicsPixmapItem *pixmapItem() const { return pictureItem; }

    void zoomIn();
    void zoomOut();
    void recoverScale();
    QSize pictureSize() const;
    void rotatePicture(double angle);

    // The zoom factor.
    double currentScale() const;
    // The picture as an image, converted again only when the pixmap changed.
    const QImage &pictureImage() const;

    bool isSelectingArea() const { return selectingArea; }
    bool isSelectionStarted() const { return selectionStarted; }
    bool isCtrlPressed() const { return ctrlPressed; }
    QPointF lastMousePoint() const { return mousePoint; }
    QMenu *menu() const { return pointMenu; }
    QGraphicsRectItem *selectionItem() const { return selectRectItem; }

signals:
    void moveMouse(const QPointF &pos, const QImage &pic);
    void selectPoint(const QPointF &pos, const QColor &color, int index);
    void sendSelectRect(const QRect &rect);
    void dragPicture(const QString &file_name);
    void moveOnPicture();
    void copyShortcut(const Qt::Key key);

public slots:
    void startSelectArea();
    void execMenu(QAction *action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class PictureEdit;

    void updateMousePoint(const QPointF &point);
    void showSelection();
    void finishSelection(const QRect &rect);
    // The steps of keyPressEvent: Ctrl+O and Control, a digit that picks the
    // colour under the pointer, an arrow that moves the pointer, the keys of
    // an area (A starts it, S ends it, Escape gives it up).
    void controlKey(int key);
    void pickColour(int index);
    bool movePointer(int key);
    bool giveUpSelection(int key);
    void areaKey(int key);
    // The pointer is over the picture of this view now.
    bool pointerOnPicture(const QSize &size) const;

    bool ctrlPressed = false;
    QMenu *pointMenu = nullptr;
    QPointF menuPoint;
    QPointF selectStart{-1, -1};
    QPointF selectEnd{-1, -1};
    QPointF mousePoint;
    bool selectingArea = false;
    bool selectionStarted = false;
    QGraphicsRectItem *selectRectItem = nullptr;
    QGraphicsPixmapItem *pictureItem = nullptr;

    mutable QImage cachedImage;
    mutable qint64 cachedKey = 0;
};
