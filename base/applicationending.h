#pragma once
// The application ending on its own (a termination signal, a logout, a restart)
// ends every event loop, a modal dialog's too: a question ended that way has no
// answer, and whoever asked it takes back what the question was about. Those who
// ask watch the signal while their question stands.
#include <QObject>

class ApplicationEnding : public QObject
{
    Q_OBJECT
public:
    static ApplicationEnding *instance();
    // Says that the application ends, then ends every event loop with code.
    static void request(int code = 0);

signals:
    void ending();

private:
    ApplicationEnding() = default;
};
