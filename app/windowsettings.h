#pragma once
// The main window's settings store: reads the user's settings into the window at
// start and writes them back at the end (font and colour, the frame's geometry and
// panes, the device address, paths, the last open files, the lexers' styles).
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class MyMainWindow;
class QSettings;

class WindowSettings
{
    Q_DECLARE_TR_FUNCTIONS(WindowSettings)
public:
    explicit WindowSettings(MyMainWindow *window);

    void load();
    // Returns an error text, empty on success; a failure is also logged.
    QString save();

    // Read by load: the window was left maximised, and its panes' sizes from
    // before it was maximised.
    bool startsMaximised() const { return m_startMaximised; }
    QList<QList<int>> startPaneSizes() const { return m_startPanes; }

    // The default work directory: documents folder + "/rvnworkspace".
    static QString defaultWorkPath();
    // A splitter state whose pane sizes are replaced by the given ones; the state
    // as it is when it holds no sizes or another number of them.
    static QByteArray stateWithPaneSizes(const QByteArray &state, const QList<int> &paneSizes);
    // The pane sizes held in a splitter state; empty when it holds none.
    static QList<int> paneSizesIn(const QByteArray &state);
    // True when a splitter of that many panes and that orientation can take the
    // state as it is: sizes, handle width and orientation in range, nothing left over.
    static bool splitterStateFits(const QByteArray &state, int panes, Qt::Orientation orientation);

    // The frame's values of the settings file, each checked before use: one that does
    // not fit is left out (empty, invalid or the default) and its key is added to dropped.
    struct StoredTotal {
        QByteArray geometry;
        QRect normal;
        bool maximised = false;
        // Content, vertical, horizontal.
        QByteArray panes[3];
        QString address;
        int port = 12121;
    };
    static StoredTotal readTotal(QSettings &settings, QStringList &dropped);

private:
    void tellSetAside() const;
    void tellDropped(const QStringList &keys) const;
    void loadTotal(QSettings &settings);
    void loadFilePaths(QSettings &settings);
    void loadLexers(QSettings &settings);
    void saveDefault(QSettings &settings) const;
    void saveTotal(QSettings &settings) const;
    void saveFilePaths(QSettings &settings) const;
    void saveLexers(QSettings &settings) const;

    MyMainWindow *m_window;
    bool m_startMaximised = false;
    QList<QList<int>> m_startPanes;
};
