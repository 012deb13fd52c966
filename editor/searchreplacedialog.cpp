#include "editor/searchreplacedialog.h"

#include "app/mymainwindow.h"

SearchReplaceDialog::SearchReplaceDialog(MyMainWindow *parent)
    : QDialog(parent)
{
    setObjectName("SearchReplaceDialog");
    setWindowTitle(tr("SearchReplaceDialog"));
    resize(381, 128);
    setStyleSheet("border-image:none;");
}

void SearchReplaceDialog::prepareForEditor(MyMainWindow *window, bool replaceMode)
{
    m_window = window;
    m_replaceMode = replaceMode;
}
