/*
 * Keeps one process-wide list of the live explorer windows, which each window joins on
 * construction and leaves on destruction.
 */
#include "project/explorerwindow.h"

namespace
{

QList<ExplorerWindow *> &registry()
{
    static QList<ExplorerWindow *> windows;
    return windows;
}

} // namespace

ExplorerWindow::ExplorerWindow()
{
    registry().append(this);
}

ExplorerWindow::~ExplorerWindow()
{
    registry().removeAll(this);
}

const QList<ExplorerWindow *> &ExplorerWindow::windows()
{
    return registry();
}
