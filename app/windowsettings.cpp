/*
 * Moves the main window's state between the user settings store and the live window. On loading,
 * the frame's values go into a plain StoredTotal first, where the binary window and splitter
 * states are parsed and range-checked, and only then to the widgets; a refused value falls back to
 * a default and its key is told in the console. Paths and lexer styles follow from the same store.
 * Saving writes the groups back in one pass and returns one error text. A load also leaves the
 * maximised flag and pane sizes in the object for whoever shows the window afterwards.
 */
#include "app/windowsettings.h"

#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "base/savefile.h"
#include "base/usersettings.h"
#include "editor/documentmanager.h"
#include "editor/editorstyle.h"
#include "project/projectexplorer.h"
#include "widgets/managedebuginfo.h"
#include "widgets/windowgeometry.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>

namespace
{
// More would be no list of tabs a person left open.
const int maxLastOpenFiles = 1000;

// The lexers' style arrays: the kind of document whose lexer it is and the array's name.
const QPair<DocumentKind, const char *> lexerArrays[] = {{DocumentKind::Lua, "LEXERLUA"},
                                                         {DocumentKind::Json, "LEXERJSON"}};

// A splitter state starts with a marker, a version and the pane sizes; the
// rest (flags, handle width, orientation) follows from restAt on.
struct SplitterHead {
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    // Stays -1 when the state could not be parsed; callers test this before they use the other
    // fields.
    int restAt = -1;
};

// The stream's own list reading trusts the stored count and reserves that much.
const quint32 maxStoredPanes = 64;

// Parses the state by hand so that the pane sizes can be checked or replaced without a splitter.
// Three panes give 4 bytes of marker, 4 of version, 4 of count and 12 of sizes, so restAt is 24.
SplitterHead splitterHead(const QByteArray &state)
{
    QByteArray in = state;
    QDataStream reader(&in, QIODevice::ReadOnly);
    SplitterHead head;
    quint32 count = 0;
    reader >> head.marker >> head.version >> count;
    // The count is held against the bytes really left, 4 for each size, before a single size is
    // read. A count of 3 with only 8 bytes behind it is refused, and so is 65 whatever follows.
    if (reader.status() != QDataStream::Ok || count > maxStoredPanes ||
        qint64(count) * 4 > in.size() - reader.device()->pos())
        return SplitterHead();
    QList<int> sizes;
    for (quint32 i = 0; i < count; ++i) {
        qint32 size = 0;
        reader >> size;
        sizes.append(size);
    }
    // A stream keeps its first error, so one check after the loop covers every size read in it.
    if (reader.status() != QDataStream::Ok)
        return SplitterHead();
    head.sizes = sizes;
    head.restAt = int(reader.device()->pos());
    return head;
}

// What the splitter's own reading takes, and what it makes of it.
const qint32 splitterMarker = 0xff;
// 65536 pixels. The same bound serves for the pane sizes and for the position and size of window
// rectangles.
const int maxPaneSize = 1 << 16;
const int maxHandleWidth = 64;

// A window geometry as the toolkit writes it (versions 1 to 3): its own reading
// checks the marker and the version, then takes whatever follows, zeros past the end.
bool geometryFits(const QByteArray &geometry)
{
    QByteArray in = geometry;
    QDataStream reader(&in, QIODevice::ReadOnly);
    quint32 marker = 0;
    quint16 major = 0;
    quint16 minor = 0;
    reader >> marker >> major >> minor;
    if (reader.status() != QDataStream::Ok || marker != 0x1D9D0CB || major < 1 || major > 3)
        return false;
    QRect frame;
    QRect normal;
    qint32 screen = 0;
    quint8 maximised = 0;
    quint8 fullScreen = 0;
    reader >> frame >> normal >> screen >> maximised >> fullScreen;
    // The layout grows with the version: 2 adds the screen width, 3 one more rectangle. Reading
    // these for an older version would run past its end and refuse a good state.
    if (major > 1) {
        qint32 screenWidth = 0;
        reader >> screenWidth;
    }
    QRect restored;
    if (major > 2)
        reader >> restored;
    // Width and height may be 0 because a default QRect has both at 0, and that is what the last
    // rectangle still is for versions 1 and 2.
    const auto sane = [](const QRect &r) {
        return qAbs(r.x()) <= maxPaneSize && qAbs(r.y()) <= maxPaneSize && r.width() >= 0 &&
               r.height() >= 0 && r.width() <= maxPaneSize && r.height() <= maxPaneSize;
    };
    // A state cut short anywhere above shows up here, since the stream's error status stays set
    // after the first failed read.
    return reader.status() == QDataStream::Ok && sane(frame) && sane(normal) && sane(restored);
}

} // namespace

