/*
 * Builds sealed request bodies, posts them, and turns the bytes that come back into protobuf
 * messages. Outgoing, a message is serialized, enciphered with the key from loadRequestKey and
 * base64 encoded; incoming, bytes are gathered under a size cap and readReply undoes those steps
 * in reverse. Failures travel as translated texts, an empty one meaning success, while
 * encodeRequestBody signals failure by an empty body. Apart from the uuid cached in
 * fillClientIdentity nothing is remembered here between calls, so the caller holds the reply, the
 * gathered bytes and the failure text.
 */
#include "online/webexchange.h"

#include "base/platform/volumeid.h"
#include "base/requestcipher.h"
#include "base/savefile.h"
#include "base/usersettings.h"

#include "Base/KivPBBase.pb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUuid>

int requestTimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("LUMORA_ONLINE_TIMEOUT_MS", &ok);
    // Unset, non-numeric, zero and negative values all fall back: "abc" or "0" gives 30000, "5000"
    // gives 5000.
    return ok && value > 0 ? value : defaultRequestTimeoutMs;
}

QString serviceUrlFrom(const char *envName, const QString &fallback)
{
    const QString url = qEnvironmentVariable(envName);
    return url.isEmpty() ? fallback : url;
}

QString clientUuid(const VolumeIdSources &sources, const QString &settingsPath)
{
    const QString id = rootVolumeId(sources);
    if (!id.isEmpty())
        return id;
    // Containers and minimal installs have neither: an id of this machine's own,
    // made once and kept with the settings.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Only a file that can be read without harm (not a FIFO, not a huge file).
    const QFileInfo file(settingsPath);
    // A path that exists but fails this test yields the new id unsaved, so the next call makes a
    // different one. A missing file passes and goes on to the save.
    if (file.exists() && !(file.isFile() && file.size() <= maxUserSettingsBytes))
        return made;
    const QString kept = dashedUuid(
        QSettings(settingsPath, QSettings::IniFormat).value(QStringLiteral("DEFAULT/ClientUuid")).toString());
    if (!kept.isEmpty())
        return kept;
    const QString error = saveSettingsFile(settingsPath, [&made](QSettings &settings) {
        settings.setValue(QStringLiteral("DEFAULT/ClientUuid"), made);
    });
    // A failed save is only logged: the caller still gets a usable id, but a later call may make
    // another.
    if (!error.isEmpty())
        qInfo("client id not kept: %s", qPrintable(error));
    return made;
}

void fillClientIdentity(KivProto::UserInfo *info, const QString &version)
{
    // The volume does not change while the studio runs: look it up once.
    static const QByteArray uuid = clientUuid(systemVolumeIdSources(), userSettingsPath()).toUtf8();
    // The length passed on must be the UTF-8 byte count, which exceeds the QString's own length
    // once the text holds a non-ASCII character.
    const QByteArray versionText = version.toUtf8();
    info->set_uuid(uuid.constData(), size_t(uuid.size()));
    info->set_productid(KivProto::PI_STUDIO);
    info->set_version(versionText.constData(), size_t(versionText.size()));
    info->set_platformtype(KivProto::PT_win);
}

QByteArray encodeRequestBody(const google::protobuf::MessageLite &request)
{
    // Serializing a message without its required fields would abort inside protobuf.
    std::string serialized;
    if (!request.IsInitialized() || !request.SerializeToString(&serialized))
        return QByteArray();
    const QByteArray key = loadRequestKey();
    if (key.isEmpty())
        return QByteArray();
    const std::string cipher = encryptString(key.toStdString(), serialized);
    if (cipher.empty())
        return QByteArray();
    return QByteArray::fromStdString(base64Encode(cipher));
}

