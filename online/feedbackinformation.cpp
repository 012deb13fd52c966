/*
 * Checks a question and a contact, wraps them in two nested protobuf messages and sends them as
 * one exchange of the base class. commit validates the input and classifies the contact,
 * sendFeedback builds, seals and posts, and replyEnded judges the answer once the exchange has
 * ended. Failures from before and after the post meet in sendFailed, which takes the reason from
 * m_failure and leaves the form open; success closes it.
 */
#include "online/feedbackinformation.h"

#include "base/constants.h"
#include "online/webexchange.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace
{

const char *const kEmailPattern =
    "^[a-z0-9]+([._\\-]*[a-z0-9])*@([a-z0-9]+[-a-z0-9]*[a-z0-9]+.){1,63}[a-z0-9]+$";
// One non-zero digit and 4 to 10 more, so 5 to 11 in all: 10000 matches, 1234 and 01234 do not.
const char *const kQqPattern = "^[1-9][0-9]{4,10}$";
// Takes 11 digits, or 7 to 8 digits with an optional group of 3 or 4 before them and an optional
// group of 1 to 4 after them, joined by hyphens: 010-12345678-12 matches.
const char *const kPhonePattern = "((\\d{11})|^((\\d{7,8})|(\\d{4}|\\d{3})-(\\d{7,8})|(\\d{4}|\\d{3})-(\\d{7,"
                                  "8})-(\\d{4}|\\d{3}|\\d{2}|\\d{1})|"
                                  "(\\d{7,8})-(\\d{4}|\\d{3}|\\d{2}|\\d{1}))$)";

// Compiles each pattern once and keeps it under its pointer, not its text, so callers must pass
// constants that outlive the table. anchoredPattern matters for the phone pattern, whose 11-digit
// branch has no anchors of its own: without it, 12 digits would match through 11 of them. The
// static table has no lock, so calls belong on one thread.
bool matchesWhole(const char *pattern, const QString &text)
{
    static QHash<const char *, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    return it->match(text).hasMatch();
}

void setString(std::string *field, const QString &text)
{
    // Assigning with the length keeps a zero character inside the text; a null QString gives an
    // empty field.
    const QByteArray bytes = text.toUtf8();
    field->assign(bytes.constData(), size_t(bytes.size()));
}

} // namespace

FeedBackInformation::FeedBackInformation(ManageDebugInfo *log, QWidget *parent) : OnlineDialog(log, parent)
{
    setupUi();
    _line_contact->setPlaceholderText(tr("phonenumber/qq/mail"));

    const QString field = "border-image:url(:/images/images/search_back.png);color:black;";
    _text_edit->setStyleSheet(field);
    _line_contact->setStyleSheet(field);
    // The style sheet draws the hint in the text colour, so that it reads as typed
    // text: once the sheet is applied, grey marks it as a hint.
    _line_contact->ensurePolished();
    QPalette hint = _line_contact->palette();
    hint.setColor(QPalette::PlaceholderText, QColor("#8c8c8c"));
    _line_contact->setPalette(hint);
    const QString gap = QString(9, '\t') + ' ';
    // The selectors go by object name, so they apply as long as setupUi names the button
    // _button_commit. The gap is mere white space between rules.
    _button_commit->setStyleSheet(
        "QPushButton#_button_commit{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
        "border:1px solid black;}" +
        gap + "QPushButton#_button_commit:hover{border-image:url(:/images/images/button_hover_icon.png)}" +
        gap +
        "QPushButton#_button_commit:pressed,QPushButton#_button_commit:open{border-image:url(:/images/images/"
        "button_click_icon.png)}");
    connect(_button_commit, &QPushButton::clicked, this, &FeedBackInformation::commit);
}

