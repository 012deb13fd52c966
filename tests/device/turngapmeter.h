#pragma once
// The longest the event loop stood still while the meter ran: a timer ticks
// every 5 ms, and the widest space between two ticks is kept.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class TurnGapMeter
{
public:
    TurnGapMeter()
    {
        m_ticks.setInterval(5);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_ticks.start();
    }

    void stop() { m_ticks.stop(); }
    qint64 longest() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
