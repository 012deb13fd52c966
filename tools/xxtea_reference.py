#!/usr/bin/env python3
"""Independent XXTEA (corrected block TEA) used once to produce the cipher's
known-answer vectors for the tests. Transcribed from the published
public-domain reference routine; run: python3 tools/xxtea_reference.py"""
import struct

DELTA = 0x9E3779B9
M = 0xFFFFFFFF


def mx(y, z, s, k, p, e):
    return ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((s ^ y) + (k[(p & 3) ^ e] ^ z))) & M


def btea_encode(v, k):
    n = len(v)
    rounds = 6 + 52 // n
    s = 0
    z = v[n - 1]
    for _ in range(rounds):
        s = (s + DELTA) & M
        e = (s >> 2) & 3
        for p in range(n - 1):
            y = v[p + 1]
            v[p] = (v[p] + mx(y, z, s, k, p, e)) & M
            z = v[p]
        p = n - 1
        y = v[0]
        v[n - 1] = (v[n - 1] + mx(y, z, s, k, p, e)) & M
        z = v[n - 1]
    return v


def btea_decode(v, k):
    n = len(v)
    rounds = 6 + 52 // n
    s = (rounds * DELTA) & M
    y = v[0]
    for _ in range(rounds):
        e = (s >> 2) & 3
        for p in range(n - 1, 0, -1):
            z = v[p - 1]
            v[p] = (v[p] - mx(y, z, s, k, p, e)) & M
            y = v[p]
        p = 0
        z = v[n - 1]
        v[0] = (v[0] - mx(y, z, s, k, p, e)) & M
        y = v[0]
        s = (s - DELTA) & M
    return v


def seal(data):
    pad = (4 - len(data) % 4) % 4
    return data + b"\0" * pad + struct.pack("<I", len(data))


def encrypt(key, data):
    key = (key + b"\0" * 16)[:16]
    k = list(struct.unpack("<4I", key))
    block = seal(data)
    v = list(struct.unpack("<%dI" % (len(block) // 4), block))
    out = struct.pack("<%dI" % len(v), *btea_encode(v, k))
    back = struct.pack("<%dI" % len(v), *btea_decode(list(struct.unpack("<%dI" % len(v), out)), k))
    assert back == block
    return out


if __name__ == "__main__":
    cases = [
        (b"lumora-test-key!", b"hello"),
        (b"0123456789abcdef", bytes(range(1, 33))),
        (b"quartzmeadowkit", b"AAECAwQFBgcICQoLDA0ODw=="),
    ]
    for key, data in cases:
        print(key, data, encrypt(key, data).hex())