bool WindowSettings::splitterStateFits(const QByteArray &state, int panes, Qt::Orientation orientation)
{
    const SplitterHead head = splitterHead(state);
    if (head.restAt < 0 || head.marker != splitterMarker || head.version < 0 || head.version > 1 ||
        head.sizes.size() != panes)
        return false;
    for (int size : head.sizes)
        if (size < 0 || size > maxPaneSize)
            return false;
    // The tail is 10 bytes in version 0 (two flags of 1 byte, handle width and orientation of 4
    // each) and 11 in version 1, which adds a flag. The stream must end exactly there, so a longer
    // or shorter tail is refused.
    QByteArray rest = state.mid(head.restAt);
    QDataStream reader(&rest, QIODevice::ReadOnly);
    bool collapsible = false;
    qint32 handleWidth = 0;
    bool opaque = false;
    qint32 storedOrientation = 0;
    reader >> collapsible >> handleWidth >> opaque >> storedOrientation;
    if (head.version >= 1) {
        bool opaqueSet = false;
        reader >> opaqueSet;
    }
    return reader.status() == QDataStream::Ok && reader.atEnd() && handleWidth >= 0 &&
           handleWidth <= maxHandleWidth && storedOrientation == qint32(orientation);
}

// Touches no widget, so stored values can be checked without a window. A key that is absent is no
// damage: it leaves the default and is not added to dropped.
WindowSettings::StoredTotal WindowSettings::readTotal(QSettings &settings, QStringList &dropped)
{
    StoredTotal total;
    settings.beginGroup("TOTAL");
    const auto drop = [&](const char *key) { dropped << QStringLiteral("TOTAL/%1").arg(QLatin1String(key)); };
    if (settings.contains("GeometryTotal")) {
        total.geometry = settings.value("GeometryTotal").toByteArray();
        if (!geometryFits(total.geometry)) {
            // Emptied because loadTotal takes an empty geometry as the sign not to restore one.
            total.geometry.clear();
            drop("GeometryTotal");
        }
    }
    if (settings.contains("NormalGeometry")) {
        const QRect normal = settings.value("NormalGeometry").toRect();
        // A value that is no rectangle converts to an invalid one and is dropped here. The normal
        // rectangle then stays invalid, which also keeps loadTotal from starting maximised.
        if (normal.isValid() && normal.width() <= maxPaneSize && normal.height() <= maxPaneSize)
            total.normal = normal;
        else
            drop("NormalGeometry");
    }
    total.maximised = settings.value("Maximized").toBool();
    // The row number is the index into total.panes, so the order must stay content, vertical,
    // horizontal, as loadTotal and saveTotal use it. A state with the right number of panes but
    // the other orientation is refused.
    const struct {
        const char *key;
        int panes;
        Qt::Orientation orientation;
    } splitters[] = {{"GeometryContent", 3, Qt::Horizontal},
                     {"GeometryVertical", 2, Qt::Vertical},
                     {"GeometryHorizon", 2, Qt::Horizontal}};
    for (int i = 0; i < 3; ++i) {
        if (!settings.contains(splitters[i].key))
            continue;
        const QByteArray state = settings.value(splitters[i].key).toByteArray();
        if (splitterStateFits(state, splitters[i].panes, splitters[i].orientation))
            total.panes[i] = state;
        else
            drop(splitters[i].key);
    }
    // The default address applies only when the key is absent. Surrounding and repeated white
    // space is removed; the text is not checked further.
    total.address = settings.value("CONNECTIPADDRESS", "0.0.0.0").toString().simplified();
    if (settings.contains("CONNECTIPPORT")) {
        // The flag tells text that is no number from a real 0. A stored 70000 or "abc" is dropped
        // and the port stays 12121.
        bool portOk = false;
        const int port = settings.value("CONNECTIPPORT").toInt(&portOk);
        if (portOk && port >= 1 && port <= 65535)
            total.port = port;
        else
            drop("CONNECTIPPORT");
    }
    settings.endGroup();
    return total;
}

