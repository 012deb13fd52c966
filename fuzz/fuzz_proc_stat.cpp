// A process's /proc/<pid>/stat, read before any process is ended: the name
// lies between the first "(" and the last ")", whatever it holds; the fields
// are read only when all those the checks need are there.
#include "device/freetcpport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    const ProcStat stat = parseProcStat(text);
    if (!stat.ok)
        return 0;
    const int open = text.indexOf('(');
    const int close = text.lastIndexOf(')');
    if (open <= 0 || close < open || stat.comm != QString::fromUtf8(text.mid(open + 1, close - open - 1)))
        std::abort();
    // The state is one character of the text behind the name.
    if (!text.mid(close + 1).contains(stat.state))
        std::abort();
    return 0;
}
