/*
 * Checks the files built into the program as Qt resources: each listed path has to open and hold
 * data, and each listed image has to decode. The data function supplies one row per path, so a
 * missing file is reported under its own name. A last test applies the style sheet to real widgets
 * and reads the resulting colours back.
 */
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void everyPathOpens_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList texts = {"style.qss", "luaCustomKeywords.xml", "lexerColor.txt", "ui.json", "UICommands.xml",
                                   "wait.gif"};
        const QStringList images = {
            "myapp.ico", "content_back.png", "button_back_icon.png", "button_hover_icon.png",
            "button_click_icon.png", "search_back.png", "min_window_icon.jpg", "max_window_icon.png",
            "max_window_restore_icon.png", "close_window_icon.png", "catch_screen_icon.png", "run_icon.png",
            "tree_back.png", "goback_icon.png", "project_icon.png", "project_item_icon.png", "project_dir_item.png",
            "project_tree_open.png", "project_tree_close.png", "command_icon.png", "command_icon_en.png",
            "command_select_icon.png", "command_select_icon_en.png", "script_function_icon.png",
            "script_function_icon_en.png", "script_function_select_icon.png", "script_function_select_icon_en.png",
            "ui_command_icon.png", "ui_command_icon_en.png", "ui_command_select_icon.png",
            "ui_command_select_icon_en.png", "command_in_back.png", "command_back_line.png",
            "command_tree_open_icon.png", "command_tree_close_icon.png", "search_command_icon.png",
            "command_item_icon.png", "horizal_scroll_back_icon.png", "vertical_scroll_back_icon.png",
            "file_close_icon.png", "clear_set.png", "command_item_select.png", "command_back.png",
            "connect_phone_icon.png", "file_close_select_icon.png", "vertical_scroll_icon.png",
            "horizal_scroll_icon.png", "search_function_icon.png", "command_item_select_icon.png"};
        // 6 texts and 49 images; a name dropped or added by accident changes the sum.
        QCOMPARE(texts.size() + images.size(), 55);
        for (const QString &t : texts)
            QTest::newRow(qPrintable(t)) << ":/" + t;
        for (const QString &i : images)
            QTest::newRow(qPrintable(i)) << ":/images/images/" + i;
    }

    void everyPathOpens()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(file.size() > 0);
        // Only paths below the images directory are decoded. wait.gif sits at the root among the
        // texts, so it is just opened and measured.
        if (path.contains("/images/")) {
            QImageReader reader(path);
            QVERIFY2(!reader.read().isNull(), qPrintable(path + ": " + reader.errorString()));
        }
    }

    void styleSheetGivesDarkFrames()
    {
        QFile file(":/style.qss");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The sheet applies to the whole application, so it is taken off again at the end to keep
        // it from other tests.
        qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
        QFrame frame;
        QLabel label("x");
        frame.resize(20, 20);
        // The widgets are never shown, so the style has to be applied to them explicitly.
        frame.ensurePolished();
        label.ensurePolished();
        // Pixel (10, 10) is the middle of the 20 by 20 frame, away from its edges.
        const QImage shot = frame.grab().toImage();
        QCOMPARE(shot.pixelColor(10, 10), QColor("#393939"));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
        qApp->setStyleSheet(QString());
    }
};

// Widgets and the application style sheet need a full QApplication, which this macro creates.
QTEST_MAIN(TestResources)
#include "test_resources.moc"
