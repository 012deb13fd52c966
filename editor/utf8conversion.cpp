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
    // the line shown need be read. It is the first whose reading differs from the
    // bytes taken as Latin-1, where other sets would read it otherwise: the first
    // line with other than ASCII when every byte above 0x7F reads differently.
    if (!encoding.name().startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive)) {
        QByteArray high(128, '\0');
        for (int b = 0; b < 128; ++b)
            high[b] = char(0x80 + b);
        const QString upper = encoding.decode(high);
        bool same[128] = {};
        if (upper.size() == 128) {
            for (int b = 0; b < 128; ++b)
                same[b] = upper.at(b).unicode() == 0x80 + b;
        }
        const char *data = bytes.constData();
        int first = 0;
        while (first < bytes.size() && uchar(data[first]) < 0x80)
            ++first;
        int at = first;
        while (at < bytes.size() && (uchar(data[at]) < 0x80 || same[uchar(data[at]) - 0x80]))
            ++at;
        if (at >= bytes.size())
            at = first;
        int start = at;
        while (start > 0 && data[start - 1] != '\n' && data[start - 1] != '\r')
            --start;
        int end = at;
        while (end < bytes.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (at < bytes.size()) {
            const QString shown = encoding.decode(bytes.mid(start, end - start)).trimmed();
            const int longest = 80;
            return tr("line %1: %2")
                .arg(lineAt(bytes, start))
                .arg(shown.size() > longest ? shown.left(longest) + QStringLiteral("...") : shown);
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
    // A set the studio has no codec for shows nothing of the text.
    const bool unreadable = TextEncoding::forCharset(detected.charset, bytes).isNull();
    const QString question =
        unreadable
            ? tr("the file text code may be %1, which the studio cannot read: the text cannot be shown in "
                 "that code. no keeps the file in its own code. do you want to convert it to utf-8?")
                  .arg(detected.charset)
        : detected.inDoubt
            ? tr("the file text code may be %1, but that is only a guess. in that code it reads:\n%2\n"
                 "no keeps the file in its own code. do you want to convert it to utf-8?")
                  .arg(detected.charset, sample)
            : tr("the file text code is ") + detected.charset + tr(",do you want to convert to utf-8") +
                  (sample.isEmpty() ? QString() : QStringLiteral("\n") + sample);
    // A wrong guess converted would garble the file: only Yes itself converts it then.
    const int answer =
        MyMessageBox::showMessage(parent, tr("convert to utf-8"), question, QMessageBox::Yes | QMessageBox::No,
                                  detected.inDoubt || unreadable ? QMessageBox::No : QMessageBox::Yes);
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
