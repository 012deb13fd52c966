#include "project/buildprogress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

BuildProgress::BuildProgress(QWidget *parent, const QString &title, const QString &label)
    : m_parent(parent), m_title(title), m_label(label)
{
}

bool BuildProgress::run(PackageBuild::Work work, QString &result)
{
    QProgressDialog progress(m_label, tr("cancel"), 0, 0, m_parent);
    progress.setWindowTitle(m_title);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);

    // The loop ends for one of these, or, with none, because the application ends.
    enum class Event { None, Done, Cancel };
    Event event = Event::None;
    QEventLoop loop;
    const auto cancelled = [&] {
        if (event == Event::None)
            event = Event::Cancel;
        loop.quit();
    };
    // Cancel and closing say canceled, Esc rejects: none of them ends the wait by itself.
    QObject::disconnect(&progress, &QProgressDialog::canceled, &progress, &QProgressDialog::cancel);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, cancelled);
    QObject::connect(&progress, &QDialog::rejected, &loop, cancelled);

    PackageBuild build;
    bool stopping = false;
    // The work takes back what it did: the window waits for that, still modal.
    const auto askToStop = [&] {
        if (stopping)
            return;
        stopping = true;
        build.stop();
        progress.setLabelText(tr("cancelling..."));
        // Disabled, not removed: the button is the sender of the signal that asks.
        if (auto *button = progress.findChild<QPushButton *>())
            button->setEnabled(false);
    };
    QTimer poll;
    if (m_amounts) {
        // Permille: byte counts do not fit the dialog's int range.
        QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
            const QPair<qint64, qint64> now = m_amounts();
            if (now.second <= 0 || stopping)
                return;
            progress.setMaximum(1000);
            progress.setValue(int(qMin<qint64>(1000, now.first * 1000 / now.second)));
        });
        poll.start(50);
    }

    build.start(std::move(work), [&](const QString &error) {
        result = error;
        event = Event::Done;
        loop.quit();
    });
    // Whether the application began to end during the wait.
    bool applicationEnded = false;
    for (;;) {
        if (event == Event::None && !progress.isVisible())
            progress.show();
        // A loop started once the application is ending returns at once.
        if (event == Event::None)
            loop.exec();
        if (event == Event::Done)
            return true;
        if (event == Event::None)
            applicationEnded = true;
        // Work not begun yet is given up at once, whatever else waits on the build thread.
        if (!m_stoppable || build.withdraw()) {
            build.cancel();
            return false;
        }
        askToStop();
        if (applicationEnded) {
            // No loop will tell the work's end: it is awaited here, the window still.
            return build.awaitEnd();
        }
        event = Event::None;
    }
}
