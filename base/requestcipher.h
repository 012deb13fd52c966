#pragma once
// Sealing of the web-service request and reply bodies: XXTEA over a block that
// carries the plaintext length in its last word, then base64. The service
// applies the inverse, so every byte here is part of the wire format.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

// The enciphered sealed block of data (a multiple of 4 bytes, at least 8);
// empty when key or data is empty.
std::string encryptString(const std::string &key, const std::string &data);
// The plaintext of a block made by encryptString; empty on any failure.
std::string decryptString(const std::string &key, const std::string &data);

// Base64 with "=" padding and no line breaks.
std::string base64Encode(const std::string &data);
// Decodes up to the first "=", the first byte outside the alphabet, or the end.
std::string base64Decode(const std::string &text);

// The request key, unsealed from the material at the end of the key-carrier
// image in the compiled-in resources; empty when that material is missing.
QByteArray loadRequestKey();

// The same from an image already read (the build tool and tests use it).
QByteArray requestKeyFromImage(const QByteArray &image);
// The material that requestKeyFromImage reads back: the fixed-key sealed
// base64 text of key (28 bytes for a 16-byte key).
std::string makeRequestKeyMaterial(const std::string &key);

// Where the key-carrier image lives among the compiled-in resources.
extern const char *const requestKeyImagePath;
// Bytes of key material at the end of the key-carrier image.
constexpr int requestKeyMaterialSize = 28;

// The buffer layer. A null output asks for the size needed. Keys are read as
// 16 bytes, zero-filled when shorter.
// -1 on missing input or small capacity, else the sealed block size N.
std::int64_t encryptBuffer(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                           std::int64_t keyLength, unsigned char *out, std::int64_t capacity);
// -1 on missing data or small capacity, else the length rounded up to 4.
std::int64_t xxteaEncode(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                         std::int64_t keyLength, unsigned char *out, std::int64_t capacity);
// 0 on missing data, -1 when the length is not a multiple of 4 or the capacity
// is small, else the length.
std::int64_t xxteaDecode(const unsigned char *data, std::int64_t dataLength, const unsigned char *key,
                         std::int64_t keyLength, unsigned char *out, std::int64_t capacity);
