/*
 * Turns mouse, wheel, key and drop events into points on the picture and hands them out by signal.
 * Presses, moves and the pointer keys work in scene coordinates, where one unit is one picture
 * pixel at any zoom. Pixels are read through pictureImage, which keeps an image copy of the pixmap
 * in step with it. An area runs through shared state: arming it, placing the first corner,
 * following the mouse, then finishSelection, which reports the rectangle and resets everything,
 * also when the area is given up.
 */
#include "capture/mygraphicsview.h"

#include "base/commonfunctions.h"
#include "capture/picturegeometry.h"
#include "widgets/droppedfiles.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <cmath>

using namespace PictureGeometry;

MyGraphicsView::MyGraphicsView(QWidget *parent) : QGraphicsView(parent)
{
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setAttribute(Qt::WA_MouseTracking);
    pointMenu = new QMenu(this);
    pointMenu->setObjectName(QStringLiteral("_menu"));
    setMenuStyle(pointMenu, QStringLiteral("_menu"));
    static const char *const texts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    // The number travels as the action's data, so execMenu does not depend on the translated text.
    // Slot 0 comes last, as in the dialog's rows.
    static const int slotNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int i = 0; i < 10; ++i) {
        QAction *action = pointMenu->addAction(tr(texts[i]));
        action->setData(slotNumbers[i]);
    }
    // The menu runs inside mousePressEvent, so this slot is called before exec returns there.
    connect(pointMenu, SIGNAL(triggered(QAction *)), this, SLOT(execMenu(QAction *)));
}

MyGraphicsView::~MyGraphicsView()
{
    delete pointMenu;
}

// The item stays the scene's. Dropping the cached image here makes the next pictureImage convert
// the new item's pixmap.
void MyGraphicsView::setPixmapItem(QGraphicsPixmapItem *item)
{
    pictureItem = item;
    cachedImage = QImage();
    cachedKey = 0;
}

double MyGraphicsView::currentScale() const
{
    return viewScale(transform());
}

// The limit is tested before the step, so the scale can pass it once: from exactly 100 it still
// goes to 125 and stops there.
void MyGraphicsView::zoomIn()
{
    if (currentScale() <= 100)
        scale(1.25, 1.25);
}

// The factor 0.8 is the inverse of 1.25, so one step out undoes one step in. From 1 the scale goes
// to 0.8, and no further.
void MyGraphicsView::zoomOut()
{
    if (currentScale() >= 1)
        scale(0.8, 0.8);
}

void MyGraphicsView::recoverScale()
{
    const double s = currentScale();
    if (s > 0)
        scale(1 / s, 1 / s);
}

// The reference is to the cache itself, so its content changes when the picture does. Without an
// item the image is null, which callers must test before reading pixels.
const QImage &MyGraphicsView::pictureImage() const
{
    if (!pictureItem) {
        cachedImage = QImage();
        cachedKey = 0;
        return cachedImage;
    }
    // Converting the whole pixmap on every mouse move costs a full copy of a
    // large picture; the pixmap's cache key tells when it really changed.
    const QPixmap pixmap = pictureItem->pixmap();
    // The null test makes an empty cache fill even if the keys happen to agree.
    if (pixmap.cacheKey() != cachedKey || cachedImage.isNull() != pixmap.isNull()) {
        cachedImage = pixmap.toImage();
        cachedKey = pixmap.cacheKey();
    }
    return cachedImage;
}

QSize MyGraphicsView::pictureSize() const
{
    return pictureImage().size();
}

void MyGraphicsView::rotatePicture(double angle)
{
    if (!pictureItem)
        return;
    QTransform rotation;
    rotation.rotate(angle, Qt::ZAxis);
    // Without smoothing, a quarter turn only moves pixels, so the colours picked afterwards are
    // the exact ones.
    const QImage rotated = pictureImage().transformed(rotation, Qt::FastTransformation);
    // The new pixmap has a new cache key, which makes pictureImage convert again.
    pictureItem->setPixmap(QPixmap::fromImage(rotated));
    if (scene())
        scene()->setSceneRect(pictureItem->boundingRect());
}

// Only arms the selection. No corner is set yet, so the next press places the first one and the
// press after that ends the area.
void MyGraphicsView::startSelectArea()
{
    selectingArea = true;
}

// Works on the point of the right press, not on the pointer, which is over the menu by now.
void MyGraphicsView::execMenu(QAction *action)
{
    const QImage &image = pictureImage();
    if (!action || image.isNull() || !insideForPress(menuPoint, image.size()))
        return;
    // The cast drops the fraction: a point at x 12.7 lies in pixel column 12.
    const QColor color = pixelColor(image, int(menuPoint.x()), int(menuPoint.y()));
    emit selectPoint(menuPoint, color, action->data().toInt());
}

