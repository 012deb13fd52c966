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
        // Midpoint (959, 519).
        QTest::newRow("fits") << QSize(1536, 832) << screen
                              << QRect(QPoint(959 - 768, 519 - 416), QPoint(959 + 768, 519 + 416));
        QTest::newRow("fits, smaller") << QSize(1000, 600) << screen
                                       << QRect(QPoint(959 - 500, 519 - 300), QPoint(959 + 500, 519 + 300));
        QTest::newRow("too large both ways")
            << QSize(2500, 1200) << screen << QRect(QPoint(959 - 768, 519 - 416), QPoint(959 + 768, 519 + 416));
        QTest::newRow("too wide only") << QSize(2000, 600) << screen
                                       << QRect(QPoint(959 - 768, 519 - 300), QPoint(959 + 768, 519 + 300));
        QTest::newRow("too tall only") << QSize(800, 1100) << screen
                                       << QRect(QPoint(959 - 400, 519 - 416), QPoint(959 + 400, 519 + 416));
        QTest::newRow("offset screen") << QSize(100, 50) << QRect(1920, 40, 1280, 984)
                                       << QRect(QPoint(2559 - 50, 531 - 25), QPoint(2559 + 50, 531 + 25));
        QTest::newRow("offset area") << QSize(100, 50) << QRect(1924, 40, 1272, 980)
                                     << QRect(QPoint(2559 - 50, 529 - 25), QPoint(2559 + 50, 529 + 25));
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
