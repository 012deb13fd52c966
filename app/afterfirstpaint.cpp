/*
 * A paint event and a one-second timer compete to reach runOnce. The first to arrive takes the
 * stored call, and the empty m_call turns a later arrival away.
 */
#include "app/afterfirstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstPaint::run(QWidget *widget, std::function<void()> call)
{
    new AfterFirstPaint(widget, std::move(call));
}

AfterFirstPaint::AfterFirstPaint(QWidget *widget, std::function<void()> call)
    : QObject(widget), m_call(std::move(call))
{
    widget->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { runOnce(); });
}

bool AfterFirstPaint::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_paintSeen) {
        m_paintSeen = true;
        // After the paint has run to its end.
        QTimer::singleShot(0, this, [this] { runOnce(); });
    }
    // False lets the paint event go on to the widget.
    return false;
}

void AfterFirstPaint::runOnce()
{
    if (!m_call)
        return;
    parent()->removeEventFilter(this);
    // Moved out before it runs, so an event loop inside the call cannot start it again.
    const std::function<void()> call = std::move(m_call);
    m_call = nullptr;
    call();
    deleteLater();
}
