#pragma once
// Runs a call once, right after the first paint of a widget (or after a while when it
// never paints), so that work the first picture does not need comes after it.
#include <QObject>

#include <functional>

class QWidget;

class AfterFirstPaint : public QObject
{
public:
    // The call runs at most once; the object deletes itself afterwards.
    static void run(QWidget *widget, std::function<void()> call);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *widget, std::function<void()> call);
    void runOnce();

    std::function<void()> m_call;
    bool m_paintSeen = false;
};
