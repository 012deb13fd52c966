// decryptString on any bytes (a web reply), and the round trip of encryptString.
#include "base/requestcipher.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // First byte: key length (0..31), then the key, then the payload.
    const std::size_t keyLength = data[0] % 32;
    if (size < 1 + keyLength)
        return 0;
    const std::string key(reinterpret_cast<const char *>(data + 1), keyLength);
    const std::string payload(reinterpret_cast<const char *>(data + 1 + keyLength), size - 1 - keyLength);

    const std::string plain = decryptString(key, payload);
    if (plain.size() + 4 > payload.size() && !plain.empty())
        std::abort();

    const std::string sealed = encryptString(key, payload);
    if (key.empty() || payload.empty()) {
        if (!sealed.empty())
            std::abort();
        return 0;
    }
    if (sealed.size() != (payload.size() + 3) / 4 * 4 + 4 || decryptString(key, sealed) != payload)
        std::abort();
    return 0;
}