WindowSettings::WindowSettings(MyMainWindow *window) : m_window(window) {}

QString WindowSettings::defaultWorkPath()
{
    const QString folder("rvnworkspace");
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    // Falls back to a Documents folder under the home directory when the platform names no
    // documents location.
    if (!documents.isEmpty() && !documents.first().isEmpty())
        return documents.first() + "/" + folder;
    return QDir::homePath() + "/Documents/" + folder;
}

QByteArray WindowSettings::stateWithPaneSizes(const QByteArray &state, const QList<int> &paneSizes)
{
    const SplitterHead head = splitterHead(state);
    if (head.restAt < 0 || head.sizes.size() != paneSizes.size())
        return state;
    QByteArray out;
    QDataStream writer(&out, QIODevice::WriteOnly);
    // A list is streamed as its count and then its elements, the layout splitterHead reads, so the
    // old tail fits behind it unchanged. Sizes 0, 200, 800 replaced by 0, 300, 700 keep the handle
    // width, flags and orientation.
    writer << head.marker << head.version << paneSizes;
    out.append(state.mid(head.restAt));
    return out;
}

QList<int> WindowSettings::paneSizesIn(const QByteArray &state)
{
    return splitterHead(state).sizes;
}

// A settings file that could not be read was moved aside; the console says where.
void WindowSettings::tellSetAside() const
{
    ManageDebugInfo *console = m_window->debugInfo();
    for (const auto &file : takeSetAsideSettingsFiles()) {
        // The second path is where the file went; when it is empty the text names no new place.
        const QString text =
            file.second.isEmpty()
                ? tr("the settings file %1 cannot be read, the default settings are used").arg(file.first)
                : tr("the settings file %1 cannot be read and was moved to %2, the default settings are used")
                      .arg(file.first, file.second);
        if (console)
            console->inputString(text);
    }
}

void WindowSettings::load()
{
    const std::unique_ptr<QSettings> store = openUserSettings();
    // Comes after the opening so that a file set aside up to then is reported too.
    tellSetAside();
    loadTotal(*store);
    loadFilePaths(*store);
    loadLexers(*store);
}

QString WindowSettings::save()
{
    const QString path = userSettingsPath();
    const bool writable = checkUserSettingsFile();
    tellSetAside();
    // When the file check fails, nothing is filled in and the failure text is returned at once.
    // Otherwise all sections go into one settings object and are written together, so there is a
    // single result to report.
    const QString error =
        !writable ? saveFailedText(path) : saveSettingsFile(path, [this](QSettings &settings) {
            saveDefault(settings);
            saveTotal(settings);
            saveFilePaths(settings);
            saveLexers(settings);
        });
    // A failed write is said in the console; at shut-down, where that is not seen, also in a message.
    if (!error.isEmpty())
        m_window->debugInfo()->inputString(tr("the settings were not saved: ") + error);
    return error;
}

void WindowSettings::saveDefault(QSettings &settings) const
{
    settings.beginGroup("DEFAULT");
    settings.setValue("LanguageVersion", int(m_window->currentLanguage()));
    settings.endGroup();
}

