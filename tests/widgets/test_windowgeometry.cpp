#include <QtTest>

#include "widgets/windowgeometry.h"

using namespace WindowGeometry;

class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    // The studio's window and the picture editor: a side larger than the free area
    // is cut to four fifths of it, and the window is centred on the area.
    void fitAndCentred_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1040);
        // The centred rectangle holds both corners around the area's midpoint
        // (959, 519 here): each side comes out one pixel longer than asked.
        QTest::newRow("fits") << QSize(1536, 832) << screen << QRect(191, 103, 1537, 833);
        QTest::newRow("fits, smaller") << QSize(1000, 600) << screen << QRect(459, 219, 1001, 601);
        QTest::newRow("too large both ways") << QSize(2500, 1200) << screen << QRect(191, 103, 1537, 833);
        QTest::newRow("too wide only") << QSize(2000, 600) << screen << QRect(191, 219, 1537, 601);
        QTest::newRow("too tall only") << QSize(800, 1100) << screen << QRect(559, 103, 801, 833);
        QTest::newRow("offset screen")
            << QSize(100, 50) << QRect(1920, 40, 1280, 984) << QRect(2509, 506, 101, 51);
        QTest::newRow("offset area") << QSize(100, 50) << QRect(1924, 40, 1272, 980)
                                     << QRect(2509, 504, 101, 51);
    }
    void fitAndCentred()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(fitAndCentre(window, available), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "test_windowgeometry.moc"
