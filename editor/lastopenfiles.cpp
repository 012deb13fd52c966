/*
 * The current tab is kept as a path rather than an index, so the last entry must be split off
 * before the rest is reversed back into tab order.
 */
#include "editor/lastopenfiles.h"

#include <algorithm>

QStringList LastOpenFiles::stored(const QStringList &tabPaths, int currentIndex)
{
    QStringList list;
    // Mirrors the index into the reversed list: of three tabs, index 0 gives k = 2.
    int k = tabPaths.size() - 1 - currentIndex;
    for (int i = tabPaths.size() - 1; i >= 0; --i)
        list.append(tabPaths.at(i));
    if (!list.isEmpty()) {
        if (k < 0 || k > list.size() - 1)
            k = list.size() - 1;
        list.append(list.at(k));
    }
    return list;
}

QStringList LastOpenFiles::tabOrder(const QStringList &stored)
{
    QStringList tabs = stored.mid(0, stored.size() - 1);
    std::reverse(tabs.begin(), tabs.end());
    return tabs;
}

QString LastOpenFiles::current(const QStringList &stored)
{
    return stored.isEmpty() ? QString() : stored.last();
}
