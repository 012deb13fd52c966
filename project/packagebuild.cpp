#include "project/packagebuild.h"

#include "project/manageproject.h"

#include <QRunnable>
#include <QThreadPool>

#include <mutex>

namespace
{

// One thread: a build never writes the package or the manifest while another
// one, given up a moment ago, still does.
QThreadPool &buildThread()
{
    static QThreadPool pool;
    static const bool single = (pool.setMaxThreadCount(1), true);
    Q_UNUSED(single);
    return pool;
}

} // namespace

// Shared with the worker; owner is cleared (under the lock) when nobody waits any more.
struct PackageBuild::Job {
    std::mutex mutex;
    PackageBuild *owner = nullptr;
    BuildCancel cancel;
    Finished finished;
    std::function<void()> cleanup;
};

PackageBuild::PackageBuild(QObject *parent) : QObject(parent) {}

PackageBuild::~PackageBuild()
{
    cancel();
}

void PackageBuild::start(Work work, Finished finished, std::function<void()> cleanup)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->finished = std::move(finished);
    job->cleanup = std::move(cleanup);
    m_current = job;
    buildThread().start(QRunnable::create([job, work] {
        const Outcome outcome = job->cancel.isCancelled() ? Outcome() : work(job->cancel);
        std::lock_guard<std::mutex> lock(job->mutex);
        PackageBuild *owner = job->owner;
        if (!owner || job->cancel.isCancelled())
            return;
        QMetaObject::invokeMethod(
            owner,
            [owner, job, outcome] {
                // Given up after it was done, before this turn came.
                if (owner->m_current != job)
                    return;
                owner->m_current.reset();
                QString error = outcome.error;
                if (error.isEmpty() && outcome.finish)
                    error = outcome.finish();
                if (job->finished)
                    job->finished(error);
                if (job->cleanup)
                    after(job->cleanup);
            },
            Qt::QueuedConnection);
    }));
}

PackageBuild::Work PackageBuild::exporting(const ManageProject &project, const QString &packagePath,
                                           std::shared_ptr<QStringList> notes)
{
    return [copy = ManageProject(project), packagePath, notes](BuildCancel &cancel) mutable {
        auto digest = std::make_shared<QString>();
        const QString error = copy.buildPackage(packagePath, &cancel, digest.get(), notes.get());
        return Outcome(error, [copy = std::move(copy), digest]() mutable { return copy.recordBinSha1(*digest); });
    };
}

void PackageBuild::cancel()
{
    const std::shared_ptr<Job> job = std::move(m_current);
    m_current.reset();
    if (!job)
        return;
    // Waits for a package being put in place this very moment; none is afterwards.
    job->cancel.cancel();
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->owner = nullptr;
    }
    if (job->cleanup)
        after(job->cleanup);
}

void PackageBuild::after(std::function<void()> work)
{
    buildThread().start(QRunnable::create(std::move(work)));
}

void PackageBuild::waitForAll()
{
    buildThread().waitForDone();
}
