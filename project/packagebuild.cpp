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
    std::atomic<bool> cancelled{false};
    std::function<void()> cleanup;
};

PackageBuild::PackageBuild(QObject *parent) : QObject(parent) {}

PackageBuild::~PackageBuild()
{
    cancel();
}

void PackageBuild::start(Work work, std::function<void()> cleanup)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->cleanup = std::move(cleanup);
    m_current = job;
    buildThread().start(QRunnable::create([job, work] {
        const QString error = job->cancelled ? QString() : work(job->cancelled);
        std::lock_guard<std::mutex> lock(job->mutex);
        PackageBuild *owner = job->owner;
        if (!owner || job->cancelled)
            return;
        QMetaObject::invokeMethod(
            owner,
            [owner, job, error] {
                // Given up after it was done, before this turn came.
                if (owner->m_current != job)
                    return;
                owner->m_current.reset();
                emit owner->finished(error);
                if (job->cleanup)
                    after(job->cleanup);
            },
            Qt::QueuedConnection);
    }));
}

PackageBuild::Work PackageBuild::exporting(const ManageProject &project, const QString &packagePath)
{
    return [copy = ManageProject(project), packagePath](const std::atomic<bool> &cancelled) mutable {
        return copy.exportPackage(packagePath, &cancelled);
    };
}

void PackageBuild::cancel()
{
    const std::shared_ptr<Job> job = std::move(m_current);
    m_current.reset();
    if (!job)
        return;
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->cancelled = true;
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
