#pragma once
// How one file's bytes become text and back: a character set, and the byte-order
// mark the file began with. Text it decoded is encoded again to the same bytes,
// the mark included, unless decode met bytes it cannot read; line ends pass as
// they are (a document reads every kind as LF and saves LF).
#include <QByteArray>
#include <QString>

class QTextCodec;

class TextEncoding
{
public:
    // UTF-8 without a byte-order mark.
    TextEncoding() = default;
    // The set the detector names, read from bytes: a byte-order mark at their start
    // fixes the byte order and is written again. Null when Qt has no codec for it.
    static TextEncoding forCharset(const QString &charset, const QByteArray &bytes);

    bool isNull() const;
    bool isUtf8() const;
    // The set with its byte order, e.g. "UTF-16BE" or "GB18030".
    QString name() const;
    // The text of bytes, without the byte-order mark; what the set cannot read
    // shows as U+FFFD, and so does a lone surrogate (UTF-8 cannot hold it).
    QString decode(const QByteArray &bytes) const;
    // The same, and unreadableLine receives what firstUnreadableLine gives for
    // bytes, from the one decode.
    QString decode(const QByteArray &bytes, int *unreadableLine) const;
    QByteArray encode(const QString &text) const;
    // Line (from 1) of the first byte decode cannot take as it is: a sequence the
    // set does not read, or a lone surrogate. 0 when the text gives back the bytes.
    int firstUnreadableLine(const QByteArray &bytes) const;
    // Line (from 1) of the first character of text the set cannot hold, 0 when none.
    int firstUnwritableLine(const QString &text) const;

private:
    QTextCodec *m_codec = nullptr;
    QByteArray m_mark;
    bool m_null = false;
};
