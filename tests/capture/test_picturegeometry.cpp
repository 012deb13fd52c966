// Coordinate and pixel arithmetic of the picture views.
#include <QtTest>

#include "capture/picturegeometry.h"

using namespace PictureGeometry;

// Checks coordinate, colour and cropping functions against fixed expected values. A slot ending in
// _data fills a table, and Qt Test then runs the slot of the same name once per row, so the names
// and types given to QFETCH must match the columns added there. Slots without a table run once.
// The slots share no state, so they can run alone or in another order.
class TestPictureGeometry : public QObject
{
    Q_OBJECT

private slots:
    void scaleOfTransform_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<double>("scale");
        QTest::newRow("identity") << QTransform() << 1.0;
        QTest::newRow("zoomed") << QTransform::fromScale(2.5, 2.5) << 2.5;
        // The scale is a magnitude: mirroring makes the matrix entries -0.8, yet 0.8 is expected.
        QTest::newRow("mirrored") << QTransform::fromScale(-0.8, -0.8) << 0.8;
        // Here m11 is 0 and the factor sits in m12 and m21, so reading the diagonal alone would
        // give 0 instead of 3.
        QTest::newRow("quarter turn") << QTransform(0, 3, -3, 0, 0, 0) << 3.0;
    }
    void scaleOfTransform()
    {
        QFETCH(QTransform, transform);
        QFETCH(double, scale);
        QCOMPARE(viewScale(transform), scale);
    }

    void insideTests_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("press");
        QTest::newRow("origin") << QPointF(0, 0) << true << true;
        QTest::newRow("last pixel") << QPointF(99, 49) << true << true;
        QTest::newRow("inside last pixel") << QPointF(99.5, 49.5) << true << false;
        QTest::newRow("right edge line") << QPointF(100, 10) << true << false;
        QTest::newRow("bottom edge line") << QPointF(10, 50) << true << false;
        QTest::newRow("beyond right") << QPointF(100.01, 10) << false << false;
        QTest::newRow("left of picture") << QPointF(-0.01, 10) << false << false;
        QTest::newRow("above picture") << QPointF(10, -1) << false << false;
    }
    void insideTests()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, move);
        QFETCH(bool, press);
        QCOMPARE(insideForMove(point, QSize(100, 50)), move);
        QCOMPARE(insideForPress(point, QSize(100, 50)), press);
    }

    void keyboardPoints_data()
    {
        QTest::addColumn<QPointF>("mouse");
        QTest::addColumn<QPoint>("expected");
        // Fractions are cut off, not rounded: 12.7 gives 12. Results are also held within 0..99
        // and 0..49.
        QTest::newRow("truncated") << QPointF(12.7, 3.2) << QPoint(12, 3);
        QTest::newRow("left of picture") << QPointF(-5.5, 3.2) << QPoint(0, 3);
        QTest::newRow("above picture") << QPointF(4, -20) << QPoint(4, 0);
        QTest::newRow("right edge line") << QPointF(100, 20) << QPoint(99, 20);
        QTest::newRow("far below") << QPointF(30, 1e6) << QPoint(30, 49);
    }
    void keyboardPoints()
    {
        QFETCH(QPointF, mouse);
        QFETCH(QPoint, expected);
        QCOMPARE(keyboardPoint(mouse, QSize(100, 50)), expected);
    }

    // At scale 1.0 the corner lies one pixel up and left of the point, 10,10 becoming 9,9; at 2.0
    // and 0.8 it stays put.
    void keyCorners()
    {
        QCOMPARE(keyCorner(QPointF(10, 10), 1.0), QPointF(9, 9));
        QCOMPARE(keyCorner(QPointF(10, 10), 2.0), QPointF(10, 10));
        QCOMPARE(keyCorner(QPointF(10, 10), 0.8), QPointF(10, 10));
    }

    void selections_data()
    {
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QRect>("expected");
        // Rounding gives 10,21 and 6,4; sorting each axis then gives left 6, top 4, right 10,
        // bottom 21. Both corners belong to the QRect, so it is 5 wide and 18 high.
        QTest::newRow("clicks rounded and normalised")
            << QPointF(10.4, 20.6) << QPointF(5.5, 4.4) << QRect(QPoint(6, 4), QPoint(10, 21));
        QTest::newRow("keys at 1:1") << QPointF(9, 9) << QPointF(19, 29) << QRect(QPoint(9, 9), QPoint(19, 29));
        // Unsorted, these corners would make a QRect of zero width and height, which isNull()
        // reports as null and normalized() leaves unchanged.
        QTest::newRow("backwards by one pixel")
            << QPointF(10, 10) << QPointF(9, 9) << QRect(QPoint(9, 9), QPoint(10, 10));
        QTest::newRow("a single pixel") << QPointF(3, 3) << QPointF(3.2, 2.9) << QRect(QPoint(3, 3), QPoint(3, 3));
    }
    void selections()
    {
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        QFETCH(QRect, expected);
        const QRect rect = selectionRect(first, second);
        QCOMPARE(rect, expected);
        // A finished selection is never taken for a cancelled one.
        QVERIFY(!rect.isNull());
    }

    void pixelsAndCrops()
    {
        QImage image(30, 20, QImage::Format_ARGB32);
        image.fill(qRgb(1, 2, 3));
        // One pixel differs from the uniform fill, so an offset of a single pixel shows up below.
        image.setPixel(12, 3, qRgb(255, 0, 16));
        QCOMPARE(pixelColor(image, 12, 3), QColor(255, 0, 16));
        QCOMPARE(pixelColor(image, -1, 3), QColor(Qt::black));
        QCOMPARE(pixelColor(image, 30, 3), QColor(Qt::black));
        QCOMPARE(pixelColor(QImage(), 0, 0), QColor(Qt::black));

        // The crop reaches ten pixels each way from the truncated point 12,3, which lands at
        // 10,10. Rounding 12.7 to 13 would shift it.
        const QImage crop = cropAround(image, QPointF(12.7, 3.2));
        QCOMPARE(crop.size(), QSize(21, 21));
        QCOMPARE(QColor(crop.pixel(10, 10)), QColor(255, 0, 16));
        QCOMPARE(QColor(crop.pixel(11, 10)), QColor(1, 2, 3));
        // Outside the picture the crop is filled, never read out of bounds.
        const QImage corner = cropAround(image, QPointF(0, 0));
        QCOMPARE(corner.size(), QSize(21, 21));
        QCOMPARE(QColor(corner.pixel(10, 10)), QColor(1, 2, 3));
        QCOMPARE(cropAround(QImage(), QPointF(5, 5)).isNull(), true);
    }

    void colourTexts_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        // Each channel takes two lower-case hex digits, zero-padded: 0 becomes 00 and 16 becomes
        // 10.
        QTest::newRow("red-ish") << QColor(255, 0, 16) << "0xff0010";
        QTest::newRow("dark") << QColor(1, 2, 3) << "0x010203";
        QTest::newRow("alpha ignored") << QColor(0xab, 0xcd, 0xef, 0) << "0xabcdef";
    }
    void colourTexts()
    {
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QCOMPARE(colorText(color), text);
    }

    void dialogPlacement_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("expected");
        const QSize dialog(611, 550);
        QTest::newRow("inside") << QPoint(100, 100) << dialog << QPoint(100, 100);
        QTest::newRow("left and above") << QPoint(-50, -70) << dialog << QPoint(0, 0);
        // The furthest position that keeps the dialog on screen is 1309,490.
        QTest::newRow("right and below") << QPoint(1800, 900) << dialog << QPoint(1920 - 611, 1040 - 550);
        // The room left is negative, 1920 - 2500 = -580, so the lower limit 0 wins and the top
        // left corner stays visible.
        QTest::newRow("larger than the screen") << QPoint(300, 300) << QSize(2500, 1200) << QPoint(0, 0);
    }
    void dialogPlacement()
    {
        QFETCH(QPoint, target);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, expected);
        QCOMPARE(clampToScreen(target, dialog, QSize(1920, 1040)), expected);
    }
};

// QImage and QColor work without a GUI application, so no display is needed. The moc include must
// follow the class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestPictureGeometry)
#include "test_picturegeometry.moc"
