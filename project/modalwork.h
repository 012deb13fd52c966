#pragma once
// Runs work the user waits for (an export, an import, the work-directory move) as a
// ThreadJob and follows it from the GUI thread: a progress is shown over the window,
// the handler that started it returns, and the work's end is told once, from the
// main loop. The progress runs nothing inside
// itself: its update only paints. While it stands the window takes no input but its
// close and the quit key, which ask about the work (settleForQuit). Where the work
// must end now, the studio ends what still runs (endAll): at its shut-down, when no
// event loop runs any more, and at a logout or an agreed quit, from inside the running
// loop. Either way the work is given up, or asked to stop and its end awaited on the
// spot, without turning the loop.
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

#include "project/threadjob.h"

class QProgressBar;
class QProgressDialog;
class QTimer;
class QWidget;

class ModalWork : public QObject
{
    Q_OBJECT

public:
    // Told once on the GUI thread: ended is false when the work was given up (errorText
    // is then empty), otherwise errorText is its outcome, empty on success.
    using Finished = std::function<void(bool ended, const QString &errorText)>;

    // parent is the progress's; the object deletes itself once finished was told.
    ModalWork(QWidget *parent, const QString &title, const QString &label);
    ~ModalWork() override;

    // Not stoppable, Cancel gives the work up at once; stoppable, Cancel calls it off
    // through its gate and the work's end, with its outcome (what it took back), is
    // awaited. Work that has not begun (it waits behind another build) is given up at
    // once either way.
    void setStoppable(bool stoppable) { m_stoppable = stoppable; }
    // How far the work is (done, total), shown while it runs; called on the GUI thread.
    void setAmounts(std::function<QPair<qint64, qint64>()> amounts) { m_amounts = std::move(amounts); }

    // Shows the progress, starts work and returns; finished is told once it ended,
    // was called off or was given up.
    void start(ThreadJob::Work work, Finished finished);

    // Whether work started here has not been told its end yet (a second one is refused).
    static bool isAnyRunning();
    // Every work still running is given up, or, stoppable, asked to stop and its end
    // awaited without turning the event loop (whether one runs or not: the shut-down,
    // a logout, an agreed quit); each is told before this returns.
    static void endAll();
    // Whether endAll is telling the ends: what is told then shows no box, it writes to the log.
    static bool isEndingAll();
    // The user quits while work runs: asks whether to cancel it and quit (the default keeps
    // it going). True when nothing runs any more (it ended meanwhile, or was ended here).
    static bool settleForQuit(QWidget *parent);
    // Runs then from the main loop once no progress stands (at once when none does);
    // not at all when context is gone by then.
    static void whenNoneStands(QObject *context, std::function<void()> then);

protected:
    // Holds the input of the progress's window while it stands.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancelRequested();
    void askToStop();
    void finish(bool ended, const QString &errorText);

    QPointer<QWidget> m_parent;
    QString m_title;
    QString m_label;
    bool m_stoppable = false;
    bool m_stopping = false;
    std::function<QPair<qint64, qint64>()> m_amounts;
    Finished m_finished;
    QPointer<QProgressDialog> m_dialog;
    // Set on the dialog: the dialog's own setValue would run the event loop inside it.
    QPointer<QProgressBar> m_bar;
    QPointer<QWidget> m_heldWindow;
    QTimer *m_poll = nullptr;
    ThreadJob m_build;
};
