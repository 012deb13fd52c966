// Linked into the start-up children: at the first paint of a top-level window the
// process writes the monotonic time to the descriptor named by LUMORA_BENCH_PAINT_FD
// and ends at once, so that only the way to the first picture is measured.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace
{

int reportFd()
{
    const char *value = std::getenv("LUMORA_BENCH_PAINT_FD");
    return value ? std::atoi(value) : -1;
}

[[noreturn]] void reportAndExit(int code)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const int fd = reportFd();
    if (fd >= 0 && code == 0 && write(fd, &ns, sizeof ns) != sizeof ns)
        code = 4;
    _exit(code);
}

// The paint of a window runs to its end (children, flush) before the posted
// event below is delivered.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            m_seen = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            // LUMORA_BENCH_GRAB keeps the first picture, to compare the look across changes.
            const QString grab = qEnvironmentVariable("LUMORA_BENCH_GRAB");
            if (!grab.isEmpty())
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (window->isVisible())
                        window->grab().save(grab);
            reportAndExit(0);
        }
        return QObject::event(event);
    }

private:
    bool m_seen = false;
};

void installFirstPaint()
{
    auto *hook = new FirstPaint;
    QCoreApplication::instance()->installEventFilter(hook);
    // A child that never paints must not hang the benchmark.
    QTimer::singleShot(30000, [] { reportAndExit(3); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
