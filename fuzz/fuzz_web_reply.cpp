// A web reply body read as the update check and the feedback form read it:
// base64, then the decipher, then the message. A random body seldom gets past
// the decipher, so the first byte also says how deep the input starts:
//   0: the input is the body as it arrives;
//   1: it is the enciphered block (base64 is put around it here);
//   2: it is the message itself (sealed here with the request key).
// Its next bit says which reply it is: the update answer, or the feedback's
// package whose body holds a second message.
// Whatever the body, the reading names why it cannot read it and leaves the
// message empty, or gives the message; a sealed message reads back as it was.
#include "base/requestcipher.h"
#include "online/webexchange.h"

#include "Base/KivBaseAPI.pb.h"
#include "Base/KivPBBase.pb.h"
#include "Kiv/KivGameAssistant.pb.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

// The studio's readings of a reply; the error is empty when it was read.
QString readAsTheStudio(const QByteArray &body, bool feedback, std::string *kept)
{
    if (!feedback) {
        KivProto::ResponseUpdate answer;
        const QString error = readReply(body, &answer);
        if (!error.isEmpty() && answer.ByteSizeLong() != 0)
            std::abort();
        // What the check shows of it.
        (void)QString::fromUtf8(answer.version().data(), int(answer.version().size())).simplified();
        *kept = answer.SerializePartialAsString();
        return error;
    }
    KivProto::KivUnityCSPkg package;
    const QString error = readReply(body, &package);
    if (!error.isEmpty() && package.ByteSizeLong() != 0)
        std::abort();
    KivProto::KivBaseAPIProto api;
    if (error.isEmpty())
        api.ParsePartialFromString(package.body());
    *kept = package.SerializePartialAsString();
    return error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string key = loadRequestKey().toStdString();
    // Without the key nothing is read past the decipher.
    if (key.empty())
        std::abort();
    if (size < 1)
        return 0;
    const int depth = data[0] % 3;
    const bool feedback = (data[0] / 3) % 2;
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);

    QByteArray body;
    if (depth == 0)
        body = QByteArray::fromStdString(input);
    else if (depth == 1)
        body = QByteArray::fromStdString(base64Encode(input));
    else
        body = QByteArray::fromStdString(base64Encode(encryptString(key, input)));

    std::string plain;
    const QString decodeError = decodeReplyBody(body, &plain);
    if (decodeError.isEmpty() == plain.empty())
        std::abort();
    // A message sealed with the key is deciphered as it was (an empty one is no reply).
    if (depth == 2 && (input.empty() ? decodeError.isEmpty() : plain != input))
        std::abort();

    std::string kept;
    const QString error = readAsTheStudio(body, feedback, &kept);
    if (!decodeError.isEmpty() && error != decodeError)
        std::abort();
    if (decodeError.isEmpty() && error.isEmpty()) {
        // What was read is what the reply holds: read again from its own bytes, it is the same.
        std::string again;
        const QByteArray sealed = QByteArray::fromStdString(base64Encode(encryptString(key, kept)));
        if (!kept.empty() && (!readAsTheStudio(sealed, feedback, &again).isEmpty() || again != kept))
            std::abort();
    }
    return 0;
}
