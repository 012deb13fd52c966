#pragma once
// The one question before a document is read, on opening and on reloading: a
// file in another character set may be converted to UTF-8 in place.
#include "base/charsetdetection.h"

#include <QCoreApplication>

class QWidget;

class Utf8Conversion
{
    Q_DECLARE_TR_FUNCTIONS(Utf8Conversion)
public:
    // Asks when the file is named in a set other than UTF-8 or ASCII and converts
    // it on Yes; a conversion that fails says why and leaves the file as it is. The
    // question shows how a line reads in that set, so that a wrong guess is seen
    // before Yes; a guess from little text is said to be one, and No is its default,
    // as for a set the studio cannot read. bytes are the file's content, already
    // read; after a conversion they are the new content. Returns what the detector
    // found in bytes as they are on return (UTF-8 after a conversion), so that it
    // need not run again.
    static CharsetDetection offer(QWidget *parent, const QString &path, QByteArray &bytes);
    // The line shown, as charset reads it (cut when long): the first that reads
    // otherwise than its bytes taken as Latin-1, else the first with other than
    // ASCII; empty when there is none.
    static QString sampleLine(const QByteArray &bytes, const QString &charset);
};
