#pragma once
// What the update check and the feedback form share of their exchange with the
// web service: the client identity, the sealed request body and the reading of
// a reply body. A reply is outside input: it is bounded and every way it can be
// unreadable is named.
#include "base/platform/volumeid.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace google
{
namespace protobuf
{
class MessageLite;
}
} // namespace google

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace KivProto
{
class UserInfo;
}

// A reply body (base64 text) larger than this is refused unread.
constexpr qint64 maxReplySize = 1024 * 1024;
// How long one exchange may take before it is abandoned.
constexpr int defaultRequestTimeoutMs = 30000;

// The time-out of an exchange: LUMORA_ONLINE_TIMEOUT_MS when it holds a
// positive number, else the default.
int requestTimeoutMs();

// The URL in the environment variable envName when set and not empty, else fallback.
QString serviceUrlFrom(const char *envName, const QString &fallback);

// The uuid the client sends: the root volume's, else the machine id; on a
// machine with neither, a random one kept as "DEFAULT/ClientUuid" in the settings
// file at settingsPath (made when that holds none).
QString clientUuid(const VolumeIdSources &sources, const QString &settingsPath);

// Fills the identity both requests send: uuid, studio product, Windows platform
// and the given version text. Nothing else is set.
void fillClientIdentity(KivProto::UserInfo *info, const QString &version);

// The POST body of a request: base64 text of the enciphered serialized message.
// Empty when the request key is missing or the message cannot be serialized.
QByteArray encodeRequestBody(const google::protobuf::MessageLite &request);

// Deciphers a reply body into its serialized message. Returns an empty text on
// success, else why the body is unreadable (plain is then left empty).
QString decodeReplyBody(const QByteArray &body, std::string *plain);

// decodeReplyBody followed by parsing into message; an empty text on success.
// Required fields that the service left out do not make a reply unreadable.
QString readReply(const QByteArray &body, google::protobuf::MessageLite *message);

// Posts body to url. The reply buffers at most maxReplySize + 1 bytes ahead of the reader.
QNetworkReply *postRequest(QNetworkAccessManager *manager, const QString &url, const QByteArray &body);

// Appends what reply has to response, never past maxReplySize + 1 bytes. When the
// body is larger than maxReplySize, the reason goes to *failure before the reply
// is aborted (the abort reports the end at once, and that report must see it).
void readBoundedReply(QNetworkReply *reply, QByteArray *response, QString *failure);

// The network error of reply in the user's language (empty when there is none).
QString networkFailureText(QNetworkReply *reply);

// Why a finished reply failed: failure when one is known already, else the
// network error, else nothing.
QString finishedReplyFailure(QNetworkReply *reply, const QString &failure);

// Lets go of reply: no more of its signals reach receiver and it is deleted
// later; reply becomes null. With abort, a running exchange is aborted first.
void letGoOfReply(QNetworkReply *&reply, QObject *receiver, bool abort);