void MyGraphicsView::updateMousePoint(const QPointF &point)
{
    emit moveMouse(point, cropAround(pictureImage(), point));
    // An armed area without its first corner has nothing to draw yet.
    if (selectingArea && selectionStarted) {
        selectEnd = point;
        showSelection();
    }
}

void MyGraphicsView::showSelection()
{
    // Going up or left gives a negative size, which normalized turns round: from (50,40) to
    // (20,10) it is 30x30 at (20,10).
    const QRectF rect =
        QRectF(selectStart, QSizeF(selectEnd.x() - selectStart.x(), selectEnd.y() - selectStart.y()))
            .normalized();
    if (!selectRectItem) {
        if (!scene())
            return;
        QPen pen(Qt::red);
        // Width 0 makes the pen cosmetic: the frame stays one screen pixel wide at any zoom.
        pen.setWidth(0);
        // Made once, owned by the scene, and afterwards only moved, shown and hidden.
        selectRectItem = scene()->addRect(rect, pen, Qt::NoBrush);
    } else {
        selectRectItem->setRect(rect);
    }
    selectRectItem->setVisible(true);
}

// The one way an area ends. An empty rectangle means it was given up. The signal goes out before
// the reset, so a directly connected receiver still finds the selection active.
void MyGraphicsView::finishSelection(const QRect &rect)
{
    emit sendSelectRect(rect);
    // (-1, -1) marks that no first corner is set; mousePressEvent tests for it.
    selectStart = QPointF(-1, -1);
    if (selectRectItem)
        selectRectItem->hide();
    selectingArea = false;
    selectionStarted = false;
}

void MyGraphicsView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = mapToScene(event->pos());
    if (event->button() == Qt::RightButton) {
        // Off the picture there is no pixel to pick: a tip instead of the menu.
        const QImage &image = pictureImage();
        if (!image.isNull() && insideForPress(point, image.size())) {
            // Must be set before exec, because execMenu runs while the menu is open.
            menuPoint = point;
            pointMenu->exec(event->globalPos());
        } else {
            QToolTip::showText(event->globalPos(), tr("point at the picture to pick a colour"), this);
        }
    }
    if (selectingArea) {
        selectionStarted = true;
        // Still at the -1 mark: this press places the first corner. Otherwise the corner exists,
        // from a press or from the A key, and this press ends the area.
        if (std::fabs(selectStart.x() + 1) < 1e-7) {
            selectStart = point;
        } else {
            selectEnd = point;
            finishSelection(selectionRect(selectStart, selectEnd));
        }
    }
    // Comes after the selection step: a first press draws its empty frame at once, while a second
    // has cleared the flags, so the hidden frame stays hidden.
    if (insideForPress(point, pictureSize()))
        updateMousePoint(point);
    QGraphicsView::mousePressEvent(event);
}

void MyGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    // Off the picture the move stops here, before the base: panning pauses and mousePoint keeps
    // the last point on the picture.
    const QPointF point = mapToScene(event->pos());
    if (!insideForMove(point, pictureSize()))
        return;
    updateMousePoint(point);
    mousePoint = point;
    QGraphicsView::mouseMoveEvent(event);
    // Set after the base call, so that this cursor wins over the one the hand-drag mode sets.
    viewport()->setCursor(event->buttons() == Qt::LeftButton ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void MyGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    // The base puts back the open hand of its drag mode; the arrow has to come after it.
    viewport()->setCursor(Qt::ArrowCursor);
}

