#pragma once
// What the project explorer needs of the window that holds it: a parent for its
// dialogs, the log, the open documents and the settings save.
#include <QString>

class DocumentManager;
class ManageDebugInfo;
class QWidget;

class ExplorerWindow
{
public:
    // Parent of the dialogs, notices and menus.
    virtual QWidget *dialogParent() = 0;
    virtual ManageDebugInfo *debugInfo() const = 0;
    // The open documents and their tabs.
    virtual DocumentManager *documentManager() const = 0;
    // Returns an error text, empty on success.
    virtual QString saveSettings() = 0;

protected:
    ExplorerWindow() = default;
    ~ExplorerWindow() = default;
    ExplorerWindow(const ExplorerWindow &) = delete;
    ExplorerWindow &operator=(const ExplorerWindow &) = delete;
};
