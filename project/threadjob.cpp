#include "project/threadjob.h"

#include "project/manageproject.h"

#include <QRunnable>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace
{

// One thread: a build never writes the package or the manifest while another
// one, given up a moment ago, still does.
QThreadPool &jobThread()
{
    static QThreadPool pool;
    static const bool single = (pool.setMaxThreadCount(1), true);
    Q_UNUSED(single);
    return pool;
}

} // namespace

// Shared with the worker, under its mutex. A job only stopped keeps its owner and is told.
struct ThreadJob::Job {
    // Nobody waits for it any more: it is not told, and, still queued, it never runs.
    bool isGivenUp() const { return !owner; }
    void giveUp() { owner = nullptr; }

    std::mutex mutex;
    std::condition_variable changed;
    // Queued until the build thread takes it; a job given up while queued ends without running.
    enum class State { Queued, Running, Ended } state = State::Queued;
    ThreadJob *owner = nullptr;
    CancelGate cancel;
    FinishedOnGuiThread finished;
    CleanupOnBuildThread cleanup;
    Outcome outcome;
};

ThreadJob::ThreadJob(QObject *parent) : QObject(parent) {}

ThreadJob::~ThreadJob()
{
    cancel();
}

void ThreadJob::start(Work work, FinishedOnGuiThread finished, CleanupOnBuildThread cleanup)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->finished = std::move(finished);
    job->cleanup = std::move(cleanup);
    m_current = job;
    jobThread().start(QRunnable::create([job, work] {
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            // Given up while queued. One stopped while queued runs: it sees its gate
            // closed at once, and says so.
            if (job->isGivenUp()) {
                job->state = Job::State::Ended;
                job->changed.notify_all();
                return;
            }
            job->state = Job::State::Running;
        }
        Outcome outcome = work(job->cancel);
        std::lock_guard<std::mutex> lock(job->mutex);
        job->outcome = std::move(outcome);
        job->state = Job::State::Ended;
        job->changed.notify_all();
        if (job->isGivenUp())
            return;
        ThreadJob *owner = job->owner;
        QMetaObject::invokeMethod(
            owner, [owner, job] { owner->deliver(job); }, Qt::QueuedConnection);
    }));
}

void ThreadJob::deliver(const std::shared_ptr<Job> &job)
{
    // Given up after it was done, before this turn came; or told already.
    if (m_current != job)
        return;
    m_current.reset();
    QString error = job->outcome.error;
    if (error.isEmpty() && job->outcome.finishOnGuiThread)
        error = job->outcome.finishOnGuiThread();
    if (job->finished)
        job->finished(error);
    if (job->cleanup)
        after(job->cleanup);
}

ThreadJob::Work ThreadJob::exporting(const ManageProject &project, const QString &packagePath,
                                           std::shared_ptr<QStringList> notes)
{
    return [copy = ManageProject(project), packagePath, notes](CancelGate &cancel) mutable {
        auto digest = std::make_shared<QString>();
        const QString error = copy.buildPackage(packagePath, &cancel, digest.get(), notes.get());
        return Outcome(error, [copy = std::move(copy), digest]() mutable { return copy.recordBinSha1(*digest); });
    };
}

void ThreadJob::cancel()
{
    const std::shared_ptr<Job> job = std::move(m_current);
    m_current.reset();
    if (!job)
        return;
    // Waits for a package being put in place this very moment; none is afterwards.
    job->cancel.cancel();
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->giveUp();
    }
    if (job->cleanup)
        after(job->cleanup);
}

void ThreadJob::stop()
{
    if (m_current)
        m_current->cancel.cancel();
}

bool ThreadJob::withdraw()
{
    if (!m_current)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_current->mutex);
        if (m_current->state != Job::State::Queued)
            return false;
        // Given up under the lock the worker takes before it begins: it never runs.
        m_current->giveUp();
    }
    cancel();
    return true;
}

bool ThreadJob::awaitEnd()
{
    const std::shared_ptr<Job> job = m_current;
    if (!job)
        return false;
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        job->changed.wait(lock, [&job] { return job->state == Job::State::Ended; });
    }
    deliver(job);
    return true;
}

void ThreadJob::after(std::function<void()> work)
{
    jobThread().start(QRunnable::create(std::move(work)));
}

void ThreadJob::waitForAll()
{
    jobThread().waitForDone();
}
