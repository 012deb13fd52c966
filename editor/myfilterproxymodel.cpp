/*
 * Filters a tree recursively, so that a row stays when a row at some depth below it matches.
 */
#include "editor/myfilterproxymodel.h"

MyFilterProxyModel::MyFilterProxyModel() : QSortFilterProxyModel(nullptr) {}

bool MyFilterProxyModel::setSelfMatch(bool selfMatch)
{
    // Does not filter again by itself: existing results stay until the filter is next invalidated.
    m_selfMatch = selfMatch;
    return true;
}

bool MyFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *model = sourceModel();
    if (!model)
        return false;
    const QModelIndex child = model->index(sourceRow, 0, sourceParent);
    const int n = model->rowCount(child);
    // Without self matching only childless rows are tested themselves; parents stand or fall with
    // their descendants.
    if (m_selfMatch) {
        if (QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
            return true;
    } else if (n == 0) {
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
    for (int i = 0; i < n; ++i) {
        if (filterAcceptsRow(i, child))
            return true;
    }
    return false;
}
