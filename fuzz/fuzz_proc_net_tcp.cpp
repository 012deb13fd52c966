// The kernel's TCP table (/proc/net/tcp) read when adb's port is held: the
// first two bytes are the port (little-endian), the rest is the table. The
// socket numbers found are not 0 and each stands in the table, at most one a
// row.
#include "device/freetcpport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int port = data[0] | data[1] << 8;
    const QByteArray table(reinterpret_cast<const char *>(data + 2), int(size - 2));
    const QList<quint64> inodes = listeningInodes(table, port);
    if (inodes.size() > table.count('\n'))
        std::abort();
    for (const quint64 inode : inodes) {
        if (inode == 0 || !table.contains(QByteArray::number(inode)))
            std::abort();
    }
    return 0;
}
