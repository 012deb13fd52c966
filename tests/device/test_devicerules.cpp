// Rules of the run and preview actions that need no window.
#include <QtTest>

#include "device/deviceactions.h"

// Checks three static rules of DeviceActions that work on plain strings: whether a device app's
// version fits, where a project's package goes, and which interface file a preview opens. Qt Test
// calls each _data slot first, then runs the slot of the same name once per row. QFETCH looks
// columns up by name and type, so both slots must agree on them.
class TestDeviceRules : public QObject
{
    Q_OBJECT
private slots:
    void versionCheck_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("fits");
        QTest::newRow("android same") << "android:1.0.8" << true;
        QTest::newRow("android newer") << "android:1.1.0" << true;
        QTest::newRow("android older") << "android:1.0.7" << false;
        // Against 1.0.8, ios may lag by up to four in the last number, so 1.0.4 fits and 1.0.3
        // does not; android gets no such slack.
        QTest::newRow("ios four behind") << "ios:1.0.4" << true;
        QTest::newRow("ios five behind") << "ios:1.0.3" << false;
        QTest::newRow("ios any case and blanks") << " IOS :1.0.4" << true;
        QTest::newRow("no colon") << "1.0.8" << false;
        QTest::newRow("not a number") << "android:abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("extra part ignored") << "android:1.0.9:beta" << true;
    }

    void versionCheck()
    {
        QFETCH(QString, app);
        QFETCH(bool, fits);
        QCOMPARE(DeviceActions::appVersionFits(app, QStringLiteral("1.0.8")), fits);
    }

    void packagePath_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("package");
        QTest::newRow("plain") << "/w/game/game.rvnproj"
                               << "/w/game/game.rvn";
        // Only the file's suffix may change: replacing the text throughout would give
        // /w/rvn/my.rvn.d/game.rvn, a different folder.
        QTest::newRow("rvnproj elsewhere in the path stays") << "/w/rvnproj/my.rvnproj.d/game.rvnproj"
                                                             << "/w/rvnproj/my.rvnproj.d/game.rvn";
        QTest::newRow("name containing rvnproj") << "/w/a/rvnprojx.rvnproj"
                                                 << "/w/a/rvnprojx.rvn";
    }

    void packagePath()
    {
        QFETCH(QString, project);
        QFETCH(QString, package);
        QCOMPARE(DeviceActions::packagePath(project), package);
    }

    void previewFile_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        // The order matters: ui.json stands last, so taking the first entry, or main.json, would
        // fail the rows that expect it.
        const QStringList files{"/p/ui/a.json", "/p/ui/main.json", "/p/ui/sub/ui.json"};
        QTest::newRow("current json tab") << "/p/ui/a.json" << files << "/p/ui/a.json";
        QTest::newRow("lua tab takes ui.json") << "/p/src/main.lua" << files << "/p/ui/sub/ui.json";
        QTest::newRow("then main.json")
            << "" << QStringList{"/p/ui/a.json", "/p/ui/main.json"} << "/p/ui/main.json";
        QTest::newRow("a single form") << "" << QStringList{"/p/ui/form.json"} << "/p/ui/form.json";
        QTest::newRow("upper-case suffix is not a json tab")
            << "/p/ui/A.JSON" << files << "/p/ui/sub/ui.json";
        // With nothing to choose from, the result is an empty string.
        QTest::newRow("no file") << "" << QStringList{} << "";
    }

    void previewFile()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QCOMPARE(DeviceActions::previewInterfaceFile(tab, files), chosen);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRules)
#include "test_devicerules.moc"
