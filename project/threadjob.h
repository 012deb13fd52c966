#pragma once
// Runs a job off the GUI thread, on the one job thread, after every job started
// before it, and says on the GUI thread how it ended: package builds, the
// work-directory move, a run request, the freeing of the adb port. A job given up
// is cancelled and says nothing.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "base/cancelgate.h"

class ManageProject;

class ThreadJob : public QObject
{
public:
    // How a build ended: an error text, empty on success, and what is still to be
    // done once it was not given up (its error text then counts).
    struct Outcome {
        Outcome(const QString &error = QString(), std::function<QString()> finishOnGuiThread = {})
            : error(error), finishOnGuiThread(std::move(finishOnGuiThread))
        {
        }
        QString error;
        // Runs on the GUI thread, before the build's end is told.
        std::function<QString()> finishOnGuiThread;
    };
    // The build; runs on the build thread, looks at cancel between its steps and
    // stops once it is called off.
    using Work = std::function<Outcome(CancelGate &cancel)>;
    // Told on the GUI thread how a build ended: an error text, empty on success.
    using FinishedOnGuiThread = std::function<void(const QString &error)>;
    // Runs on the build thread after the build, whichever way it ended.
    using CleanupOnBuildThread = std::function<void()>;

    explicit ThreadJob(QObject *parent = nullptr);
    ~ThreadJob() override;

    // Starts work once the builds before it have ended; a build of this object
    // still under way is given up first, so only the one started last is told
    // (finished) how it ended. cleanup runs once the build was given up, or after
    // finished was told.
    void start(Work work, FinishedOnGuiThread finished = {}, CleanupOnBuildThread cleanup = {});
    // The export of a copy of the project as it is now (the GUI may change the original);
    // the digest goes into the project's manifest on the GUI thread, into the file as it is then.
    // notes, when given, receives the build's notes (files packed unconverted) before it is told.
    static Work exporting(const ManageProject &project, const QString &packagePath,
                          std::shared_ptr<QStringList> notes = {});
    // Gives up the build under way; its finished is not told, and once this
    // returns the build puts nothing in place.
    void cancel();
    // Calls the build off through its gate, as cancel does, but its end is still
    // awaited and told: the work says how it stopped (what it took back).
    void stop();
    // Gives up the build when it has not begun yet (it waits behind another one):
    // true then, and it never runs. A build under way is left alone.
    bool withdraw();
    // Waits, without an event loop, until the build under way has ended and tells its
    // finished here and now. False when there is none (it was given up).
    bool awaitEnd();
    bool isBusy() const { return bool(m_current); }

    // Runs work on the build thread after every build started before it.
    static void after(std::function<void()> work);
    // Waits until every build started so far has ended.
    static void waitForAll();

private:
    struct Job;
    // What is still to be done on the GUI thread once job has ended.
    void deliver(const std::shared_ptr<Job> &job);
    std::shared_ptr<Job> m_current;
};
