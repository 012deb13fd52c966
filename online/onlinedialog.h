#pragma once
// A dialog that holds one exchange with the web service at a time: the request
// out, the reply read up to its limit, the time-out. What a reply means is the
// dialog's own (replyEnded).
#include <QByteArray>
#include <QDialog>
#include <QSize>
#include <QString>

class ManageDebugInfo;
class QGridLayout;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class OnlineDialog : public QDialog
{
    Q_OBJECT
public:
    OnlineDialog(ManageDebugInfo *log, QWidget *parent = nullptr);
    // The exchange still out is aborted silently.
    ~OnlineDialog() override;

    bool replyOk() const { return m_replyOk; }

protected:
    // Names, titles and sizes the dialog; the grid its content goes in.
    QGridLayout *setUpFrame(const char *name, const QString &title, const QSize &size);
    // Forgets the last exchange's reply body and failure.
    void beginExchange();
    // Posts body to url; replyEnded is told once the reply has ended.
    void postExchange(const QString &url, const QByteArray &body);
    // The reply ended: m_replyOk, m_failure and response say how.
    virtual void replyEnded() = 0;
    // Lets go of the ended reply and of its body.
    void releaseReply();
    // Aborts the exchange still out, which then tells nothing.
    void dropReply();

    ManageDebugInfo *log;
    QNetworkReply *reply = nullptr;
    QByteArray response;
    bool m_replyOk = false;
    // Why the running exchange failed; empty while nothing went wrong.
    QString m_failure;

private slots:
    void replyFinished(QNetworkReply *finishedReply);
    void slotReadyRead();
    void finished();
    void timedOut();

private:
    QNetworkAccessManager *manager;
    QTimer *m_timer;
};
