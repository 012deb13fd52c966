#pragma once
// SIGTERM, SIGINT and SIGHUP close the studio as its close button does (settings saved,
// documents asked about), instead of ending it on the spot.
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
