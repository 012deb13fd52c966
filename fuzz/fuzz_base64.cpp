// base64Decode on any text, and the encode/decode round trip.
#include "base/requestcipher.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Feeds the input to the decoder as text and to the encoder as raw bytes, aborting on a wrong
// length or a changed round trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string decoded = base64Decode(bytes);
    // Seven characters may give at most 1 * 3 + 2 = 5 bytes.
    if (decoded.size() > size / 4 * 3 + 2)
        std::abort();
    const std::string encoded = base64Encode(bytes);
    if (encoded.size() != (size + 2) / 3 * 4 || base64Decode(encoded) != bytes)
        std::abort();
    return 0;
}