void WindowSettings::loadTotal(QSettings &settings)
{
    QStringList dropped;
    const StoredTotal stored = readTotal(settings, dropped);
    tellDropped(dropped);
    // Without a parent the main window stands alone: no geometry is restored, and the default pane
    // sizes come from its own width and height.
    QWidget *top = m_window->parentWidget() ? m_window->window() : nullptr;
    int W = m_window->width();
    int H = m_window->height();
    // Both results are reset first, so that a second load does not keep those of the one before.
    m_startMaximised = false;
    m_startPanes.clear();
    if (top) {
        if (!stored.geometry.isEmpty())
            top->restoreGeometry(stored.geometry);
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available =
            screen ? screen->availableGeometry() : QRect(0, 0, top->width(), top->height());
        // Left maximised: the window comes back at the size it is restored to.
        QSize size = top->size();
        // Needs the flag and a valid normal rectangle. With the flag alone there is no size to
        // come back to, and the window starts unmaximised.
        m_startMaximised = stored.maximised && stored.normal.isValid();
        if (m_startMaximised)
            size = stored.normal.size();
        // Only the size of the restored geometry is carried on; the position is worked out anew
        // from the available area of the primary screen.
        top->setGeometry(WindowGeometry::fitAndCentre(size, available));
        // Read again after the resize, because the default pane sizes below are shares of the
        // final window.
        W = top->width();
        H = top->height();
    }
    // Each splitter gets the stored state, else the default sizes; those sizes
    // are also what a window that starts maximised is restored to.
    auto restore = [](QSplitter *splitter, const QByteArray &state, const QList<int> &defaults) {
        // The sizes handed back are those in the stored state, not what the splitter reports after
        // restoring.
        if (!state.isEmpty() && splitter->restoreState(state))
            return paneSizesIn(state);
        splitter->setSizes(defaults);
        return defaults;
    };
    // For a window of 1000 by 800 the defaults are 0, 200, 800 for the content, 640 and 160 for
    // the vertical and 600 and 200 for the horizontal splitter. The first content pane starts
    // closed.
    const QList<int> content =
        restore(m_window->_main_split, stored.panes[0], {0, int(0.2 * W), int(0.8 * W)});
    const QList<int> vertical = restore(m_window->_vert_split, stored.panes[1], {int(0.8 * H), int(0.2 * H)});
    const QList<int> horizon = restore(m_window->_horiz_split, stored.panes[2], {int(0.6 * W), int(0.2 * W)});
    if (m_startMaximised)
        m_startPanes = {content, vertical, horizon};
    m_window->deviceAddress = stored.address;
    m_window->devicePort = stored.port;
}

// A stored value that does not fit is not used; the console says which.
void WindowSettings::tellDropped(const QStringList &keys) const
{
    ManageDebugInfo *console = m_window->debugInfo();
    for (const QString &key : keys) {
        const QString text =
            tr("the setting %1 in %2 is damaged and was not used").arg(key, userSettingsPath());
        qWarning().noquote() << text;
        if (console)
            console->inputString(text);
    }
}

void WindowSettings::saveTotal(QSettings &settings) const
{
    // Only the studio's own frame has the geometry and panes worth keeping.
    auto *frame = qobject_cast<MyTotalWindow *>(m_window->window());
    // In any other top window the group is left alone, so values stored earlier, the device
    // address and port included, stay in the file.
    if (!frame)
        return;
    settings.beginGroup("TOTAL");
    settings.setValue("GeometryTotal", frame->saveGeometry());
    const bool maximised = frame->keepsMaximised();
    settings.setValue("Maximized", maximised);
    if (maximised)
        settings.setValue("NormalGeometry", frame->normalGeometry());
    else
        settings.remove("NormalGeometry");
    // Must hold at least three states in the order content, vertical, horizontal; in another order
    // readTotal would refuse or misplace them at the next start.
    const QList<QByteArray> states = frame->paneStatesToKeep();
    settings.setValue("GeometryContent", states.at(0));
    settings.setValue("GeometryVertical", states.at(1));
    settings.setValue("GeometryHorizon", states.at(2));
    settings.setValue("CONNECTIPADDRESS", m_window->deviceAddress);
    settings.setValue("CONNECTIPPORT", m_window->devicePort);
    settings.endGroup();
}

