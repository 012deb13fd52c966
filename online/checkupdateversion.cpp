/*
 * Runs one version check at a time and turns its outcome into the texts and buttons of a small
 * dialog. checkVersion resets the flags and texts, then sendMessage builds and seals the request
 * and hands it to the base class, which calls replyEnded once the exchange has ended. There the
 * path splits into failure, a different version, or no difference. m_showResult, set at the start,
 * decides whether a failure or an unchanged version is shown; a different version is shown
 * regardless.
 */
#include "online/checkupdateversion.h"

#include "base/commonfunctions.h"
#include "base/constants.h"
#include "online/webexchange.h"
#include "widgets/managedebuginfo.h"

#include "Kiv/KivGameAssistant.pb.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>

namespace
{

// The developer site that lists the studio's downloads.
const char *const kDeveloperSite = "http://open.lumora.invalid";

// The layout that gets the item through addItem owns it from then on. The width is a preferred one
// that may grow, so the spacers share the spare room of their row.
QSpacerItem *spacer(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

CheckUpdateVersion::CheckUpdateVersion(ManageDebugInfo *log, QWidget *parent) : OnlineDialog(log, parent)
{
    setupUi();
    setButtonStyle(_button_ok, "_button_ok");
    setButtonStyle(_button_cancel, "_button_cancel");

    connect(_button_ok, &QPushButton::clicked, this, &CheckUpdateVersion::Update);
    connect(_button_cancel, &QPushButton::clicked, this, &CheckUpdateVersion::cancelUpdate);
}

// Has to run before the constructor's styling and connects, which use the buttons made here. The
// button texts are placeholders until checkVersion sets them.
void CheckUpdateVersion::setupUi()
{
    QGridLayout *grid = setUpFrame("CheckUpdateVersion", tr("CheckUpdateVersion"), QSize(425, 111));

    QHBoxLayout *top = new QHBoxLayout();
    top->setObjectName("horizontalLayout");
    _label_content = new QLabel(this);
    _label_content->setObjectName("_label_content");
    _label_content->setText(tr("find a new version"));
    top->addItem(spacer(71));
    top->addWidget(_label_content);
    top->addItem(spacer(71));

    QHBoxLayout *bottom = new QHBoxLayout();
    bottom->setObjectName("horizontalLayout_2");
    _button_ok = new QPushButton(this);
    _button_ok->setObjectName("_button_ok");
    _button_ok->setText(QStringLiteral("PushButton"));
    _button_cancel = new QPushButton(this);
    _button_cancel->setObjectName("_button_cancel");
    _button_cancel->setText(QStringLiteral("PushButton"));
    bottom->addItem(spacer(71));
    bottom->addWidget(_button_ok);
    bottom->addItem(spacer(72));
    bottom->addWidget(_button_cancel);
    bottom->addItem(spacer(71));

    grid->addLayout(top, 0, 0);
    grid->addLayout(bottom, 1, 0);
}

QString CheckUpdateVersion::serviceUrl()
{
    return serviceUrlFrom("LUMORA_UPDATE_URL", updateUrl);
}

QString CheckUpdateVersion::toolListUrl()
{
    return QString(kDeveloperSite) + "/open/dist/toolList.html";
}

void CheckUpdateVersion::checkVersion(bool showResult)
{
    m_newVersionFound = false;
    m_showResult = showResult;
    _label_content->setText(tr("is checking now"));
    _button_cancel->setText(tr("cancel"));
    _button_ok->setText(tr("update right now"));
    // Stays disabled until replyEnded finds a different version.
    _button_ok->setEnabled(false);
    sendMessage();
}

void CheckUpdateVersion::sendMessage()
{
    // A check started while another runs replaces it: only the newer answer counts.
    dropReply();
    // dropReply leaves the bytes read so far in response; they are cleared here before the new
    // exchange uses the same buffer.
    beginExchange();

    KivProto::RequestUpdate request;
    KivProto::RequestBase *base = request.mutable_requestbase();
    base->set_requestid(101);
    base->set_serverid(1);
    base->set_requestfunction("REQUEST_UPDATE");
    base->set_requesttype(KivProto::RT_User);
    fillClientIdentity(request.mutable_userinfo(), appVersion);
    const QByteArray body = encodeRequestBody(request);
    // An empty body stands for a failed sealing; returning here leaves nothing posted and no timer
    // running.
    if (body.isEmpty()) {
        m_failure = tr("the request could not be sealed");
        reportFailure();
        return;
    }

    postExchange(serviceUrl(), body);
}

void CheckUpdateVersion::replyEnded()
{
    if (!m_replyOk) {
        // This clears the body but not m_failure, which reportFailure still needs.
        releaseReply();
        reportFailure();
        return;
    }
    KivProto::ResponseUpdate answer;
    // Has to come before releaseReply, which empties response.
    m_failure = readReply(response, &answer);
    releaseReply();
    if (!m_failure.isEmpty()) {
        // An unreadable answer says nothing about the version; it is never taken as "up to date".
        reportFailure();
        return;
    }
    if (log)
        log->inputString(tr("checking version success"));

    const QString version = QString::fromUtf8(answer.version().data(), int(answer.version().size()));
    // Tests for difference, not order: with appVersion 2.1, both 2.2 and 2.0 count as new, while
    // 2.1 followed by a line break does not, since simplified trims it.
    if (!version.isEmpty())
        m_newVersionFound = version.simplified() != appVersion;
    if (m_newVersionFound) {
        _label_content->setText(tr("find a new version"));
        _button_ok->setText(tr("update right now"));
        _button_ok->setEnabled(true);
        if (log)
            log->inputString(tr("find a new version"));
        show();
    } else {
        _label_content->setText(tr("the current version is lastest"));
        _button_ok->setText(tr("no update"));
        _button_cancel->setText(tr("close"));
        if (log)
            log->inputString(tr("the current version is lastest"));
        if (m_showResult)
            show();
    }
}

void CheckUpdateVersion::reportFailure()
{
    // A check the user did not ask for fails quietly: an offline start is no fault to report.
    if (!m_showResult)
        return;
    if (log)
        log->inputString(tr("checking version failed: %1").arg(m_failure));
    _label_content->setText(tr("checking version failed:\n%1").arg(m_failure));
    _button_ok->setText(tr("update right now"));
    _button_ok->setEnabled(false);
    _button_cancel->setText(tr("close"));
    show();
}

void CheckUpdateVersion::Update()
{
    // The slot is public, so it checks the flag itself and does not rely on the button being
    // disabled.
    if (m_newVersionFound)
        QDesktopServices::openUrl(QUrl(toolListUrl()));
}

void CheckUpdateVersion::cancelUpdate()
{
    close();
}
