#pragma once
// SIGTERM, SIGINT and SIGHUP are turned into a signal of the event loop, so that the
// studio ends through its own shut-down (what can be saved is) instead of on the spot.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    void onReadable();
    QSocketNotifier *m_notifier = nullptr;
};
