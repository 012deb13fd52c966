#pragma once
// The one way to wait on the GUI thread for work on the build thread: behind a modal
// progress, the window painting on behind it, and ending with the application. Once
// the application is ending (a termination, a quit) no event loop runs any more: the
// wait then gives the work up, or asks it to stop and awaits its end on the spot.
#include <QCoreApplication>
#include <QPair>
#include <QString>

#include <functional>

#include "project/packagebuild.h"

class QWidget;

class BuildProgress
{
    Q_DECLARE_TR_FUNCTIONS(MyMainWindow)

public:
    BuildProgress(QWidget *parent, const QString &title, const QString &label);

    // Not stoppable, Cancel gives the work up at once; stoppable, Cancel calls it off
    // through its gate and the work's end, with its result (what it took back), is
    // awaited. Work that has not begun (it waits behind another build) is given up at
    // once either way.
    void setStoppable(bool stoppable) { m_stoppable = stoppable; }
    // How far the work is (done, total), shown while it runs; called on the GUI thread.
    void setAmounts(std::function<QPair<qint64, qint64>()> amounts) { m_amounts = std::move(amounts); }

    // Runs work and waits for it. True when it ended and result holds its outcome,
    // false when it was given up.
    bool run(PackageBuild::Work work, QString &result);

private:
    QWidget *m_parent;
    QString m_title;
    QString m_label;
    bool m_stoppable = false;
    std::function<QPair<qint64, qint64>()> m_amounts;
};
