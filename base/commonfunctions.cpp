#include "base/commonfunctions.h"

#include "base/savefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QWidget>

#include <cstdio>
#include <uchardet.h>

namespace
{
// What the character set detection looks at.
const int sampleBytes = 2048;

QString openFailed(const QString &path)
{
    return QCoreApplication::translate("CommonFunctions", "open file(") + path +
           QCoreApplication::translate("CommonFunctions", ") failed");
}

bool needsNoConversion(const QString &charset)
{
    const QString name = charset.simplified();
    return name.compare("utf-8", Qt::CaseInsensitive) == 0 || name.compare("ASCII", Qt::CaseInsensitive) == 0;
}
} // namespace

QString detectTextCodec(const QString &path)
{
    // A FIFO or a device would block the open or never end.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the file text code check failed!");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file text code check failed!");
    const QByteArray head = file.read(sampleBytes);
    const bool more = !file.atEnd();
    file.close();
    if (head.isEmpty())
        return QStringLiteral("UTF-8");
    // Well-formed UTF-8 is read as such, also when the sample ends inside a
    // character; the detector would take such a sample for a single-byte set.
    if (!head.contains('\0') && isValidUtf8(head, more)) {
        for (const char byte : head) {
            if (uchar(byte) >= 0x80)
                return QStringLiteral("UTF-8");
        }
        return QStringLiteral("ASCII");
    }

    uchardet_t detector = uchardet_new();
    if (uchardet_handle_data(detector, head.constData(), size_t(head.size())) != 0) {
        std::fputs("\xe5\x88\x86\xe6\x9e\x90\xe7\xbc\x96\xe7\xa0\x81\xe5\xa4\xb1\xe8\xb4\xa5\n", stdout);
        uchardet_delete(detector);
        return QString();
    }
    uchardet_data_end(detector);
    QString name = QString::fromUtf8(uchardet_get_charset(detector));
    uchardet_delete(detector);
    // Names are opened as UTF-8 here, so that is the name codec.
    if (name.isEmpty())
        name = QStringLiteral("UTF-8");
    return name;
}

QString checkTextFile(const QString &path)
{
    const QFileInfo info(path);
    const QString failed = openFailed(path);
    if (!info.exists())
        return failed;
    if (!info.isFile())
        return failed + QCoreApplication::translate("CommonFunctions", ": not a regular file");
    if (info.size() > maxTextFileBytes)
        return failed + QCoreApplication::translate("CommonFunctions",
                                                    ": larger than %1 MiB, the limit for text files")
                            .arg(maxTextFileBytes >> 20);
    return QString();
}

