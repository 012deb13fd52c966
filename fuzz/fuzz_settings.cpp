// The reading of the settings file on any bytes: every value the frame takes is
// checked before use, and a splitter given an accepted state restores it and
// comes out with sane panes, so no file stops the studio at start.
#include "app/windowsettings.h"
#include "editor/editorstyle.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Fixture {
    int argc = 1;
    char name[16] = "fuzz_settings";
    char *argv[2] = {name, nullptr};
    // Kept for the whole process: destroyed among the static objects at exit, it
    // would leave the font cache it built behind.
    QApplication *app = nullptr;
    QTemporaryDir dir;
    QString file;

    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        file = dir.filePath(QStringLiteral("Rirezazodavi.conf"));
    }
};

void checkRestores(const QByteArray &state, int panes, Qt::Orientation orientation)
{
    if (state.isEmpty())
        return;
    QSplitter splitter(orientation);
    for (int i = 0; i < panes; ++i)
        splitter.addWidget(new QLabel);
    splitter.resize(1000, 800);
    if (!splitter.restoreState(state) || splitter.orientation() != orientation ||
        splitter.handleWidth() > 64 || WindowSettings::paneSizesIn(state).size() != panes)
        std::abort();
    for (int size : splitter.sizes())
        if (size < 0 || size > 1 << 16)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    {
        QFile out(fixture.file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    QSettings settings(fixture.file, QSettings::IniFormat);
    QStringList dropped;
    const WindowSettings::StoredTotal total = WindowSettings::readTotal(settings, dropped);
    checkRestores(total.panes[0], 3, Qt::Horizontal);
    checkRestores(total.panes[1], 2, Qt::Vertical);
    checkRestores(total.panes[2], 2, Qt::Horizontal);
    if (total.port < 1 || total.port > 65535 || (total.normal.isValid() && total.normal.width() > 1 << 16))
        std::abort();
    // Whatever a state holds, its sizes are read within bounds and replaced without a crash.
    for (const QString &key : settings.allKeys()) {
        const QByteArray value = settings.value(key).toByteArray();
        const QList<int> sizes = WindowSettings::paneSizesIn(value);
        WindowSettings::stateWithPaneSizes(value, sizes);
    }
    for (const char *array : {"LEXERLUA", "LEXERJSON"})
        readEditorStyleArray(settings, QLatin1String(array));
    return 0;
}
