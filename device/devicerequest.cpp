/*
 * Turns the studio's requests into byte frames ready to write to the device. Each builder fills a
 * protobuf message with its subcommand and passes it to frame(), which puts the length in front;
 * unlike incoming frames, these carry no marker byte. The run request also loads the package file
 * into the message, checking a cancel gate as it goes. An empty array means no frame was built.
 */
#include "device/devicerequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/managesocket.h"

QByteArray DeviceRequest::frame(const KivProto::KivScriptIDEProto &message)
{
    const size_t length = message.ByteSizeLong();
    // The length word and the byte array both count in 32-bit signed sizes.
    if (length > size_t(std::numeric_limits<int>::max() - 4))
        return QByteArray();
    QByteArray out(int(length) + 4, Qt::Uninitialized);
    // Shifting fixes the byte order whatever the host's is: a length of 300 (0x12C) goes out as 2C
    // 01 00 00.
    const quint32 n = quint32(length);
    out[0] = char(n & 0xff);
    out[1] = char((n >> 8) & 0xff);
    out[2] = char((n >> 16) & 0xff);
    out[3] = char((n >> 24) & 0xff);
    if (!message.SerializePartialToArray(out.data() + 4, int(length)))
        return QByteArray();
    return out;
}

QString DeviceRequest::scriptName(const QString &packagePath)
{
    // Only the last suffix is cut: "demo.v2.rvn" gives "demo.v2".
    return QFileInfo(packagePath).completeBaseName();
}

QByteArray DeviceRequest::runScript(const QString &packagePath, QString *error)
{
    // A failed open gives -1, which the overload takes as a package without contents.
    const int fd = ::open(QFile::encodeName(packagePath).constData(), O_RDONLY | O_CLOEXEC);
    return runScript(packagePath, fd, error);
}

QByteArray DeviceRequest::runScript(const QString &packagePath, int packageFd, QString *error,
                                    const CancelGate *cancel)
{
    // Fills *error as a side effect, so callers just return an empty frame; without a gate it is
    // always false.
    const auto givenUp = [cancel, error] {
        if (!cancel || !cancel->isCancelled())
            return false;
        if (error)
            *error = QCoreApplication::translate("ManageSocket", "cancelled");
        return true;
    };
    QFile package;
    // When QFile does not take the descriptor, it is closed here and the request goes out without
    // size and bytes.
    if (packageFd >= 0 && !package.open(packageFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(packageFd);
    try {
        KivProto::KivScriptIDEProto message;
        message.set_result(0);
        message.set_subcmd(PlayScript);
        KivProto::KivScriptIDEScriptPlayReq *play = message.mutable_script_play_req();
        play->set_script_name(ManageSocket::toUtf8Bytes(scriptName(packagePath)).toStdString());
        KivProto::FileObject *file = play->mutable_file_object();
        file->set_id(kPackageFileId);
        file->set_filetype(KivProto::FT_RVN);
        if (package.isOpen()) {
            // Read whole into one message: a package beyond this is refused, not read.
            const qint64 size = package.size();
            if (size > kMaxPackageBytes) {
                if (error)
                    *error = QCoreApplication::translate("ManageSocket",
                                                         "the package is too large to send: %1 bytes")
                                 .arg(size);
                return QByteArray();
            }
            // Read straight into the message's own string, a piece at a time so
            // that a build given up stops soon.
            std::string bytes;
            bytes.reserve(size_t(size));
            qint64 got = 0;
            while (got < size) {
                if (givenUp())
                    return QByteArray();
                // A 10 MiB package is read as 4, 4 and 2 MiB, with the gate checked before each
                // piece.
                const qint64 piece = qMin<qint64>(size - got, kReadPieceBytes);
                bytes.resize(size_t(got + piece));
                const qint64 n = package.read(&bytes[size_t(got)], piece);
                if (n <= 0)
                    break;
                got += n;
            }
            // Drops the unread tail of the last piece, so size and bytes agree even if the file
            // ended early or a read failed.
            bytes.resize(size_t(got));
            package.close();
            file->set_size(int(got));
            file->set_file_bytes(std::move(bytes));
        }
        // Serializing copies the whole package again, so a cancel during the last read is caught
        // first.
        if (givenUp())
            return QByteArray();
        const QByteArray out = frame(message);
        // Even an empty message has a 4-byte header, so an empty array can only mean failure.
        if (out.isEmpty() && error)
            *error = QCoreApplication::translate("ManageSocket", "serializing the run request failed");
        return out;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return QByteArray();
    }
}

QByteArray DeviceRequest::stopScript()
{
    KivProto::KivScriptIDEProto message;
    message.set_result(0);
    message.set_subcmd(StopScript);
    // Touching the submessage marks it present although it has no fields set.
    message.mutable_script_stop_req();
    return frame(message);
}

QByteArray DeviceRequest::deviceInfo()
{
    KivProto::KivScriptIDEProto message;
    message.set_result(0);
    message.set_subcmd(DeviceInfo);
    message.mutable_device_info_req();
    return frame(message);
}

// Pair this with DeviceReceiver::expectScreenshot(): a picture arriving with none expected or in
// progress is dropped.
QByteArray DeviceRequest::screen()
{
    KivProto::KivScriptIDEProto message;
    message.set_result(0);
    message.set_subcmd(Screen);
    message.mutable_device_screen_req();
    return frame(message);
}