QString decodeReplyBody(const QByteArray &body, std::string *plain)
{
    plain->clear();
    if (body.isEmpty())
        return QCoreApplication::translate("WebExchange", "the reply is empty");
    // Exactly maxReplySize bytes (1048576) still pass; one more is refused before any decoding.
    if (body.size() > maxReplySize)
        return QCoreApplication::translate("WebExchange", "the reply is larger than %1 bytes")
            .arg(maxReplySize);
    const QByteArray key = loadRequestKey();
    if (key.isEmpty())
        return QCoreApplication::translate("WebExchange", "the request key is missing");
    const std::string cipher = base64Decode(body.toStdString());
    if (cipher.empty())
        return QCoreApplication::translate("WebExchange", "the reply is not base64 text");
    std::string text = decryptString(key.toStdString(), cipher);
    // A sealed block never holds an empty message, so empty means it did not unseal.
    if (text.empty())
        return QCoreApplication::translate("WebExchange", "the reply could not be deciphered");
    *plain = std::move(text);
    return QString();
}

QString readReply(const QByteArray &body, google::protobuf::MessageLite *message)
{
    // Cleared before decoding, so that an error from decodeReplyBody cannot leave an earlier
    // reply's fields in message.
    message->Clear();
    std::string plain;
    const QString error = decodeReplyBody(body, &plain);
    if (!error.isEmpty())
        return error;
    if (!message->ParsePartialFromString(plain)) {
        // A parse that fails midway may have set some fields already; they are dropped.
        message->Clear();
        return QCoreApplication::translate("WebExchange", "the reply could not be parsed");
    }
    return QString();
}

QNetworkReply *postRequest(QNetworkAccessManager *manager, const QString &url, const QByteArray &body)
{
    // Without the extra parentheses this would declare a function instead of a request.
    QNetworkRequest request((QUrl(url)));
    QNetworkReply *reply = manager->post(request, body);
    // The one byte beyond the limit lets readBoundedReply tell an oversized body from one that
    // fills the limit exactly.
    reply->setReadBufferSize(maxReplySize + 1);
    return reply;
}

// Made for repeated calls with the same response: the room left shrinks as it grows. With 1048000
// bytes held, at most 577 more are read.
void readBoundedReply(QNetworkReply *reply, QByteArray *response, QString *failure)
{
    *response += reply->read(maxReplySize + 1 - response->size());
    if (response->size() <= maxReplySize)
        return;
    *failure =
        QCoreApplication::translate("WebExchange", "the reply is larger than %1 bytes").arg(maxReplySize);
    reply->abort();
}

QString networkFailureText(QNetworkReply *reply)
{
    // The toolkit's own error texts come in English only; the common causes are named in the studio's words.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return QString();
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("WebExchange", "the service refused the connection");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("WebExchange", "the service's host was not found");
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("WebExchange",
                                           "the service closed the connection before it answered");
    case QNetworkReply::TimeoutError:
        return QCoreApplication::translate("WebExchange", "the connection timed out");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QCoreApplication::translate("WebExchange", "the network cannot be reached");
    default:
        // An error such as 404 is told by its number; without an HTTP answer the status attribute
        // is unset, reads as 0, and the toolkit's text is used.
        if (status >= 400)
            return QCoreApplication::translate("WebExchange", "the service answered with HTTP status %1")
                .arg(status);
        return reply->errorString();
    }
}

QString finishedReplyFailure(QNetworkReply *reply, const QString &failure)
{
    // A known failure wins: after the abort of an oversized reply the network error is only that
    // of a cancelled operation, which would hide the real reason.
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        return networkFailureText(reply);
    return failure;
}

void letGoOfReply(QNetworkReply *&reply, QObject *receiver, bool abort)
{
    if (!reply)
        return;
    QNetworkReply *old = reply;
    reply = nullptr;
    // Nulling the caller's pointer and disconnecting come before the abort, which emits finished
    // at once: receiver would otherwise be called for a reply it is letting go.
    old->disconnect(receiver);
    if (abort)
        old->abort();
    // Deleted later because this may run inside a slot called by the reply itself.
    old->deleteLater();
}
