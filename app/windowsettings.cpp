#include "app/windowsettings.h"

#include "app/mymainwindow.h"
#include "app/mytotalwindow.h"
#include "base/savefile.h"
#include "base/usersettings.h"
#include "editor/editorstyle.h"
#include "widgets/managedebuginfo.h"

#include <QDataStream>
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

// The lexers' style arrays: the window's lexer id and the array's name.
const QPair<int, const char *> lexerArrays[] = {{1, "LEXERLUA"}, {2, "LEXERJSON"}};

// A splitter state starts with a marker, a version and the pane sizes; the
// rest (flags, handle width, orientation) follows from restAt on.
struct SplitterHead {
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    int restAt = -1;
};

SplitterHead splitterHead(const QByteArray &state)
{
    QByteArray in = state;
    QDataStream reader(&in, QIODevice::ReadOnly);
    SplitterHead head;
    reader >> head.marker >> head.version >> head.sizes;
    if (reader.status() != QDataStream::Ok)
        return SplitterHead();
    head.restAt = int(reader.device()->pos());
    return head;
}
} // namespace

WindowSettings::WindowSettings(MyMainWindow *window) : m_window(window) {}

QString WindowSettings::defaultWorkPath()
{
    const QString folder("rvnworkspace");
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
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
    tellSetAside();
    loadDefault(*store);
    loadTotal(*store);
    loadFilePaths(*store);
    loadLexers(*store);
}

QString WindowSettings::save()
{
    const QString path = userSettingsPath();
    const bool writable = checkUserSettingsFile();
    tellSetAside();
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

void WindowSettings::loadDefault(QSettings &settings)
{
    // The stored font and colour replace the constructor's in every case: an empty
    // family is the toolkit's default, no size is 12 points, no colour is invalid.
    settings.beginGroup("DEFAULT");
    const int pointSize = settings.value("FontSize").toInt();
    m_window->documentFont =
        QFont(settings.value("FontName").toString(), pointSize > 0 ? pointSize : 12, QFont::Normal, false);
    m_window->documentColor = QColor(settings.value("Color").toString());
    settings.endGroup();
}

void WindowSettings::saveDefault(QSettings &settings) const
{
    settings.beginGroup("DEFAULT");
    settings.setValue("FontName", m_window->documentFont.family());
    settings.setValue("FontSize", m_window->documentFont.pointSize());
    // An invalid colour's name would come back as black.
    const QColor &color = m_window->documentColor;
    settings.setValue("Color", color.isValid() ? color.name() : QString());
    settings.setValue("LanguageVersion", m_window->currentLanguage());
    settings.endGroup();
}

void WindowSettings::loadTotal(QSettings &settings)
{
    settings.beginGroup("TOTAL");
    QWidget *top = m_window->parentWidget() ? m_window->window() : nullptr;
    int W = m_window->width();
    int H = m_window->height();
    m_startMaximised = false;
    m_startPanes.clear();
    if (top) {
        if (settings.contains("GeometryTotal"))
            top->restoreGeometry(settings.value("GeometryTotal").toByteArray());
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available =
            screen ? screen->availableGeometry() : QRect(0, 0, top->width(), top->height());
        // Left maximised: the window comes back at the size it is restored to.
        QSize size = top->size();
        const QRect normal = settings.value("NormalGeometry").toRect();
        m_startMaximised = settings.value("Maximized").toBool() && normal.isValid();
        if (m_startMaximised)
            size = normal.size();
        top->setGeometry(MyTotalWindow::clampAndCentre(size, available));
        W = top->width();
        H = top->height();
    }
    // Each splitter gets the stored state, else the default sizes; those sizes
    // are also what a window that starts maximised is restored to.
    auto restore = [&settings](QSplitter *splitter, const char *key, const QList<int> &defaults) {
        const QByteArray state = settings.value(key).toByteArray();
        if (settings.contains(key) && splitter->restoreState(state))
            return paneSizesIn(state);
        splitter->setSizes(defaults);
        return defaults;
    };
    const QList<int> content =
        restore(m_window->_main_split, "GeometryContent", {0, int(0.2 * W), int(0.8 * W)});
    const QList<int> vertical =
        restore(m_window->_vert_split, "GeometryVertical", {int(0.8 * H), int(0.2 * H)});
    const QList<int> horizon =
        restore(m_window->_horiz_split, "GeometryHorizon", {int(0.6 * W), int(0.2 * W)});
    if (m_startMaximised)
        m_startPanes = {content, vertical, horizon};
    m_window->deviceAddress = settings.value("CONNECTIPADDRESS", "0.0.0.0").toString().simplified();
    bool portOk = false;
    const int port = settings.value("CONNECTIPPORT", 12121).toInt(&portOk);
    m_window->devicePort = portOk && port >= 1 && port <= 65535 ? port : 12121;
    settings.endGroup();
}

void WindowSettings::saveTotal(QSettings &settings) const
{
    // Only the studio's own frame has the geometry and panes worth keeping.
    auto *frame = qobject_cast<MyTotalWindow *>(m_window->window());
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
    w.lastFileName = settings.value("LastFileName").toString();
    w.lastProjectName = settings.value("LastProjectName").toString();
    w.lastFileSuffix = settings.value("LastFileSuffix").toString();
    w.workPath = settings.value("WorkPath").toString();
    w.lastOpenDir = settings.value("LastOpenDir").toString();
    settings.endGroup();

    if (w.workPath.isEmpty() || !QFileInfo(w.workPath).isDir()) {
        w.workPath = defaultWorkPath();
        if (!QFileInfo(w.workPath).isDir())
            QDir().mkpath(w.workPath);
    }
    if (w.lastOpenDir.isEmpty())
        w.lastOpenDir = w.workPath;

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
    settings.setValue("LastFileName", w.lastFileName);
    settings.setValue("LastProjectName", w.lastProjectName);
    settings.setValue("LastFileSuffix", w.lastFileSuffix);
    settings.setValue("WorkPath", w.workPath);
    settings.setValue("LastOpenDir", w.lastOpenDir);
    settings.endGroup();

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
        settings.remove(array.second);
        writeEditorStyleArray(settings, array.second, readLexerStyles(m_window->lexer(array.first)));
    }
}
