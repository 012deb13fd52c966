#pragma once
// What the character set detection found for one file.
#include <QString>

struct CharsetDetection {
    enum Outcome {
        Named,      // charset holds the detector's name for the file's set
        Undecided,  // the file was read; the detector could not tell (bytes of a binary)
        Unreadable, // no regular file, or it cannot be opened
    };
    Outcome outcome = Unreadable;
    QString charset;
    // The name is a guess from little text (or from a set that reads nearly any
    // bytes): the file may well be in another set. Nothing is converted on it alone.
    bool inDoubt = false;

    // Named, or Undecided when the detector gave no name.
    static CharsetDetection fromName(const QString &charset, bool inDoubt = false);
    // Named UTF-8 or ASCII: the bytes read as they are.
    bool isUtf8() const;
    // Named any other set: one the file could be converted from.
    bool offersConversion() const;
    // UTF-8 and ASCII however the name is written.
    static bool readsAsUtf8(const QString &charset);
};
