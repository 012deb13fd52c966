// The reading of the settings file on any bytes, opened where and as the
// studio opens it: every value the frame takes is checked before use, a
// splitter given an accepted state restores it and comes out with sane panes,
// an accepted window geometry restores to a size a screen can hold, the lists
// and styles read are bounded and go onto the lexers, so no file stops the
// studio at start.
#include "app/windowsettings.h"
#include "base/language.h"
#include "base/usersettings.h"
#include "editor/editorstyle.h"
#include "editor/mylexerlua.h"
#include "widgets/windowgeometry.h"

#include <Qsci/qscilexerjavascript.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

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
    MyLexerLua *lua = nullptr;
    QsciLexerJavaScript *json = nullptr;

    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The user's settings file is the one under this folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        app = new QApplication(argc, argv);
        file = userSettingsPath();
        if (!file.startsWith(dir.path()) || !QDir().mkpath(QFileInfo(file).path()))
            std::abort();
        lua = new MyLexerLua;
        json = new QsciLexerJavaScript;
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
    const std::unique_ptr<QSettings> store = openUserSettings();
    takeSetAsideSettingsFiles();
    QSettings &settings = *store;
    QStringList dropped;
    const WindowSettings::StoredTotal total = WindowSettings::readTotal(settings, dropped);
    if (!total.geometry.isEmpty()) {
        QWidget window;
        if (!window.restoreGeometry(total.geometry) || window.width() > 1 << 16 || window.height() > 1 << 16)
            std::abort();
        const QRect screen(0, 0, 1920, 1080);
        if (!screen.contains(WindowGeometry::fitAndCentre(window.size(), screen)))
            std::abort();
    }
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
    if (beginBoundedReadArray(settings, QStringLiteral("LASTOPENFILES"), 1000) > 1000)
        std::abort();
    settings.endArray();
    applyEditorStyles(fixture.lua, readEditorStyleArray(settings, QStringLiteral("LEXERLUA")));
    applyEditorStyles(fixture.json, readEditorStyleArray(settings, QStringLiteral("LEXERJSON")));
    if (getLanguageVersion() == Language::Unset)
        std::abort();
    return 0;
}
