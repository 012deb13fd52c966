/*
 * Runs the picture editor: one tab for each open picture, buttons that act on the tab in front,
 * and the colour-picking dialog beside it. Files, drops and screenshots all go through addPicture,
 * which checks and decodes the file, builds a view and connects it to the dialog. The lists views
 * and files run parallel to the tabs, so one index serves all three and they must change together.
 * Whatever changes the front tab or turns its picture ends in showCurrentSize, which keeps the
 * label and the dialog at the same size.
 */
#include "capture/pictureedit.h"

#include "base/commonfunctions.h"
#include "base/savefile.h"
#include "capture/mycatchscreen.h"
#include "capture/mygraphicsscene.h"
#include "capture/mygraphicsview.h"
#include "capture/mywaitstate.h"
#include "capture/picturegeometry.h"
#include "device/managesocket.h"
#include "widgets/droppedfiles.h"
#include "widgets/filechooser.h"
#include "widgets/mymessagebox.h"
#include "widgets/windowgeometry.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

// Marks that the dialog has no remembered place yet; showOverView tests only y for it.
const int noOffset = -10000;

// Chooses by the file name alone, in any case: "shot.PNG" gives PNG. An empty result means the
// type is not taken, which also holds for ".jpeg".
QByteArray formatForSuffix(const QString &path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return "PNG";
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return "JPG";
    if (path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return "BMP";
    return QByteArray();
}

// The object name matters beyond styling: slots are connected by it at the end of setupUi. The
// text comes later, from retranslateUi.
QPushButton *addButton(QWidget *parent, QVBoxLayout *layout, const char *name)
{
    QPushButton *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

PictureEdit::PictureEdit(ManageSocket *socket, QWidget *parent) : QWidget(parent)
{
    // Has to come first: the lines below use the widgets it creates.
    setupUi();
    m_socket = socket;
    _label_size->setText(QString());

    waitState = new MyWaitState(this);
    waitState->setModal(true);
    waitState->hide();

    pickerOffset = QPoint(noOffset, noOffset);

    setAcceptDrops(true);
    _tab_widget_pictures->setAcceptDrops(true);

    // Must exist before the connections below and before a picture is added, since showCurrentSize
    // talks to it without a test.
    colorPicker = new MyCatchScreen(this, this);

    // Has no parent, so the destructor deletes it.
    pictureMenu = new QMenu();
    pictureMenu->setObjectName(QStringLiteral("_picture_menu"));
    setMenuStyle(pictureMenu, QStringLiteral("_picture_menu"));
    // The macro only marks the texts for translation; tr below looks them up. Their order is tied
    // to the numbers 1 to 4 that managePictureMenuView switches on.
    static const char *const texts[] = {QT_TR_NOOP("close current picture"),
                                        QT_TR_NOOP("close other picture"), QT_TR_NOOP("close all picture"),
                                        QT_TR_NOOP("open local directry")};
    for (int i = 0; i < 4; ++i)
        pictureMenu->addAction(tr(texts[i]))->setData(i + 1);

    _tab_widget_pictures->setTabsClosable(true);
    // Makes a right click on the tab bar arrive as a signal, which showPicTitleMenu answers.
    _tab_widget_pictures->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);

    // The editor also works without a socket: pictures can be loaded, and catchScreen asks for a
    // connection. The socket is not owned here.
    if (m_socket) {
        connect(m_socket, &ManageSocket::getCatchScreen, this, &PictureEdit::getCatchScreen);
        connect(m_socket, &ManageSocket::connected, this, &PictureEdit::linkStateChanged);
    }
    connect(_tab_widget_pictures, &QTabWidget::tabCloseRequested, this, &PictureEdit::closeTab);
    connect(pictureMenu, &QMenu::triggered, this, &PictureEdit::managePictureMenuView);
    connect(_tab_widget_pictures->tabBar(), &QWidget::customContextMenuRequested, this,
            &PictureEdit::showPicTitleMenu);
    connect(_button_catch, &QPushButton::clicked, this, &PictureEdit::catchScreen);
    connect(_button_save, &QPushButton::clicked, this, &PictureEdit::savePicture);
    connect(_button_load, &QPushButton::clicked, this, &PictureEdit::loadPicture);
    connect(_button_rotate_left, &QPushButton::clicked, this, &PictureEdit::rotateLeft);
    connect(_button_rotate_right, &QPushButton::clicked, this, &PictureEdit::rotateRight);
    connect(_button_over_view, &QPushButton::clicked, this, &PictureEdit::showOverView);
    connect(colorPicker, &MyCatchScreen::closeDialog, this, &PictureEdit::closeScreen);
    // The size shown, and the size the dialog generates code for, follow the current tab.
    connect(_tab_widget_pictures, &QTabWidget::currentChanged, this, &PictureEdit::currentTabChanged);
    // An area is selected on the picture in front only; queued so that it runs
    // after the dialog has disabled its area widgets.
    connect(colorPicker, &MyCatchScreen::selectArea, this, &PictureEdit::selectAreaRequested,
            Qt::QueuedConnection);
}

PictureEdit::~PictureEdit()
{
    // Removing a tab reports a new current tab, whose handler talks to the
    // dialog: nothing of the tab widget may reach this half-destroyed editor.
    _tab_widget_pictures->disconnect(this);
    // Work on a copy: the members are emptied before the first view dies, so they hold no dangling
    // pointer meanwhile. Each scene goes with its view.
    const QList<MyGraphicsView *> open = views;
    views.clear();
    files.clear();
    qDeleteAll(open);
    delete waitState;
    waitState = nullptr;
    // As a child it would otherwise be deleted by the base class, when the members of this editor
    // are already gone.
    delete colorPicker;
    colorPicker = nullptr;
    delete pictureMenu;
    pictureMenu = nullptr;
}

void PictureEdit::setupUi()
{
    setObjectName(QStringLiteral("PictureEdit"));
    resize(1059, 622);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    // Replaces the margins just set: the tabs reach the right edge.
    gridLayout->setContentsMargins(11, 11, 0, 11);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    _button_over_view = addButton(this, verticalLayout, "_button_over_view");
    _button_catch = addButton(this, verticalLayout, "_button_catch");
    _button_save = addButton(this, verticalLayout, "_button_save");
    _button_load = addButton(this, verticalLayout, "_button_load");
    _button_rotate_left = addButton(this, verticalLayout, "_button_rotate_left");
    _button_rotate_right = addButton(this, verticalLayout, "_button_rotate_right");
    _button_zoom_in = addButton(this, verticalLayout, "_button_zoom_in");
    _button_zoom_out = addButton(this, verticalLayout, "_button_zoom_out");
    _button_recover_scale = addButton(this, verticalLayout, "_button_recover_scale");
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout_2 = new QGridLayout(groupBox);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(11, 11, 11, 11);
    _radio_down = new QRadioButton(groupBox);
    _radio_down->setObjectName(QStringLiteral("_radio_down"));
    // Starts with the choice that leaves a screenshot unturned. The three buttons exclude each
    // other because they share a parent; getCatchScreen reads them.
    _radio_down->setChecked(true);
    gridLayout_2->addWidget(_radio_down, 0, 0);
    _radio_right = new QRadioButton(groupBox);
    _radio_right->setObjectName(QStringLiteral("_radio_right"));
    gridLayout_2->addWidget(_radio_right, 1, 0);
    _radio_left = new QRadioButton(groupBox);
    _radio_left->setObjectName(QStringLiteral("_radio_left"));
    gridLayout_2->addWidget(_radio_left, 2, 0);
    verticalLayout->addWidget(groupBox);
    // Takes up the spare height, which keeps the buttons at the top and the size label at the
    // bottom.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    _label_size = new QLabel(this);
    _label_size->setObjectName(QStringLiteral("_label_size"));
    _label_size->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(_label_size);
    gridLayout->addLayout(verticalLayout, 0, 0);
    _tab_widget_pictures = new QTabWidget(this);
    _tab_widget_pictures->setObjectName(QStringLiteral("_tab_widget_pictures"));
    gridLayout->addWidget(_tab_widget_pictures, 0, 1);
    retranslateUi();
    // Connects the three zoom buttons to their slots by name, on_, object name, _clicked. Renaming
    // a button or slot breaks the link without a build error. It must run after the buttons exist.
    QMetaObject::connectSlotsByName(this);
}

void PictureEdit::retranslateUi()
{
    setWindowTitle(tr("PictureEdit"));
    _button_over_view->setText(tr("scale"));
    _button_catch->setText(tr("catch"));
    _button_save->setText(tr("save"));
    _button_load->setText(tr("load"));
    _button_rotate_left->setText(tr("rotate left"));
    _button_rotate_right->setText(tr("rotate right"));
    _button_zoom_in->setText(tr("Zoom in"));
    _button_zoom_out->setText(tr("Zoom out"));
    _button_recover_scale->setText(tr("1:1"));
    groupBox->setTitle(tr("direction"));
    _radio_down->setText(tr("home down"));
    _radio_right->setText(tr("home right"));
    _radio_left->setText(tr("home left"));
    _label_size->setText(tr("TextLabel"));
}

// Null when no tab is open, as the cast passes a null widget through. Callers must test it.
MyGraphicsView *PictureEdit::currentView() const
{
    return qobject_cast<MyGraphicsView *>(_tab_widget_pictures->currentWidget());
}

void PictureEdit::showCurrentSize()
{
    MyGraphicsView *view = currentView();
    if (!view) {
        _label_size->setText(QString());
        // -1 is also the dialog's starting value, so with no tab it is back to having no picture.
        colorPicker->setPictureSize(-1, -1);
        return;
    }
    // Asked from the view and not from the file, so a turned 1080x1920 picture counts as
    // 1920x1080.
    const QSize size = view->pictureSize();
    _label_size->setText(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    colorPicker->setPictureSize(size.width(), size.height());
}

// ---- opening pictures ----

void PictureEdit::addPicture(const QString &picture, int direction)
{
    // An unknown type is dropped without a message. The later failures are told to the user, and
    // up to the new view nothing in the editor has changed.
    const QByteArray format = formatForSuffix(picture);
    if (picture.isEmpty() || format.isEmpty())
        return;
    const QFileInfo info(picture);
    for (int i = 0; i < files.size(); ++i) {
        // Compares the files, not the spelling of their paths. A picture already open is only
        // brought to the front: it is neither read again nor turned.
        if (QFileInfo(files.at(i)) == info) {
            _tab_widget_pictures->setCurrentIndex(i);
            return;
        }
    }

    // The header tells the size before anything is decoded: a picture too
    // large to hold is refused instead of exhausting memory.
    QImageReader reader(picture, format);
    const QSize announced = reader.size();
    // A header that gives no size passes this test and leaves the decision to the decoder. The
    // product is taken in 64 bits, since 50000 x 50000 is 2.5 billion and overflows a 32-bit int.
    if (announced.isValid() && (announced.width() > maxPictureSide || announced.height() > maxPictureSide ||
                                qint64(announced.width()) * announced.height() > maxPicturePixels)) {
        qDebug().noquote() << QStringLiteral("%1: %2x%3 pixels is too large")
                                  .arg(picture)
                                  .arg(announced.width())
                                  .arg(announced.height());
        // If both limits are broken, the side limit is the one reported.
        const bool tooWide = announced.width() > maxPictureSide || announced.height() > maxPictureSide;
        // The million in the second text is counted as 1024 * 1024 pixels.
        const QString reason =
            tooWide
                ? tr("the picture is wider or higher than %1 pixels").arg(maxPictureSide)
                : tr("the picture is larger than %1 million pixels").arg(maxPicturePixels / (1024 * 1024));
        MyMessageBox::showMessage(this, tr("open picture"),
                                  tr("open file failed!") + QLatin1Char('\n') + reason, MyMessageBox::Ok);
        return;
    }
    const QImage image = reader.read();
    const QPixmap pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // Covers both a failed decode and a failed conversion to a pixmap.
    if (pixmap.isNull()) {
        MyMessageBox::showMessage(this, tr("open picture"), tr("open file failed!"), MyMessageBox::Ok);
        return;
    }

    MyGraphicsView *view = new MyGraphicsView(_tab_widget_pictures);
    MyGraphicsScene *scene = new MyGraphicsScene();
    // The scene goes with its view when the tab closes.
    scene->setParent(view);
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    view->setScene(scene);
    // The scene owns the pixmap item; the view only keeps a pointer to it.
    view->setPixmapItem(scene->addPixmap(pixmap));
    // A picture smaller than the view sits in the corner instead of the middle.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Right presses are handled by the view's own menu in mousePressEvent.
    view->setContextMenuPolicy(Qt::CustomContextMenu);

    // Both lists are filled before addTab: the first tab becomes current inside that call, and
    // currentTabChanged then walks views.
    views.append(view);
    files.append(picture);
    _tab_widget_pictures->addTab(view, info.fileName());
    _tab_widget_pictures->setCurrentWidget(view);
    _label_size->setText(QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height()));

    // 1 turns left, 2 turns right, anything else leaves the picture as it is. The turn acts on the
    // current tab, so the new view has to be in front by now.
    if (direction == 1)
        rotateLeft();
    else if (direction == 2)
        rotateRight();
    // Read after the turn, so the formats offered fit the picture as it is shown.
    const QSize shown = view->pictureSize();
    colorPicker->fillFormatBox(shown.width(), shown.height());

    // These links end by themselves when the view is deleted with its tab.
    connect(view, &MyGraphicsView::moveMouse, colorPicker, &MyCatchScreen::setPicture);
    connect(view, &MyGraphicsView::selectPoint, colorPicker, &MyCatchScreen::updatePoint);
    connect(view, &MyGraphicsView::copyShortcut, colorPicker, &MyCatchScreen::copyShortcut);
    connect(view, &MyGraphicsView::sendSelectRect, colorPicker, &MyCatchScreen::getSelectArea);
    connect(view, &MyGraphicsView::moveOnPicture, colorPicker, &MyCatchScreen::setNoFocus);
    connect(view, &MyGraphicsView::dragPicture, this, [this](const QString &file) { addPicture(file); });
}

// Falls back in order: the last folder used if it still exists, the user's pictures folder, the
// home folder.
QString PictureEdit::startFolder() const
{
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void PictureEdit::loadPicture()
{
    const QString file =
        FileChooser::openFile(this, tr("open picture"), startFolder(), tr("pictures (*.png *.bmp *.jpg)"));
    if (file.isEmpty())
        return;
    // Remembered before the file is opened, so the folder is kept even if the picture cannot be
    // read.
    lastFolder = QFileInfo(file).absolutePath();
    addPicture(file, 0);
}

void PictureEdit::savePicture()
{
    MyGraphicsView *view = currentView();
    if (files.isEmpty() || !view || !view->pixmapItem())
        return;
    // The tab title is the file name, which makes it the name suggested.
    const QString title = _tab_widget_pictures->tabText(_tab_widget_pictures->currentIndex());
    const QString name =
        FileChooser::saveFile(this, tr("save picture"), startFolder() + QLatin1Char('/') + title,
                              tr("pictures (*.png *.bmp *.jpg)"));
    if (name.isEmpty())
        return;
    lastFolder = QFileInfo(name).absolutePath();
    // Written aside and renamed, so a failed save never leaves half a file
    // over an existing one; and a failure is said, not passed over.
    const QByteArray format = QFileInfo(name).suffix().toLatin1();
    // The whole pixmap with its turns, not the zoomed part on the screen.
    const QPixmap picture = view->pixmapItem()->pixmap();
    // An empty result of saveFileWith is the success case, hence the isEmpty at the end.
    const bool saved = !format.isEmpty() && saveFileWith(name, [&](QIODevice &out) {
                                                return picture.save(&out, format.constData());
                                            }).isEmpty();
    if (!saved) {
        qDebug().noquote() << QStringLiteral("saving %1 failed").arg(name);
        MyMessageBox::showMessage(this, tr("save picture"), tr("save picture(%1) failed").arg(name),
                                  MyMessageBox::Ok);
    }
}

// ---- screenshots ----

void PictureEdit::catchScreen()
{
    if (m_socket && m_socket->isConnected()) {
        const QRect g = geometry();
        waitState->move((g.left() + g.right()) / 2 - 50, (g.top() + g.bottom()) / 2 - 50);
        // Shown before the request goes out, so that even an immediate answer finds a wait to end.
        waitState->start();
        m_socket->requestScreen();
        return;
    }
    MyMessageBox::showMessage(this, tr("catch"), tr("please connect device first"), MyMessageBox::Ok);
}

void PictureEdit::getCatchScreen(const QString &file_name)
{
    // The wait ends first: the notices below must not sit under it.
    waitState->stop();
    if (!file_name.isEmpty()) {
        // Home right gives 1, a turn to the left; home left gives 2, a turn to the right; home
        // down gives 0. The choice is read when the picture arrives, not when it was asked for.
        const int direction = _radio_right->isChecked() ? 1 : (_radio_left->isChecked() ? 2 : 0);
        addPicture(file_name, direction);
    } else {
        MyMessageBox::showMessage(this, tr("catch"), tr("catch screen failed"), MyMessageBox::Ok);
    }
}

void PictureEdit::linkStateChanged(bool connected)
{
    // A screenshot asked for on a link that went down will never come.
    if (connected || !waitState->isVisible())
        return;
    // Hiding the wait also clears the mark of a pending request, so a further report of the lost
    // link stays silent.
    waitState->stop();
    MyMessageBox::showMessage(this, tr("catch"), tr("catch screen failed"), MyMessageBox::Ok);
}

// ---- the current picture ----

void PictureEdit::rotateLeft()
{
    MyGraphicsView *view = currentView();
    if (files.isEmpty() || !view)
        return;
    // Negative is counter-clockwise, as y points down. The pixmap itself is replaced, so saving
    // writes the turned picture.
    view->rotatePicture(-90);
    showCurrentSize();
}

void PictureEdit::rotateRight()
{
    MyGraphicsView *view = currentView();
    if (files.isEmpty() || !view)
        return;
    // Undoes rotateLeft exactly, since quarter turns lose no pixels.
    view->rotatePicture(90);
    showCurrentSize();
}

void PictureEdit::on__button_zoom_in_clicked()
{
    if (MyGraphicsView *view = files.isEmpty() ? nullptr : currentView())
        view->zoomIn();
}

void PictureEdit::on__button_zoom_out_clicked()
{
    if (MyGraphicsView *view = files.isEmpty() ? nullptr : currentView())
        view->zoomOut();
}

void PictureEdit::on__button_recover_scale_clicked()
{
    if (MyGraphicsView *view = files.isEmpty() ? nullptr : currentView())
        view->recoverScale();
}

void PictureEdit::placeOnScreen(QScreen *screen)
{
    if (!screen)
        return;
    // setGeometry places the area inside the frame, so room for the title bar is kept above. With
    // a bar of 30 on a free area of 1920x1080, the top margin is 38 and 1912x1038 remains.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QRect available = screen->availableGeometry().adjusted(4, titleBar, -4, -4);
    setGeometry(WindowGeometry::fitAndCentre(size(), available));
}

void PictureEdit::forwardKeyPress(QKeyEvent *event)
{
    // A direct call, allowed because this class is a friend of the view. The event does not climb
    // to the parents from there, so Escape passed this way does not close the editor.
    if (MyGraphicsView *view = currentView())
        view->keyPressEvent(event);
}

// ---- tabs ----

void PictureEdit::closeTab(int index)
{
    if (index < 0 || index >= _tab_widget_pictures->count())
        return;
    // Fetched first, because removeTab neither deletes the page nor leaves it reachable by index.
    QWidget *page = _tab_widget_pictures->widget(index);
    // This can report a new current tab at once, while views still holds the page.
    // currentTabChanged may then end a selection on it, so the page must stay alive until after
    // this call.
    _tab_widget_pictures->removeTab(index);
    // Both lists lose the same index as the tab bar, or later tabs would be matched with the wrong
    // file.
    if (index < files.size())
        files.removeAt(index);
    if (index < views.size())
        views.removeAt(index);
    delete page;
    // An area selection armed on the closed views can no longer end.
    if (views.isEmpty())
        colorPicker->getSelectArea(QRect());
}

void PictureEdit::selectAreaRequested()
{
    // The request arrives queued, so the last tab may have been closed since it was sent.
    MyGraphicsView *view = currentView();
    if (!view) {
        // Nothing would ever end the selection.
        colorPicker->getSelectArea(QRect());
        return;
    }
    view->startSelectArea();
}

void PictureEdit::currentTabChanged()
{
    // A selection armed on a picture that is no longer in front is given up,
    // so that clicks on another picture never overwrite the area unasked.
    MyGraphicsView *current = currentView();
    // The view in front is left alone, even with an area armed. A null current view, after the
    // last tab is gone, ends the selection on whatever is still listed.
    for (MyGraphicsView *view : qAsConst(views)) {
        if (view != current && view->isSelectingArea())
            view->finishSelection(QRect());
    }
    showCurrentSize();
}

void PictureEdit::showPicTitleMenu(const QPoint &pos)
{
    // The click is kept in tab bar coordinates, as tabAt needs them; only exec wants screen
    // coordinates. managePictureMenuView reads the values back while the menu is open.
    pictureMenu->setProperty("POS_X", pos.x());
    pictureMenu->setProperty("POS_Y", pos.y());
    pictureMenu->exec(_tab_widget_pictures->tabBar()->mapToGlobal(pos));
}

void PictureEdit::managePictureMenuView(QAction *action)
{
    if (!action)
        return;
    const QPoint at(int(pictureMenu->property("POS_X").toDouble()),
                    int(pictureMenu->property("POS_Y").toDouble()));
    const int index = _tab_widget_pictures->tabBar()->tabAt(at);
    // tabAt gives -1 when the click was beside the tabs.
    if (index < 0 || index >= files.size())
        return;
    // A copy, because closing tabs removes entries from files.
    const QString path = files.at(index);
    switch (action->data().toInt()) {
    case 1:
        closeTab(index);
        break;
    case 2:
        // From the back, so that closing a tab does not shift those still to be visited: with
        // three tabs and the middle one kept, 2 goes first and then 0. Comparing paths singles out
        // one tab because addPicture does not open a file twice.
        for (int i = _tab_widget_pictures->count() - 1; i >= 0; --i) {
            if (files.value(i) != path)
                closeTab(i);
        }
        break;
    case 3:
        // Backwards for the same reason; counting up would skip every second tab.
        for (int i = _tab_widget_pictures->count() - 1; i >= 0; --i)
            closeTab(i);
        break;
    case 4:
        // A local-file URL built from the path, not by prefixing "file:///" to
        // an absolute path that already starts with "/".
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        break;
    default:
        break;
    }
}

// ---- the colour-picking dialog ----

void PictureEdit::showOverView()
{
    // The button works as a toggle.
    if (colorPicker->isVisible()) {
        colorPicker->hide();
        return;
    }
    MyGraphicsView *view = currentView();
    // The dialog opens without a picture too; -1 stands for no size.
    const QSize size = view ? view->pictureSize() : QSize(-1, -1);
    colorPicker->fillFormatBox(size.width(), size.height());
    // Stands in only if there is no primary screen.
    QSize available(colorPicker->width(), colorPicker->height());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry().size();
    // Comes after the format box is filled and before the size is read, as the contents decide how
    // large the dialog is.
    colorPicker->adjustSize();
    const QSize dialog = colorPicker->frameGeometry().size().expandedTo(colorPicker->size());
    // The place is kept relative to the editor, so the dialog follows it: with an offset of
    // (900,20) and the editor now at (300,80), (1200,100) is asked for before clamping.
    if (pickerOffset.y() != noOffset)
        colorPicker->move(PictureGeometry::clampToScreen(pos() + pickerOffset, dialog, available));
    else
        // The first time beside the editor, not over the picture.
        colorPicker->move(PictureGeometry::besideWindow(frameGeometry(), dialog, available));
    colorPicker->show();
}

void PictureEdit::closeScreen()
{
    // A dialog never shown has no place of its own to keep: the editor
    // closed first would otherwise record the screen's corner.
    if (!colorPicker->isVisible())
        return;
    // The dialog at (1000,100) and the editor at (100,80) give (900,20).
    pickerOffset = colorPicker->pos() - pos();
}

// ---- window events ----

void PictureEdit::closeEvent(QCloseEvent *event)
{
    // Both are windows of their own and are put away with the editor. With the wait hidden, a link
    // lost later brings up no message from a closed editor.
    waitState->stop();
    colorPicker->hide();
    QWidget::closeEvent(event);
}

void PictureEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the editor as a dialog's would; a view that is selecting an
    // area takes it first to give up the selection.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Serves the parts of the editor around the views, which take drags themselves.
    if (DroppedFiles::offersFiles(event->mimeData()))
        event->acceptProposedAction();
}

void PictureEdit::dropEvent(QDropEvent *event)
{
    // Empty when the drop holds no local file, and then nothing is opened. A dropped picture is
    // not turned, whatever direction is chosen.
    const QString path = DroppedFiles::firstLocalFile(event->mimeData());
    if (!path.isEmpty())
        addPicture(path, 0);
}
