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
            if (m_counting)
                m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_ticks.start();
    }

    void stop() { m_ticks.stop(); }
    // Only the gaps that end while counting are kept (all of them unless told
    // otherwise); the end of counting ends the gap under way.
    void setCounting(bool counting)
    {
        if (m_counting && !counting)
            m_longest = qMax(m_longest, m_clock.elapsed() - m_last);
        m_counting = counting;
    }
    qint64 longest() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    bool m_counting = true;
};
