#pragma once
// The longest the event loop stood still while the meter ran: a precise timer
// ticks every millisecond, and the widest space between two ticks (or between
// the last tick and the stop, so a stall reaching to the end counts) is kept.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class StallMeter
{
public:
    StallMeter()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_ticks.start();
    }

    // Stops the meter; the longest stall in milliseconds.
    double stopMs()
    {
        if (m_ticks.isActive()) {
            m_ticks.stop();
            tick();
        }
        return double(m_longest) * 1e-6;
    }

    double elapsedSeconds() const { return double(m_clock.nsecsElapsed()) * 1e-9; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }

    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
