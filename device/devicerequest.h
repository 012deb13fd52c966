#pragma once
// Builds the frames the studio sends to the device: the 32-bit little-endian
// length of the message followed by the serialized KivScriptIDEProto.
#include <QByteArray>
#include <QString>

#include "base/cancelgate.h"

namespace KivProto
{
class KivScriptIDEProto;
}

class DeviceRequest
{
public:
    enum SubCommand {
        PlayScript = 3,
        StopScript = 5,
        ScriptStopped = 6,
        LogLine = 9,
        DeviceInfo = 19,
        DeviceInfoReply = 20,
        Screen = 21,
        ScreenReply = 22,
    };
    // Largest package a run request carries (1 GiB): it is read into memory whole.
    static constexpr qint64 kMaxPackageBytes = qint64(1) << 30;
    // A package is read in pieces of this size.
    static constexpr qint64 kReadPieceBytes = 4 * 1024 * 1024;
    static constexpr int kPackageFileId = 11;

    static QByteArray frame(const KivProto::KivScriptIDEProto &message);

    // The run request for a package file; a file that cannot be read goes
    // out without its size and bytes. Empty with *error set when building fails.
    static QByteArray runScript(const QString &packagePath, QString *error = nullptr);
    // The same from a descriptor of the package opened for reading (-1: it
    // could not be opened), which is closed; safe on any thread. Once cancel
    // is called off it stops reading and returns an empty frame.
    static QByteArray runScript(const QString &packagePath, int packageFd, QString *error,
                                const CancelGate *cancel = nullptr);
    static QByteArray stopScript();
    static QByteArray deviceInfo();
    static QByteArray screen();

    // The script name the device sees: the package's file name up to the first ".".
    static QString scriptName(const QString &packagePath);
};
