#include "editor/utf8conversion.h"

#include "base/commonfunctions.h"
#include "base/textencoding.h"
#include "widgets/mymessagebox.h"

#include <QMessageBox>

QString Utf8Conversion::sampleLine(const QByteArray &bytes, const QString &charset)
{
    const TextEncoding encoding = TextEncoding::forCharset(charset, bytes);
    if (encoding.isNull())
        return QString();
    // Sets of one or two bytes a character hold no line end byte inside one: only
    // the lines up to the first byte other than ASCII need be read.
    if (!encoding.name().startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive)) {
        const char *data = bytes.constData();
        int high = 0;
        while (high < bytes.size() && uchar(data[high]) < 0x80)
            ++high;
        int end = high;
        while (end < bytes.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (high < bytes.size() && end < bytes.size()) {
            const QString shown = sampleLine(bytes.left(end), charset);
            if (!shown.isEmpty())
                return shown;
        }
    }
    const QString text = unifyLineEnds(encoding.decode(bytes));
    int line = 1;
    for (const QStringRef &row : text.splitRef(QLatin1Char('\n'))) {
        for (const QChar c : row) {
            if (c.unicode() < 0x80)
                continue;
            const int longest = 80;
            QString shown = row.trimmed().toString();
            if (shown.size() > longest)
                shown = shown.left(longest) + QStringLiteral("...");
            return tr("line %1: %2").arg(line).arg(shown);
        }
        ++line;
    }
    return QString();
}

CharsetDetection Utf8Conversion::offer(QWidget *parent, const QString &path, QByteArray &bytes)
{
    const CharsetDetection detected = detectReading(bytes);
    if (!detected.offersConversion())
        return detected;
    const QString sample = sampleLine(bytes, detected.charset);
    const QString question =
        detected.inDoubt
            ? tr("the file text code may be %1, but that is only a guess. in that code it reads:\n%2\n"
                 "no keeps the file in its own code. do you want to convert it to utf-8?")
                  .arg(detected.charset, sample)
            : tr("the file text code is ") + detected.charset + tr(",do you want to convert to utf-8") +
                  (sample.isEmpty() ? QString() : QStringLiteral("\n") + sample);
    // A wrong guess converted would garble the file: only Yes itself converts it then.
    const int answer =
        MyMessageBox::showMessage(parent, tr("convert to utf-8"), question, QMessageBox::Yes | QMessageBox::No,
                                  detected.inDoubt ? QMessageBox::No : QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return detected;
    // The question may have stood a while: what another program wrote meanwhile is
    // not replaced by the converted old bytes.
    QByteArray now;
    QString error = readFileBytes(path, now);
    if (error.isEmpty() && now != bytes)
        error = tr("the file(%1) was changed outside the studio meanwhile; it was not converted").arg(path);
    if (error.isEmpty())
        error = convertBytesToUtf8(path, bytes, detected.charset);
    if (!error.isEmpty()) {
        MyMessageBox::showMessage(parent, tr("convert to utf-8"), error, QMessageBox::Ok, 0);
        return detected;
    }
    return CharsetDetection::fromName(QStringLiteral("UTF-8"));
}
