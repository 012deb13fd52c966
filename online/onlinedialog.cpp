/*
 * Carries one request from post to end and leaves its meaning to the derived dialog. postExchange
 * starts the reply and the timer, slotReadyRead gathers the body, replyFinished settles m_failure
 * and m_replyOk, and finished then calls replyEnded. That last order matters, since replyEnded
 * reads both. The slots compare against reply, so signals of a reply already let go are ignored.
 */
#include "online/onlinedialog.h"

#include "online/webexchange.h"
#include "widgets/dialogform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

OnlineDialog::OnlineDialog(ManageDebugInfo *log, QWidget *parent) : QDialog(parent), log(log)
{
    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &OnlineDialog::replyFinished);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OnlineDialog::timedOut);
}

OnlineDialog::~OnlineDialog()
{
    // The manager takes its replies down with it; none of their last signals may reach a half-gone dialog.
    manager->disconnect(this);
    // Runs after the disconnect, so aborting here cannot reach replyFinished through the manager.
    dropReply();
}

QGridLayout *OnlineDialog::setUpFrame(const char *name, const QString &title, const QSize &size)
{
    setWindowTitle(title);
    return DialogForm::beginSpaced(this, name, size);
}

void OnlineDialog::beginExchange()
{
    // m_failure has to start empty, because replyFinished takes an empty one as success.
    response.clear();
    m_failure.clear();
    m_replyOk = false;
}

void OnlineDialog::postExchange(const QString &url, const QByteArray &body)
{
    reply = postRequest(manager, url, body);
    connect(reply, &QNetworkReply::readyRead, this, &OnlineDialog::slotReadyRead);
    connect(reply, &QNetworkReply::finished, this, &OnlineDialog::finished);
    m_timer->start(requestTimeoutMs());
}

void OnlineDialog::replyFinished(QNetworkReply *finishedReply)
{
    if (finishedReply != reply)
        return;
    m_timer->stop();
    // The earlier reason goes in as well, so one set by timedOut or slotReadyRead is at hand when
    // the final one is chosen.
    m_failure = finishedReplyFailure(reply, m_failure);
    m_replyOk = m_failure.isEmpty();
}

void OnlineDialog::slotReadyRead()
{
    if (!reply || sender() != reply)
        return;
    readBoundedReply(reply, &response, &m_failure);
}

void OnlineDialog::finished()
{
    if (!reply || sender() != reply)
        return;
    replyEnded();
}

void OnlineDialog::timedOut()
{
    if (!reply)
        return;
    // The reason is set before abort, because abort makes the reply finish and replyFinished then
    // reads m_failure.
    m_failure = QCoreApplication::translate("WebExchange", "no answer within %1 ms").arg(m_timer->interval());
    reply->abort();
}

void OnlineDialog::releaseReply()
{
    // m_failure and m_replyOk stay as they are, so callers can still report the outcome
    // afterwards.
    m_timer->stop();
    response.clear();
    letGoOfReply(reply, this, false);
}

void OnlineDialog::dropReply()
{
    m_timer->stop();
    letGoOfReply(reply, this, true);
}