// FILEPATH and LASTOPENFILES: where the user works and what was left open.
void WindowSettings::loadFilePaths(QSettings &settings)
{
    MyMainWindow &w = *m_window;
    settings.beginGroup("FILEPATH");
    w.explorer()->state().lastFileName = settings.value("LastFileName").toString();
    w.explorer()->state().lastProjectName = settings.value("LastProjectName").toString();
    w.explorer()->state().lastFileSuffix = settings.value("LastFileSuffix").toString();
    w.explorer()->state().workPath = settings.value("WorkPath").toString();
    w.explorer()->state().lastOpenDir = settings.value("LastOpenDir").toString();
    settings.endGroup();

    // An unset work path and one whose folder has gone are treated alike: the default path takes
    // over and its folder is created if missing.
    if (w.explorer()->state().workPath.isEmpty() || !QFileInfo(w.explorer()->state().workPath).isDir()) {
        w.explorer()->state().workPath = defaultWorkPath();
        if (!QFileInfo(w.explorer()->state().workPath).isDir())
            QDir().mkpath(w.explorer()->state().workPath);
    }
    // Has to follow the repair of the work path, or an empty last directory would take over the
    // unusable one.
    if (w.explorer()->state().lastOpenDir.isEmpty())
        w.explorer()->state().lastOpenDir = w.explorer()->state().workPath;

    // The loop appends, so without clearing a second load would list the files twice.
    w.lastOpenFiles.clear();
    const int count = beginBoundedReadArray(settings, "LASTOPENFILES", maxLastOpenFiles);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        w.lastOpenFiles.append(settings.value("FILENAME").toString());
    }
    settings.endArray();
}

void WindowSettings::saveFilePaths(QSettings &settings) const
{
    const MyMainWindow &w = *m_window;
    settings.beginGroup("FILEPATH");
    settings.setValue("LastFileName", w.explorer()->state().lastFileName);
    settings.setValue("LastProjectName", w.explorer()->state().lastProjectName);
    settings.setValue("LastFileSuffix", w.explorer()->state().lastFileSuffix);
    settings.setValue("WorkPath", w.explorer()->state().workPath);
    settings.setValue("LastOpenDir", w.explorer()->state().lastOpenDir);
    settings.endGroup();

    // The old array goes first. Writing 2 files over a stored 5 would otherwise leave entries 3 to
    // 5 behind, and an empty list would leave the whole old one.
    settings.remove("LASTOPENFILES");
    if (!w.lastOpenFiles.isEmpty()) {
        settings.beginWriteArray("LASTOPENFILES", w.lastOpenFiles.size());
        for (int i = 0; i < w.lastOpenFiles.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("FILENAME", w.lastOpenFiles.at(i));
        }
        settings.endArray();
    }
}

void WindowSettings::loadLexers(QSettings &settings)
{
    // Compiled-in defaults first, then what the user changed with the style dialog.
    QSettings defaults(":/lexerColor.txt", QSettings::IniFormat);
    for (const auto &array : lexerArrays) {
        // The user's styles are laid over the defaults key by key. With defaults for 1, 2 and 3
        // and a stored style for 2, the lexer gets the user's 2 and the default 1 and 3.
        EditorStyleMap styles = readEditorStyleArray(defaults, array.second);
        const EditorStyleMap own = readEditorStyleArray(settings, array.second);
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            styles.insert(it.key(), it.value());
        applyEditorStyles(m_window->lexer(array.first), styles);
    }
}

void WindowSettings::saveLexers(QSettings &settings) const
{
    // The compiled-in defaults cannot be written; the user's styles live here.
    for (const auto &array : lexerArrays) {
        // Removed before writing so that no entry of a longer earlier array survives. What is
        // written comes from the live lexer, not from a record of what the user changed.
        settings.remove(array.second);
        writeEditorStyleArray(settings, array.second, readLexerStyles(m_window->lexer(array.first)));
    }
}
