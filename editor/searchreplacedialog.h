#pragma once
// The find and replace dialog; built once by the main window with itself as parent.
#include <QDialog>

class MyMainWindow;

class SearchReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SearchReplaceDialog(MyMainWindow *parent);

    // Binds the dialog to the window's current document in find or replace mode.
    void prepareForEditor(MyMainWindow *window, bool replaceMode);
    bool isReplaceMode() const { return m_replaceMode; }

private:
    MyMainWindow *m_window = nullptr;
    bool m_replaceMode = false;
};
