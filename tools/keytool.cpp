// Build-time tool: appends the request-key material to the key-carrier image.
// Usage: lumora_keytool <input.png> <output.png> <key>
#include "base/requestcipher.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <string>

// Returns 2 for a wrong argument count and 1 for any later failure, so a build script can tell a
// bad call from bad input.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <input.png> <output.png> <key>\n", argv[0]);
        return 2;
    }
    const std::string key = argv[3];
    // The cipher takes exactly 16 key bytes, and only their material is 28 bytes long.
    if (key.size() != 16) {
        std::fprintf(stderr, "lumora_keytool: the key must be 16 bytes, got %zu\n", key.size());
        return 1;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "lumora_keytool: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray image = input.readAll();
    input.close();

    // The material goes after the last byte of the image, so the image's own bytes stay as they
    // were read.
    const std::string material = makeRequestKeyMaterial(key);
    if (int(material.size()) != requestKeyMaterialSize) {
        std::fprintf(stderr, "lumora_keytool: key material has %zu bytes\n", material.size());
        return 1;
    }
    image.append(material.data(), int(material.size()));
    // Reads the key back from the finished bytes in memory before the output is opened, so an
    // image that does not give the same key is never written.
    if (requestKeyFromImage(image) != QByteArray(key.data(), int(key.size()))) {
        std::fprintf(stderr, "lumora_keytool: the key does not read back\n");
        return 1;
    }

    // QSaveFile replaces the target only at commit, so a short or failed write leaves an earlier
    // output as it was.
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(image) != image.size() || !output.commit()) {
        std::fprintf(stderr, "lumora_keytool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
