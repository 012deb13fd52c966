#pragma once
// Search filter of the panels: keeps parents whose children match.
#include <QSortFilterProxyModel>

class MyFilterProxyModel : public QSortFilterProxyModel
{
public:
    MyFilterProxyModel();

    virtual bool setSelfMatch(bool selfMatch);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_selfMatch = true;
};