void MyGraphicsView::wheelEvent(QWheelEvent *event)
{
    // The event's own modifiers: Control may have been pressed while another
    // widget had the keyboard.
    const bool zoom = event->modifiers() == Qt::ControlModifier;
    // Exactly Control zooms; with a further modifier, or during a selection, the wheel scrolls.
    if (!zoom || selectingArea) {
        setTransformationAnchor(QGraphicsView::AnchorViewCenter);
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Keeps the pixel under the pointer in place while the scale changes.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // One wheel notch is 120. A smaller turn such as 90 gives 0 and does not zoom, and 240 gives 2
    // but still zooms a single step.
    const int steps = event->angleDelta().y() / 120;
    const double s = currentScale();
    if (steps > 0 && s <= 100)
        scale(1.25, 1.25);
    else if (steps < 0 && s >= 1)
        scale(0.8, 0.8);
    event->accept();
}

void MyGraphicsView::keyPressEvent(QKeyEvent *event)
{
    // Each key press clears the flag; controlKey sets it again only for Control itself.
    ctrlPressed = false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (modifiers == Qt::ControlModifier) {
        controlKey(key);
    } else if (modifiers == Qt::ShiftModifier) {
        if (key == Qt::Key_R || key == Qt::Key_L)
            emit copyShortcut(Qt::Key(key));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        pickColour(key - Qt::Key_0);
    } else if (movePointer(key) || giveUpSelection(key)) {
        // Taken here: the editor around does not see it.
        event->accept();
        // The base is passed over as well: it would scroll the view on an arrow key.
        return;
    } else {
        areaKey(key);
    }
    QGraphicsView::keyPressEvent(event);
}

void MyGraphicsView::controlKey(int key)
{
    if (key == Qt::Key_O) {
        const double m11 = transform().m11();
        if (std::fabs(m11) > 1e-7)
            scale(1 / m11, 1 / m11);
    } else if (key == Qt::Key_Control) {
        ctrlPressed = true;
    }
}

void MyGraphicsView::pickColour(int index)
{
    const QImage &image = pictureImage();
    // No picture, no pixel to pick. Nor with the pointer elsewhere: the
    // last point on the picture (or none at all) is not what it shows.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    if (pointerOnPicture(image.size())) {
        // mousePoint comes from the last mouse move on the picture, which the check above ties to
        // where the pointer is now.
        const QPoint p = keyboardPoint(mousePoint, image.size());
        emit selectPoint(QPointF(p), pixelColor(image, p.x(), p.y()), index);
    } else {
        QToolTip::showText(QCursor::pos(), tr("point at the picture to pick a colour"), this);
    }
}

bool MyGraphicsView::movePointer(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    const double s = currentScale();
    // At a zoom above 1 a picture pixel covers several screen pixels, so the pointer jumps by
    // about one picture pixel: 3 at a scale of 3.05. Zoomed out it moves by 1, never by 0.
    const int step = int(s < 1 ? 1 : s);
    // The view's own rectangle on the screen; the pointer moves while it is inside it.
    const QRect viewRect(mapToGlobal(QPoint(0, 0)), geometry().size());
    const int top = std::min(viewRect.top(), viewRect.bottom());
    const int bottom = std::max(viewRect.top(), viewRect.bottom());
    const QPoint c = QCursor::pos();
    if (key == Qt::Key_Left && c.x() >= viewRect.left())
        QCursor::setPos(c.x() - step, c.y());
    else if (key == Qt::Key_Up && c.y() >= top)
        QCursor::setPos(c.x(), c.y() - step);
    else if (key == Qt::Key_Right && c.x() <= viewRect.right())
        QCursor::setPos(c.x() + step, c.y());
    else if (key == Qt::Key_Down && c.y() <= bottom)
        QCursor::setPos(c.x(), c.y() + step);
    // Also true at the edge where the pointer stays put, so an arrow does not start to scroll
    // there.
    return true;
}

bool MyGraphicsView::giveUpSelection(int key)
{
    // Given up here; the editor around does not close.
    if (key != Qt::Key_Escape || !selectingArea)
        return false;
    finishSelection(QRect());
    return true;
}

void MyGraphicsView::areaKey(int key)
{
    const double s = currentScale();
    if (key == Qt::Key_A) {
        // The corner is placed at once, so both flags are set together. A second A starts afresh
        // from the new point.
        selectStart = keyCorner(mousePoint, s);
        selectingArea = true;
        selectionStarted = true;
    } else if (key == Qt::Key_S && selectingArea) {
        selectEnd = keyCorner(mousePoint, s);
        finishSelection(selectionRect(selectStart, selectEnd));
    }
}

// Asks the real cursor position, not mousePoint. The viewport test is needed because parts of the
// picture scrolled out of sight still have valid scene points.
bool MyGraphicsView::pointerOnPicture(const QSize &size) const
{
    const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
    return viewport()->rect().contains(local) && insideForMove(mapToScene(local), size);
}

void MyGraphicsView::keyReleaseEvent(QKeyEvent *event)
{
    ctrlPressed = false;
    QGraphicsView::keyReleaseEvent(event);
}

// Unless the drag is accepted on entry, neither moves nor the drop arrive.
void MyGraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (DroppedFiles::offersFiles(event->mimeData()))
        event->acceptProposedAction();
}

void MyGraphicsView::dropEvent(QDropEvent *event)
{
    // A drop without addresses is left as it came.
    if (event->mimeData()->urls().isEmpty())
        return;
    // Of several dropped files only one is reported.
    const QString path = DroppedFiles::firstLocalFile(event->mimeData());
    if (!path.isEmpty())
        emit dragPicture(path);
    event->acceptProposedAction();
}
