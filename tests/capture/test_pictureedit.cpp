// The picture editor on real widgets: pictures in tabs, picks by menu and
// digit keys, area selection, rotation, closing tabs and the editor itself.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#include "capture/mycatchscreen.h"
#include "capture/mygraphicsview.h"
#include "capture/pictureedit.h"
#include "capture/picturegeometry.h"
#include "widgets/filechooser.h"
#include "widgets/mymessagebox.h"

namespace
{

// A picture whose pixel (x, y) has the colour (x, y, 7).
QString writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, 7));
    return image.save(path) ? path : QString();
}

QAction *menuAction(QMenu *menu, int data)
{
    for (QAction *action : menu->actions())
        if (action->data().toInt() == data)
            return action;
    return nullptr;
}

} // namespace

class TestPictureEdit : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QStringList messages;
    QString first, second, third;

    std::unique_ptr<PictureEdit> editorWith(const QStringList &pictures)
    {
        std::unique_ptr<PictureEdit> edit(new PictureEdit(nullptr));
        edit->resize(700, 500);
        edit->show();
        for (const QString &picture : pictures)
            edit->addPicture(picture);
        return edit;
    }

    static MyGraphicsView *view(PictureEdit *edit, int index) { return edit->pictureViews().value(index); }

    // Moves the pointer to picture pixel (x, y) of a view at 1:1.
    static void pointAt(MyGraphicsView *v, int x, int y)
    {
        QTest::mouseMove(v->viewport(), v->mapFromScene(QPointF(x, y)));
    }

    // Chooses a menu entry the way the user does, while the menu runs.
    static void chooseFromPopup(int data)
    {
        QTimer::singleShot(0, [data] {
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menu->setActiveAction(menuAction(menu, data));
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        first = writePicture(dir.filePath("first.png"), 60, 40);
        second = writePicture(dir.filePath("second.png"), 30, 20);
        third = writePicture(dir.filePath("third.bmp"), 16, 16);
        QVERIFY(!first.isEmpty() && !second.isEmpty() && !third.isEmpty());
    }

    void init()
    {
        messages.clear();
        MyMessageBox::setResponder([this](QWidget *, const QString &, const QString &text, int, int) {
            messages << text;
            return 0x400;
        });
    }

    void cleanup()
    {
        MyMessageBox::setResponder(nullptr);
        FileChooser::setOverride(nullptr);
    }

    void loadPictures()
    {
        auto edit = editorWith({});
        FileChooser::setOverride([this](const FileChooser::Request &) { return QStringList{first}; });
        edit->_button_load->click();
        FileChooser::setOverride([this](const FileChooser::Request &) { return QStringList{second}; });
        edit->_button_load->click();
        QCOMPARE(edit->_tab_widget_pictures->count(), 2);
        QCOMPARE(edit->pictureFiles(), (QStringList{first, second}));
        QCOMPARE(edit->_tab_widget_pictures->tabText(1), QStringLiteral("second.png"));
        QCOMPARE(edit->_label_size->text(), QStringLiteral("30x20"));
        // The same file again only brings its tab to the front.
        edit->addPicture(dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/first.png");
        QCOMPARE(edit->_tab_widget_pictures->count(), 2);
        QCOMPARE(edit->_tab_widget_pictures->currentIndex(), 0);
        QCOMPARE(edit->_label_size->text(), QStringLiteral("60x40"));
        QVERIFY(messages.isEmpty());
    }

    void openAndSaveDialogs()
    {
        // The dialogs say what they do and start in the user's pictures, then where the user went last,
        // never in the folder the studio was started from.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        QVERIFY(QDir().mkpath(home.path() + "/Pictures"));
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(pictures, home.path() + "/Pictures");

        QList<FileChooser::Request> requests;
        QStringList answer{first};
        FileChooser::setOverride([&](const FileChooser::Request &request) {
            requests << request;
            return answer;
        });
        auto edit = editorWith({});
        edit->_button_load->click();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(int(requests[0].kind), int(FileChooser::OpenFile));
        QCOMPARE(requests[0].caption, QStringLiteral("open picture"));
        QCOMPARE(requests[0].start, pictures);

        const QString saved = home.path() + "/Pictures/copy.png";
        answer = QStringList{saved};
        edit->_button_save->click();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(int(requests[1].kind), int(FileChooser::SaveFile));
        QCOMPARE(requests[1].caption, QStringLiteral("save picture"));
        QCOMPARE(requests[1].start, dir.path() + "/first.png");
        QVERIFY(QFileInfo(saved).size() > 0);

        answer.clear();
        edit->_button_load->click();
        QCOMPARE(requests[2].start, pictures);
        // A last folder that is gone: the pictures again, or the home without them.
        QVERIFY(QDir(pictures).removeRecursively());
        edit->_button_save->click();
        QCOMPARE(requests[3].start, home.path() + "/first.png");
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY(messages.isEmpty());
    }

    void pickPointsByMenuAndDigits()
    {
        auto edit = editorWith({first});
        MyCatchScreen *picker = edit->catchScreenDialog();
        MyGraphicsView *v = view(edit.get(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));

        // Digit key: the pixel under the pointer goes to that row.
        pointAt(v, 12, 3);
        QTest::keyClick(v, Qt::Key_5);
        QCOMPARE(picker->lineCoord[5]->text(), QStringLiteral("12,3,0x0c0307"));
        QVERIFY(picker->checkRow[5]->isChecked());

        // Context menu entry "0".
        chooseFromPopup(0);
        QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, v->mapFromScene(QPointF(20, 9)));
        QCOMPARE(picker->lineCoord[0]->text(), QStringLiteral("20,9,0x140907"));
        QVERIFY(picker->checkRow[0]->isChecked());
        QVERIFY(picker->lineCoord[1]->text().isEmpty());
    }

    // A pick key stores the pixel under the pointer, and nothing when the
    // pointer is not over the picture: neither (0,0) nor the last point it was on.
    void pickKeyOffThePicture_data()
    {
        QTest::addColumn<bool>("visitFirst");
        QTest::addColumn<bool>("onButton");
        QTest::newRow("canvas, never on the picture") << false << false;
        QTest::newRow("canvas, after the picture") << true << false;
        QTest::newRow("button, after the picture") << true << true;
    }

    void pickKeyOffThePicture()
    {
        QFETCH(bool, visitFirst);
        QFETCH(bool, onButton);
        auto edit = editorWith({first});
        MyCatchScreen *picker = edit->catchScreenDialog();
        MyGraphicsView *v = view(edit.get(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        if (visitFirst)
            pointAt(v, 12, 3);
        if (onButton)
            QTest::mouseMove(edit->_button_rotate_left);
        else
            QTest::mouseMove(v->viewport(), v->mapFromScene(QPointF(75, 20)));
        const QPoint local = v->viewport()->mapFromGlobal(QCursor::pos());
        QVERIFY(!QRectF(0, 0, 60, 40).contains(v->mapToScene(local)));
        QTest::keyClick(v, Qt::Key_5);
        QVERIFY2(picker->lineCoord[5]->text().isEmpty(), qPrintable(picker->lineCoord[5]->text()));
        QVERIFY(!picker->checkRow[5]->isChecked());
        // Back on the picture the same key picks.
        pointAt(v, 7, 9);
        QTest::keyClick(v, Qt::Key_5);
        QCOMPARE(picker->lineCoord[5]->text(), QStringLiteral("7,9,0x070907"));
    }

    // The right-click road stores only points on the picture: off it no menu,
    // nothing stored, whatever was picked before stays.
    void pickMenuOffThePicture_data()
    {
        QTest::addColumn<QPointF>("where");
        QTest::newRow("canvas right of the picture") << QPointF(75, 20);
        QTest::newRow("canvas below the picture") << QPointF(20, 55);
        QTest::newRow("just past the last column") << QPointF(60.5, 10);
    }

    void pickMenuOffThePicture()
    {
        QFETCH(QPointF, where);
        auto edit = editorWith({first});
        MyCatchScreen *picker = edit->catchScreenDialog();
        MyGraphicsView *v = view(edit.get(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        const QPoint local = v->mapFromScene(where);
        QVERIFY(v->viewport()->rect().contains(local));
        QVERIFY(!QRectF(0, 0, 60, 40).contains(v->mapToScene(local)));
        chooseFromPopup(0);
        QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, local);
        QCoreApplication::processEvents();
        for (int row = 0; row < 10; ++row) {
            QVERIFY2(picker->lineCoord[row]->text().isEmpty(), qPrintable(picker->lineCoord[row]->text()));
            QVERIFY(!picker->checkRow[row]->isChecked());
        }
        // On the picture the same road picks.
        chooseFromPopup(0);
        QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, v->mapFromScene(QPointF(20, 9)));
        QCOMPARE(picker->lineCoord[0]->text(), QStringLiteral("20,9,0x140907"));
    }

    // The pick dialog opens beside the picture also when the editor was
    // closed once before the dialog was ever shown.
    void pickerFirstPlaceAfterEditorClosed()
    {
        auto edit = editorWith({first});
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        edit->resize(300, 300);
        edit->move(0, 0);
        const QPoint unplaced = edit->recordedPickerOffset();
        edit->close();
        // Never shown, the dialog has no place of its own to remember.
        QCOMPARE(edit->recordedPickerOffset(), unplaced);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        MyCatchScreen *picker = edit->catchScreenDialog();
        QCoreApplication::processEvents();
        const QRect editor = edit->frameGeometry();
        edit->showOverView();
        QVERIFY(picker->isVisible());
        QCoreApplication::processEvents();
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(picker->pos(),
                 PictureGeometry::besideWindow(editor, picker->frameGeometry().size(), available));
    }

    // The area button arms the picture in front only; a picture that leaves
    // the front gives its selection up instead of taking later clicks.
    void selectAreaOnOneOfTwoTabs()
    {
        auto edit = editorWith({first, second});
        MyCatchScreen *picker = edit->catchScreenDialog();
        MyGraphicsView *front = view(edit.get(), 1);
        MyGraphicsView *behind = view(edit.get(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));

        picker->_button_select_area->click();
        QCoreApplication::processEvents();
        QVERIFY(front->isSelectingArea());
        QVERIFY(!behind->isSelectingArea());
        QVERIFY(!picker->_button_select_area->isEnabled());
        QTest::mouseClick(front->viewport(), Qt::LeftButton, Qt::NoModifier,
                          front->mapFromScene(QPointF(2, 3)));
        QTest::mouseClick(front->viewport(), Qt::LeftButton, Qt::NoModifier,
                          front->mapFromScene(QPointF(12, 9)));
        QCOMPARE(picker->_line_area->text(), QStringLiteral("2,3,12,9"));
        QCOMPARE(picker->_line_width->text(), QStringLiteral("10"));
        QCOMPARE(picker->_line_height->text(), QStringLiteral("6"));
        QVERIFY(picker->_button_select_area->isEnabled());

        // Armed, then the other tab comes to the front: nothing is armed and
        // clicks there leave the area alone.
        picker->_button_select_area->click();
        QCoreApplication::processEvents();
        edit->_tab_widget_pictures->setCurrentIndex(0);
        QVERIFY(!front->isSelectingArea());
        QVERIFY(!behind->isSelectingArea());
        QVERIFY(picker->_button_select_area->isEnabled());
        QTest::mouseClick(behind->viewport(), Qt::LeftButton, Qt::NoModifier,
                          behind->mapFromScene(QPointF(1, 1)));
        QTest::mouseClick(behind->viewport(), Qt::LeftButton, Qt::NoModifier,
                          behind->mapFromScene(QPointF(5, 5)));
        QCOMPARE(picker->_line_area->text(), QStringLiteral("2,3,12,9"));
    }

    // Escape during a selection gives the selection up, and the dialog stays.
    void escapeEndsSelectionNotDialog()
    {
        auto edit = editorWith({first});
        MyCatchScreen *picker = edit->catchScreenDialog();
        edit->showOverView();
        QVERIFY(picker->isVisible());
        picker->_button_select_area->click();
        QCoreApplication::processEvents();
        QVERIFY(view(edit.get(), 0)->isSelectingArea());
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!view(edit.get(), 0)->isSelectingArea());
        QVERIFY(picker->_button_select_area->isEnabled());
        QVERIFY(picker->isVisible());
        // Escape with nothing to give up still closes it, as a dialog does.
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
    }

    // Escape closes the editor, from a picture or from its buttons; while a
    // picture is selecting an area it only gives the selection up.
    void escapeClosesEditor()
    {
        auto edit = editorWith({first});
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        MyGraphicsView *v = view(edit.get(), 0);
        pointAt(v, 5, 5);
        QTest::keyClick(v, Qt::Key_A);
        QVERIFY(v->isSelectingArea());
        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(!v->isSelectingArea());
        QVERIFY(edit->isVisible());

        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(!edit->isVisible());
        // Closed, not ended: shown again it still holds its pictures.
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        QCOMPARE(edit->pictureFiles(), QStringList{first});
        QTest::keyClick(edit->_button_rotate_left, Qt::Key_Escape);
        QVERIFY(!edit->isVisible());
    }

    // Control held while another widget had the keyboard still zooms.
    void controlWheelZoomsWithoutClick()
    {
        auto edit = editorWith({first});
        MyGraphicsView *v = view(edit.get(), 0);
        const QPointF at(10, 10);
        QWheelEvent zoom(at, v->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &zoom);
        QCOMPARE(v->currentScale(), 1.25);
        QWheelEvent plain(at, v->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &plain);
        QCOMPARE(v->currentScale(), 1.25);
    }

    void rotate()
    {
        auto edit = editorWith({second});
        MyGraphicsView *v = view(edit.get(), 0);
        edit->_button_rotate_left->click();
        QCOMPARE(edit->_label_size->text(), QStringLiteral("20x30"));
        QCOMPARE(v->pictureSize(), QSize(20, 30));
        QCOMPARE(edit->catchScreenDialog()->currentPictureWidth(), 20);
        // Rotated left, the top-right pixel (29, 0) is now the top-left one.
        QCOMPARE(v->pictureImage().pixel(0, 0), qRgb(29, 0, 7));
        edit->_button_rotate_right->click();
        edit->_button_rotate_right->click();
        QCOMPARE(edit->_label_size->text(), QStringLiteral("20x30"));
        QCOMPARE(v->pictureImage().pixel(0, 0), qRgb(0, 19, 7));

        // A screenshot with "home right" arrives rotated left.
        edit->_radio_right->setChecked(true);
        edit->getCatchScreen(first);
        QCOMPARE(edit->_label_size->text(), QStringLiteral("40x60"));
    }

    void closeTabs_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("close current picture") << 1 << QStringList{"first.png", "third.bmp"};
        QTest::newRow("close other picture") << 2 << QStringList{"second.png"};
        QTest::newRow("close all picture") << 3 << QStringList{};
    }

    void closeTabs()
    {
        QFETCH(int, action);
        QFETCH(QStringList, left);
        auto edit = editorWith({first, second, third});
        QTabBar *bar = edit->_tab_widget_pictures->tabBar();
        // The tab menu on the second tab, as a right click there opens it.
        chooseFromPopup(action);
        edit->showPicTitleMenu(bar->tabRect(1).center());
        QStringList titles;
        for (int i = 0; i < edit->_tab_widget_pictures->count(); ++i)
            titles << edit->_tab_widget_pictures->tabText(i);
        QCOMPARE(titles, left);
        QCOMPARE(edit->pictureFiles().size(), left.size());
        QCOMPARE(edit->pictureViews().size(), left.size());
        if (left.isEmpty())
            QVERIFY(edit->_label_size->text().isEmpty());
    }

    // Deleting the editor with pictures open, as the studio does when it
    // closes or restarts, ends cleanly.
    void deleteWithPicturesOpen_data()
    {
        QTest::addColumn<bool>("pickerShown");
        QTest::newRow("dialog hidden") << false;
        QTest::newRow("dialog shown") << true;
    }

    void deleteWithPicturesOpen()
    {
        QFETCH(bool, pickerShown);
        auto edit = editorWith({first, second, third});
        if (pickerShown)
            edit->showOverView();
        QPointer<MyCatchScreen> picker = edit->catchScreenDialog();
        QPointer<MyGraphicsView> v = view(edit.get(), 1);
        edit.reset();
        QVERIFY(picker.isNull());
        QVERIFY(v.isNull());
    }

    void oversizedPictureSaysWhy_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too wide") << QSize(40000, 2) << "the picture is wider or higher than 32767 pixels";
        QTest::newRow("too many pixels")
            << QSize(9000, 9000) << "the picture is larger than 64 million pixels";
    }

    void oversizedPictureSaysWhy()
    {
        QFETCH(QSize, size);
        QFETCH(QString, reason);
        const QString path = dir.filePath(QStringLiteral("big%1.png").arg(size.width()));
        QImage image(size, QImage::Format_Mono);
        image.fill(0);
        QVERIFY(image.save(path));
        auto edit = editorWith({path});
        QCOMPARE(edit->_tab_widget_pictures->count(), 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).endsWith(reason), qPrintable(messages.at(0)));
    }

    // The dialog first appears beside the editor, and its texts fit.
    void pickerPlacedBesideAndTextsFit()
    {
        auto edit = editorWith({first});
        edit->resize(300, 300);
        edit->move(0, 0);
        MyCatchScreen *picker = edit->catchScreenDialog();
        edit->showOverView();
        QVERIFY(picker->isVisible());
        QCoreApplication::processEvents();
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(picker->pos(), PictureGeometry::besideWindow(edit->frameGeometry(),
                                                              picker->frameGeometry().size(), available));

        for (QLabel *label : {picker->_label_coordinate, picker->_label_width, picker->_label_height,
                              picker->_label_similarity, picker->_label_format, picker->_label_rgb_title}) {
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
        }
        picker->updatePoint(QPointF(250, 150), QColor(0x3f, 0x00, 0xc0), 3);
        QLineEdit *field = picker->lineCoord[3];
        QCOMPARE(field->text(), QStringLiteral("250,150,0x3f00c0"));
        QVERIFY(field->width() >= field->fontMetrics().horizontalAdvance(field->text()) + 8);
    }

    // Larger or smaller than the screen, the editor opens on its free area,
    // centred, with room for its title bar above it.
    void placedOnTheScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger than the screen") << QSize(5000, 4000);
        QTest::newRow("small") << QSize(200, 120);
        // Fits the screen but not below a title bar.
        QTest::newRow("as large as the screen")
            << QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(8, 8);
    }
    void placedOnTheScreen()
    {
        QFETCH(QSize, size);
        PictureEdit edit(nullptr);
        edit.resize(size);
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        edit.placeOnScreen(screen);
        const QRect available = screen->availableGeometry();
        const QRect placed = edit.geometry();
        QVERIFY2(available.contains(placed), qPrintable(QString("%1,%2 %3x%4")
                                                            .arg(placed.x())
                                                            .arg(placed.y())
                                                            .arg(placed.width())
                                                            .arg(placed.height())));
        QVERIFY(placed.top() - available.top() >= edit.style()->pixelMetric(QStyle::PM_TitleBarHeight));
        QVERIFY(qAbs(placed.center().x() - available.center().x()) <= 1);
        if (size.width() < available.width() / 2)
            QVERIFY(qAbs(placed.width() - size.width()) <= 1);

        // Without a screen it stays where it is.
        edit.placeOnScreen(nullptr);
        QCOMPARE(edit.geometry(), placed);
    }
};

QTEST_MAIN(TestPictureEdit)
#include "test_pictureedit.moc"
