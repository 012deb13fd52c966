// The splitter states kept in the settings: only their pane sizes are ever rewritten.
#include "app/windowsettings.h"

#include <QLabel>
#include <QSplitter>
#include <QtTest>

namespace
{
// Lets a real QSplitter produce the bytes, so the tests hold against Qt's own format and not a
// hand-made copy of it. The splitter owns its labels and frees them on return.
QByteArray splitterState(Qt::Orientation orientation, const QList<int> &sizes)
{
    QSplitter splitter(orientation);
    for (int i = 0; i < sizes.size(); ++i)
        splitter.addWidget(new QLabel(QString::number(i)));
    splitter.resize(2000, 2000);
    // An uncommon width, so that finding 7 after a restore shows it came from the state and not
    // from a style's default.
    splitter.setHandleWidth(7);
    splitter.setSizes(sizes);
    return splitter.saveState();
}
} // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT
private slots:
    void paneSizesReplaced_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<int>>("replacement");
        QTest::newRow("content, list to tree")
            << int(Qt::Horizontal) << QList<int>{300, 0, 1000} << QList<int>{0, 300, 1000};
        QTest::newRow("vertical") << int(Qt::Vertical) << QList<int>{800, 200} << QList<int>{640, 160};
        // Zeros must be written as given, with no scaling by their sum.
        QTest::newRow("all zero") << int(Qt::Horizontal) << QList<int>{600, 200} << QList<int>{0, 0};
    }

    void paneSizesReplaced()
    {
        QFETCH(int, orientation);
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, replacement);
        const QByteArray state = splitterState(Qt::Orientation(orientation), sizes);
        const QList<int> stored = WindowSettings::paneSizesIn(state);
        // Only the count is compared, because setSizes() spreads the splitter's own 2000 pixels
        // over the panes by weight: 800 and 200 need not be stored as those numbers.
        QCOMPARE(stored.size(), sizes.size());

        const QByteArray changed = WindowSettings::stateWithPaneSizes(state, replacement);
        QCOMPARE(WindowSettings::paneSizesIn(changed), replacement);
        // Everything after the sizes is kept byte for byte.
        QCOMPARE(WindowSettings::stateWithPaneSizes(changed, stored), state);
        // Starts with the opposite orientation, so the later check can pass only if restoreState()
        // took the orientation from the changed bytes.
        QSplitter other(orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
        for (int i = 0; i < sizes.size(); ++i)
            other.addWidget(new QLabel);
        QVERIFY(other.restoreState(changed));
        QCOMPARE(int(other.orientation()), orientation);
        QCOMPARE(other.handleWidth(), 7);
    }

    // What cannot take the sizes comes back as it was.
    void otherStatesUnchanged_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QList<int>>("replacement");
        QTest::addColumn<int>("storedCount");
        const QByteArray three = splitterState(Qt::Horizontal, {300, 0, 1000});
        // The state itself is good and still reads as three sizes; it is the list of two that does
        // not fit, and so nothing is replaced.
        QTest::newRow("other pane count") << three << QList<int>{1, 2} << 3;
        QTest::newRow("empty") << QByteArray() << QList<int>{1, 2} << 0;
        // The first 14 bytes end within the size list. A partly readable list counts as no list at
        // all, hence 0 sizes and not the ones before the cut.
        QTest::newRow("cut inside the sizes") << three.left(14) << QList<int>{1, 2, 3} << 0;
        QTest::newRow("text") << QByteArray("garbage") << QList<int>{1} << 0;
    }

    void otherStatesUnchanged()
    {
        QFETCH(QByteArray, state);
        QFETCH(QList<int>, replacement);
        QFETCH(int, storedCount);
        QCOMPARE(WindowSettings::stateWithPaneSizes(state, replacement), state);
        QCOMPARE(WindowSettings::paneSizesIn(state).size(), storedCount);
    }
};

QTEST_MAIN(TestWindowSettings)
#include "test_windowsettings.moc"
