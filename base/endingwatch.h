#pragma once
// Watches for the application's ending while a question stands: a question the
// ending cut short has no answer, and whoever asked it changes nothing.
#include <QMetaObject>

class EndingWatch
{
public:
    EndingWatch();
    ~EndingWatch();
    EndingWatch(const EndingWatch &) = delete;
    EndingWatch &operator=(const EndingWatch &) = delete;

    // The application began to end since the watch started.
    bool ended() const { return m_ended; }

private:
    bool m_ended = false;
    QMetaObject::Connection m_connection;
};
