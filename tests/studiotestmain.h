#pragma once
// Start-up of the tests that build the studio's windows: a private home,
// configuration and executable folder for the whole run, and an update check
// that can reach no real host.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

inline void usePrivateHome(const QString &root, bool withAppDir)
{
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/run").toUtf8());
    QDir().mkpath(root + "/run");
    if (withAppDir) {
        QDir().mkpath(root + "/app");
        qputenv("LUMORA_APP_DIR", (root + "/app").toUtf8());
    }
    qputenv("LUMORA_UPDATE_URL", "http://127.0.0.1:9/update.php");
}

// withAppDir false: the tests choose the executable folder themselves.
template <typename Test> int runStudioTest(int argc, char **argv, bool withAppDir = true)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    usePrivateHome(home.path(), withAppDir);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
