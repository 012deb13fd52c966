#pragma once
// Text files with encoding detection, and the shared widget looks.
#include "base/charsetdetection.h"

#include <QString>

class QTextCodec;
class QWidget;

// The largest text file the studio reads (and the editor opens).
const qint64 maxTextFileBytes = qint64(64) << 20;

// The character set of the file as the detector names it. When the answer for
// the first bytes does not read the whole file, the whole file is looked at.
CharsetDetection detectTextCodec(const QString &path);
// The same for bytes already read.
CharsetDetection detectReading(const QByteArray &bytes);
// Its name alone (empty when the detector cannot tell).
QString detectCharset(const QByteArray &bytes);
// The codec Qt has for a character set the detector names; null when it has none.
QTextCodec *codecForCharset(const QString &charset);
// Line (from 1, counted as Lua counts lines) of the first byte that codec cannot
// read; 0 when the decoded text gives back the very same bytes.
int firstUnreadableLine(QTextCodec *codec, const QByteArray &bytes);
// Line (from 1) of offset in text (bytes or characters), counting line ends as
// Lua's lexer does: CR LF and LF CR are one line end each.
template <typename Text> int lineAt(const Text &text, int offset)
{
    int line = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        ++line;
        if (i + 1 < offset && i + 1 < text.size() && text.at(i + 1) != c &&
            (text.at(i + 1) == '\r' || text.at(i + 1) == '\n'))
            ++i;
    }
    return line;
}
// Why path cannot be read as a text file (not a regular file, or larger than
// maxTextFileBytes); empty when it can.
QString checkTextFile(const QString &path);
// True when bytes are well-formed UTF-8; with partialEnd, a sequence cut off by
// the end of bytes counts as well-formed.
bool isValidUtf8(const QByteArray &bytes, bool partialEnd = false);
bool isEditableFile(const QString &fileName);
// text with every line end as "\n": "\r\n" and "\n\r" are one line end each, as
// are a lone "\r" and a lone "\n" (the way Lua's lexer reads them).
QString unifyLineEnds(QString text);
// bytesRead, when given, receives the bytes the text was decoded from.
QString readFileText(const QString &path, QString &text, QTextCodec *codec, QByteArray *bytesRead = nullptr);
// Writes text as UTF-8 with every line end as "\n" (see unifyLineEnds); written,
// when given, receives the bytes that were put in place.
QString writeFileText(const QString &path, const QString &text, QByteArray *written = nullptr);
// The whole content of a regular file within maxTextFileBytes; the error text, "" on success.
QString readFileBytes(const QString &path, QByteArray &bytes);
// Writes the file's text as UTF-8 in place. With no charset the file's own is
// detected, and a file whose set is only a guess is left as it is. Error text
// ("... it is left as it is"), "" when the file is UTF-8 now.
QString convertFileToUtf8(const QString &path, QString charset = QString());
// The same for the bytes of path already read; on success bytes holds the new content.
QString convertBytesToUtf8(const QString &path, QByteArray &bytes, QString charset);

void setButtonStyle(QWidget *widget, const QString &objectName);
void setLineEditStyle(QWidget *widget, const QString &objectName);
void setLabelStyle(QWidget *widget, const QString &objectName);
void setComboBoxStyle(QWidget *widget, const QString &objectName);
void setCheckBoxStyle(QWidget *widget, const QString &objectName);
void setMenuStyle(QWidget *widget, const QString &objectName);
// The red of a dialog's tip line, grey while it is disabled.
void setTipPalette(QWidget *widget);
