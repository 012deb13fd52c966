#pragma once
// The log console as the window shows it: the read-only editor its lines go
// to, with the look of the console, and the menu that clears or copies them.
#include <QObject>
#include <QPoint>

class ManageDebugInfo;
class QAction;
class QMenu;
class QsciScintilla;

class LogConsole : public QObject
{
    Q_OBJECT
public:
    // The data of the menu's entries.
    enum MenuEntry {
        ClearLog = 1,
        CopyLog = 2,
    };

    // Takes the editor (built by the caller, with no lines yet) and gives it the console's look.
    explicit LogConsole(QsciScintilla *view, QObject *parent = nullptr);
    ~LogConsole() override;

    // The lines; the editor goes with them.
    ManageDebugInfo *log() const { return m_log; }
    QMenu *menu() const { return m_menu; }

public slots:
    // Offers what suits the console now: nothing when empty, copy only with a selection.
    void showDebugMenu(QPoint pos);
    void manageDebugMenu(QAction *action);

private:
    QsciScintilla *m_view;
    ManageDebugInfo *m_log;
    QMenu *m_menu;
};
