#include "project/buildprogress.h"

#include <QList>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace
{
// Started and not told yet, in the order they were started.
QList<BuildProgress *> &running()
{
    static QList<BuildProgress *> list;
    return list;
}
} // namespace

BuildProgress::BuildProgress(QWidget *parent, const QString &title, const QString &label)
    : m_parent(parent), m_title(title), m_label(label)
{
}

BuildProgress::~BuildProgress()
{
    // Gone untold (its window went first): the work is given up, it puts nothing in place.
    running().removeAll(this);
    m_build.cancel();
    delete m_dialog;
}

bool BuildProgress::isAnyRunning()
{
    return !running().isEmpty();
}

void BuildProgress::start(PackageBuild::Work work, Finished finished)
{
    m_finished = std::move(finished);
    running().append(this);
    // Goes with the window it belongs to; its work is then given up untold.
    if (m_parent)
        connect(m_parent, &QObject::destroyed, this, [this] { delete this; });

    auto *progress = new QProgressDialog(m_label, tr("cancel"), 0, 0, m_parent);
    m_dialog = progress;
    progress->setWindowTitle(m_title);
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    // Cancel and closing say canceled, Esc rejects: none of them ends the work by itself.
    disconnect(progress, &QProgressDialog::canceled, progress, &QProgressDialog::cancel);
    connect(progress, &QProgressDialog::canceled, this, &BuildProgress::cancelRequested);
    connect(progress, &QDialog::rejected, this, &BuildProgress::cancelRequested);

    if (m_amounts) {
        m_poll = new QTimer(this);
        // Permille: byte counts do not fit the dialog's int range.
        connect(m_poll, &QTimer::timeout, this, [this] {
            const QPair<qint64, qint64> now = m_amounts();
            if (now.second <= 0 || m_stopping || !m_dialog)
                return;
            m_dialog->setMaximum(1000);
            m_dialog->setValue(int(qMin<qint64>(1000, now.first * 1000 / now.second)));
        });
        m_poll->start(50);
    }

    m_build.start(std::move(work), [this](const QString &errorText) { finish(true, errorText); });
    progress->show();
}

void BuildProgress::cancelRequested()
{
    if (!running().contains(this))
        return;
    // Work not begun yet is given up at once, whatever else waits on the build thread.
    if (!m_stoppable || m_build.withdraw()) {
        m_build.cancel();
        finish(false, QString());
        return;
    }
    askToStop();
    // Closed or rejected, it is hidden once this returns: it comes back while the work runs.
    QTimer::singleShot(0, this, [this] {
        if (m_dialog && running().contains(this) && !m_dialog->isVisible())
            m_dialog->show();
    });
}

void BuildProgress::askToStop()
{
    if (m_stopping)
        return;
    m_stopping = true;
    // The work takes back what it did: the window waits for that, still modal.
    m_build.stop();
    if (!m_dialog)
        return;
    m_dialog->setLabelText(tr("cancelling..."));
    // Disabled, not removed: the button is the sender of the signal that asks.
    if (auto *button = m_dialog->findChild<QPushButton *>())
        button->setEnabled(false);
}

void BuildProgress::finish(bool ended, const QString &errorText)
{
    if (!running().removeAll(this))
        return;
    if (m_poll)
        m_poll->stop();
    // The progress goes before the work's end is told (what is told may ask a question),
    // not at once: this may run inside its own Cancel button's click.
    if (m_dialog) {
        m_dialog->reset();
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    const Finished finished = std::move(m_finished);
    m_finished = nullptr;
    if (finished)
        finished(ended, errorText);
    deleteLater();
}

void BuildProgress::endAll()
{
    // A work started by what is told is ended here as well.
    while (!running().isEmpty()) {
        QPointer<BuildProgress> progress = running().first();
        if (!progress->m_stoppable || progress->m_build.withdraw()) {
            progress->m_build.cancel();
            progress->finish(false, QString());
        } else {
            progress->askToStop();
            // No loop will tell the work's end: it is awaited here, and told by awaitEnd.
            if (!progress->m_build.awaitEnd())
                progress->finish(false, QString());
        }
        delete progress.data();
    }
}