bool isValidUtf8(const QByteArray &bytes, bool partialEnd)
{
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const uchar lead = uchar(bytes.at(i));
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80, high = 0xBF; // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= size)
                return partialEnd;
            const uchar next = uchar(bytes.at(i + k));
            if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

bool isEditableFile(const QString &fileName)
{
    const QString name = fileName.simplified();
    for (const char *suffix : {".lua", ".json", ".txt", ".cpp", ".py"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString unifyLineEnds(QString text)
{
    // A lone CR ends a line as Lua's lexer and the editor take it: dropping it
    // would join the lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

namespace
{
// The whole content of a regular file within the size bound.
QString readTextBytes(const QString &path, QByteArray &bytes)
{
    const QString refused = checkTextFile(path);
    if (!refused.isEmpty())
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return openFailed(path);
    // Sized by the file: reading with the bound as the size would allocate and touch
    // the whole bound for every file. A file grown since is still read to the bound.
    const qint64 expected = qBound(qint64(0), file.size(), maxTextFileBytes);
    bytes = file.read(expected + 1);
    if (file.error() == QFileDevice::NoError && bytes.size() > expected)
        bytes += file.read(maxTextFileBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError || bytes.size() > maxTextFileBytes)
        return openFailed(path);
    return QString();
}
} // namespace

QString readFileText(const QString &path, QString &text, QTextCodec *codec, QByteArray *bytesRead)
{
    QByteArray bytes;
    const QString error = readTextBytes(path, bytes);
    if (!error.isEmpty())
        return error;
    // Decode first, then unify line ends: a byte-wise CR filter would break UTF-16.
    text = unifyLineEnds(codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes));
    if (bytesRead)
        *bytesRead = bytes;
    return QString();
}

QString writeFileText(const QString &path, const QString &text, QTextCodec *, QByteArray *written)
{
    const QByteArray bytes = unifyLineEnds(text).toUtf8();
    const QString error = saveFileContent(path, bytes);
    if (error.isEmpty() && written)
        *written = bytes;
    return error;
}

QString convertFileToUtf8(const QString &path, QString charset)
{
    if (charset.isEmpty())
        charset = detectTextCodec(path);
    if (needsNoConversion(charset))
        return QString();
    QTextCodec *codec = QTextCodec::codecForName(charset.toUtf8());
    if (!codec)
        codec = QTextCodec::codecForLocale();
    QByteArray bytes;
    const QString error = readTextBytes(path, bytes);
    if (!error.isEmpty())
        return error;
    // A file that already is UTF-8 is never rewritten, whatever name it was given.
    if (!bytes.contains('\0') && isValidUtf8(bytes))
        return QString();
    const QString text = codec->toUnicode(bytes);
    // The new content replaces the old file only once it is completely written.
    return writeFileText(path, text, QTextCodec::codecForName("UTF-8"));
}

void setButtonStyle(QWidget *widget, const QString &objectName)
{
    widget->setStyleSheet(
        QStringLiteral(
            "QPushButton#%1{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
            "border:1px solid black;}\t\t\t\t\t\t\t\t  QPushButton#%1:hover{border-image:url(:/images/"
            "images/button_hover_icon.png)}\t\t\t\t\t\t\t\t  QPushButton#%1:pressed,QPushButton#%1:open{"
            "border-image:url(:/images/images/button_click_icon.png)}")
            .arg(objectName));
}

void setLineEditStyle(QWidget *widget, const QString &objectName)
{
    if (objectName.isEmpty())
        widget->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    else
        widget->setStyleSheet(
            QStringLiteral("QLineEdit#%1{border-image:url(:/images/images/search_back.png);color:black;}")
                .arg(objectName));
}

void setLabelStyle(QWidget *widget, const QString &objectName)
{
    if (objectName.isEmpty())
        widget->setStyleSheet("color:#a1a2a3;");
    else
        widget->setStyleSheet(QStringLiteral("QLabel#%1{color:#a1a2a3;}").arg(objectName));
}

void setComboBoxStyle(QWidget *widget, const QString &objectName)
{
    if (objectName.isEmpty())
        widget->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    else
        widget->setStyleSheet(
            QStringLiteral("QComboBox#%1{border-image:url(:/images/images/search_back.png);color:black;}")
                .arg(objectName));
}

void setCheckBoxStyle(QWidget *widget, const QString &objectName)
{
    // The box is drawn here: the native one is dark on the dark dialogs.
    const QString box =
        objectName.isEmpty() ? QStringLiteral("QCheckBox") : QStringLiteral("QCheckBox#") + objectName;
    widget->setStyleSheet(QStringLiteral("%1{color:#a1a2a3;}"
                                         "%1::indicator{width:11px;height:11px;border:1px solid #a1a2a3;"
                                         "background:#1f2022;}"
                                         "%1::indicator:checked{background:#0090ff;}")
                              .arg(box));
}

void setMenuStyle(QWidget *widget, const QString &objectName)
{
    widget->setStyleSheet(
        QStringLiteral("QMenu#%1{ \t\t\t\t\t\t\t\tmargin:0px;}\t\t\t\t\t\t\t\tQMenu#%1::item{"
                       "\t\t\t\t\t\t\t\theight: 28px;border-right:1px solid white;}")
            .arg(objectName));
}
