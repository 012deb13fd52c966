#pragma once
// The identifier of the volume the system runs from, as the web service knows a client by it.
#include <QString>

// Where the identifier is looked for; tests point these at files of their own.
struct VolumeIdSources {
    QString byUuidFolder = QStringLiteral("/dev/disk/by-uuid");
    QString rootDevice;           // the device the root filesystem is mounted from
    quint64 rootDeviceNumber = 0; // st_dev of "/", matched against the links' st_rdev
    QString machineIdFile = QStringLiteral("/etc/machine-id");
};

// The sources of this machine: the root filesystem's device and number.
VolumeIdSources systemVolumeIdSources();

// The root filesystem's UUID in the 8-4-4-4-12 form (lower case): the by-uuid
// link that leads to the root device; else the machine id in that form; else "".
QString rootVolumeId(const VolumeIdSources &sources);

// Text as 8-4-4-4-12 lower-case hexadecimal, or "" when it is no 128-bit hex id
// (with or without the dashes).
QString dashedUuid(const QString &text);
