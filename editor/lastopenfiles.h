#pragma once
// The order in which the settings keep the open tabs for the next start: the
// tabs from the last to the first, then the current one once more.
#include <QString>
#include <QStringList>

class LastOpenFiles
{
public:
    // The stored list for tabs (in tab order) with the given current index; an
    // index out of range stands for the first tab.
    static QStringList stored(const QStringList &tabPaths, int currentIndex);
    // The files of a stored list in tab order.
    static QStringList tabOrder(const QStringList &stored);
    // The file of a stored list that was current; empty for an empty list.
    static QString current(const QStringList &stored);
};
