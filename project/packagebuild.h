#pragma once
// Builds a package off the GUI thread, one build after another, and says on the
// GUI thread how it ended. A build given up is cancelled and says nothing.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class ManageProject;

class PackageBuild : public QObject
{
    Q_OBJECT
public:
    // The build; it looks at the flag between its steps and stops once it is set.
    // Returns an error text, empty on success.
    using Work = std::function<QString(const std::atomic<bool> &cancelled)>;

    explicit PackageBuild(QObject *parent = nullptr);
    ~PackageBuild() override;

    // Starts work once the builds before it have ended; a build of this object
    // still under way is cancelled first. cleanup runs on the build thread once
    // the build was given up, or after finished was handled.
    void start(Work work, std::function<void()> cleanup = {});
    // The export of a copy of the project as it is now (the GUI may change the original).
    static Work exporting(const ManageProject &project, const QString &packagePath);
    // Gives up the build under way; finished is not emitted for it.
    void cancel();
    bool isBusy() const { return bool(m_current); }

    // Runs work after every build started before it.
    static void after(std::function<void()> work);
    // Waits until every build started so far has ended.
    static void waitForAll();

signals:
    void finished(const QString &error);

private:
    struct Job;
    std::shared_ptr<Job> m_current;
};