void FeedBackInformation::setupUi()
{
    QGridLayout *grid = setUpFrame("FeedBackInformation", tr("FeedBackInformation"), QSize(400, 300));
    auto *questionLabel = new QLabel(this);
    questionLabel->setObjectName("_label_question");
    questionLabel->setText(tr("your question"));
    questionLabel->setStyleSheet("color:#a1a2a3");
    grid->addWidget(questionLabel, 0, 0, 1, 3);
    _text_edit = new QTextEdit(this);
    _text_edit->setObjectName("_text_edit");
    questionLabel->setBuddy(_text_edit);
    // Tab crosses the form; Ctrl+Tab types a tab into the question.
    _text_edit->setTabChangesFocus(true);
    _text_edit->installEventFilter(this);
    grid->addWidget(_text_edit, 1, 0, 1, 3);

    QHBoxLayout *contact = new QHBoxLayout();
    contact->setObjectName("horizontalLayout");
    contact->setSpacing(6);
    QLabel *label = new QLabel(this);
    label->setObjectName("label");
    label->setText(tr("contact style"));
    label->setStyleSheet("color:#a1a2a3");
    _line_contact = new QLineEdit(this);
    _line_contact->setObjectName("_line_contact");
    label->setBuddy(_line_contact);
    contact->addWidget(label);
    contact->addWidget(_line_contact);
    grid->addLayout(contact, 2, 0, 1, 3);

    grid->addItem(new QSpacerItem(145, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
    _button_commit = new QPushButton(this);
    _button_commit->setObjectName("_button_commit");
    _button_commit->setText(tr("commit"));
    grid->addWidget(_button_commit, 3, 1);
    grid->addItem(new QSpacerItem(144, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
}

bool FeedBackInformation::eventFilter(QObject *watched, QEvent *event)
{
    // Plain Tab passes on to the text edit, which moves the focus. The modifiers must equal Ctrl
    // exactly, so Ctrl with Shift passes on too. Returning true ends the event here, so the text
    // edit does not act on it as well.
    if (watched == _text_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            _text_edit->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The order settles overlaps: 12345678 fits both number patterns and gives QqNumber, which is
// tried first, while 010-12345678 fails there on its hyphen and gives PhoneNumber.
int FeedBackInformation::contactKind(const QString &contact)
{
    if (matchesWhole(kEmailPattern, contact))
        return EmailAddress;
    if (matchesWhole(kQqPattern, contact))
        return QqNumber;
    if (matchesWhole(kPhonePattern, contact))
        return PhoneNumber;
    return NoContact;
}

QString FeedBackInformation::serviceUrl()
{
    return serviceUrlFrom("LUMORA_BASEAPI_URL", baseApiUrl);
}

void FeedBackInformation::notice(const QString &text)
{
    MyMessageBox::showMessage(this, windowTitle(), text, MyMessageBox::Ok);
}

void FeedBackInformation::commit()
{
    // One feedback at a time: a second press while one is out would only race the first.
    if (reply)
        return;
    const QString question = _text_edit->toPlainText();
    // simplified serves the test for blank text; the question itself is sent as typed.
    if (question.simplified().isEmpty()) {
        notice(tr("please input your questions"));
        return;
    }
    const QString contact = _line_contact->text();
    if (contact.simplified().isEmpty()) {
        notice(tr("please input your contact information"));
        return;
    }
    // The contact goes in untrimmed: a number with a space before it is not blank, yet matches no
    // pattern and gets the notice below.
    const int kind = contactKind(contact);
    if (kind == NoContact) {
        notice(tr("please input your right contact information"));
        return;
    }
    sendFeedback(contact, question, kind);
}

// Expects no exchange to be out, which commit checks first, because postExchange overwrites reply.
// A kind outside the three named below leaves the contact fields unset.
void FeedBackInformation::sendFeedback(const QString &contact, const QString &question, int kind)
{
    beginExchange();

    KivProto::UserInfo identity;
    fillClientIdentity(&identity, tr("current version:") + appVersion);

    KivProto::KivBaseAPIProto api;
    api.set_result(0);
    api.set_subcmd(KivProto::SUBCMD_KivBaseAPIProto_FEEDBACKREQ);
    KivProto::KivBaseAPIReq *request = api.mutable_baseapi_req();
    *request->mutable_user_info() = identity;
    setString(request->mutable_details(), question);
    if (kind == PhoneNumber)
        setString(request->mutable_phonenumber(), contact);
    else if (kind == QqNumber)
        setString(request->mutable_qqnumber(), contact);
    else if (kind == EmailAddress)
        setString(request->mutable_emailaddress(), contact);

    // The request built above travels as serialized bytes in the body of this outer package; the
    // identity goes into both.
    KivProto::KivUnityCSPkg package;
    package.set_result(0);
    KivProto::KivUnityCSPkgHead *head = package.mutable_head();
    head->set_cmd(KivProto::CMD_KivBaseAPIProto);
    head->set_uin(0);
    head->set_requesttype(KivProto::RT_User);
    *head->mutable_user_info() = identity;
    std::string body;
    if (!api.IsInitialized() || !api.SerializeToString(&body)) {
        m_failure = tr("the request could not be sealed");
        sendFailed();
        return;
    }
    package.set_body(body);

    const QByteArray sealed = encodeRequestBody(package);
    if (sealed.isEmpty()) {
        m_failure = tr("the request could not be sealed");
        sendFailed();
        return;
    }
    postExchange(serviceUrl(), sealed);
    // sendFailed enables it again; on success the dialog closes instead.
    _button_commit->setEnabled(false);
}

void FeedBackInformation::replyEnded()
{
    // When the exchange itself failed, replyFinished has already put the reason in m_failure, and
    // the body is not parsed.
    if (m_replyOk) {
        // The answer is not evaluated beyond being a readable package with a readable body: an
        // unreadable one cannot confirm that the feedback arrived.
        KivProto::KivUnityCSPkg package;
        m_failure = readReply(response, &package);
        KivProto::KivBaseAPIProto api;
        // A partial parse accepts a body that lacks required fields, or an empty one; malformed
        // bytes fail.
        if (m_failure.isEmpty() && !api.ParsePartialFromString(package.body()))
            m_failure = tr("the reply could not be parsed");
    }
    // Comes after the parse because it clears response; m_failure survives it for the test below.
    releaseReply();
    if (!m_failure.isEmpty()) {
        sendFailed();
        return;
    }
    notice(tr("send success"));
    accept();
}

// Also reached before anything is posted, when the request could not be serialized or sealed.
void FeedBackInformation::sendFailed()
{
    // The notice names the reason too: the user may not look at the log.
    const QString text = m_failure.isEmpty() ? tr("send failed") : tr("send failed: %1").arg(m_failure);
    if (log)
        log->inputString(text);
    notice(text);
    // The form stays open with what the user typed, so that nothing is lost and it can be sent again.
    _button_commit->setEnabled(true);
}
