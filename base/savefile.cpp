#include "base/savefile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QVariant>

#include <atomic>

QString saveFailedText(const QString &path)
{
    return QCoreApplication::translate("CommonFunctions", "save file(") + path +
           QCoreApplication::translate("CommonFunctions", ") failed");
}

QString saveFileContent(const QString &path, const QByteArray &bytes)
{
    return saveFileWith(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

QString saveFileWith(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailedText(path);
    // Small writes sit in the device's buffer; a full disk shows only when it is
    // flushed, and commit() would put the short file in place regardless.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return saveFailedText(path);
    }
    if (!file.commit())
        return saveFailedText(path);
    return QString();
}

namespace
{
// A store the settings class keeps in memory only: it is filled and read back
// here, and never written (its path can never be created, and its writer refuses).
QSettings::Format memoryFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("lumora-memory"), [](QIODevice &, QSettings::SettingsMap &) { return true; },
        [](QIODevice &, const QSettings::SettingsMap &) { return false; }, Qt::CaseSensitive);
    return format;
}

const char hexDigits[] = "0123456789ABCDEF";

// A key or section name as the INI reader takes it back: "/" as "\", the rest
// beyond letters, digits, "_", "-" and "." as %XX or %UXXXX.
void appendIniKey(const QString &key, QByteArray &out)
{
    for (const QChar c : key) {
        const uint ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hexDigits[ch / 16];
            out += hexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigits[(ch >> shift) & 0xF];
        }
    }
}

// A value as the INI reader gives it back with its type.
QString iniValueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) +
               QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QString::asprintf("@Size(%d %d)", size.width(), size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QString::asprintf("@Point(%d %d)", point.x(), point.y());
    }
    default: {
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String("@Variant(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    }
}

// One value in the INI reader's escapes, all ASCII; quoted where a separator
// or an outer blank would otherwise change it.
void appendIniString(const QString &text, QByteArray &out)
{
    const int start = out.size();
    bool quote = false;
    // The reader takes every hexadecimal digit after "\x", so one that follows
    // such an escape is escaped too.
    bool afterHex = false;
    for (const QChar c : text) {
        const uint ch = c.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        if (afterHex && ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        afterHex = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            afterHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                out += "\\x" + QByteArray::number(ch, 16);
                afterHex = true;
            } else {
                out += char(ch);
            }
        }
    }
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void appendIniValue(const QVariant &value, QByteArray &out)
{
    // A list of one reads back as its one value; more (or none) as a list.
    if (value.userType() != QMetaType::QStringList &&
        (value.userType() != QMetaType::QVariantList || value.toList().size() == 1)) {
        appendIniString(iniValueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendIniString(iniValueText(items.at(i)), out);
    }
}

// The text of an INI settings file holding values (keys with "/" between
// groups) that the settings class reads back with the same values and types.
QByteArray settingsText(const QMap<QString, QVariant> &values)
{
    // Sections by name, the keys outside any group ("General") first; the keys of
    // a section by name, a group below the section written into the key.
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray text;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        QByteArray name;
        appendIniKey(section.key(), name);
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General";
        if (!text.isEmpty())
            text += '\n';
        text += '[' + name + "]\n";
        for (auto it = section.value().constBegin(); it != section.value().constEnd(); ++it) {
            appendIniKey(it.key(), text);
            text += '=';
            appendIniValue(it.value(), text);
            text += '\n';
        }
    }
    return text;
}
} // namespace

QString saveSettingsFile(const QString &path, const std::function<void(QSettings &)> &fill)
{
    // The settings class would write the file itself, with a lock file beside it,
    // and call a cut-off write success: here it only reads and collects, and the
    // text goes through the checked save.
    static std::atomic<quint64> stores{0};
    QMap<QString, QVariant> values;
    qint64 sizeBefore = -1;
    QDateTime timeBefore;
    {
        const QSettings old(path, QSettings::IniFormat);
        const QFileInfo before(path);
        if (before.exists()) {
            sizeBefore = before.size();
            timeBefore = before.lastModified();
        }
        // Stores of one path share their data: each save has its own.
        QSettings store(QStringLiteral("/dev/null/lumora-settings-%1").arg(++stores), memoryFormat());
        for (const QString &key : old.allKeys())
            store.setValue(key, old.value(key));
        fill(store);
        for (const QString &key : store.allKeys())
            values.insert(key, store.value(key));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return saveFailedText(path);
    const QString error = saveFileContent(path, settingsText(values));
    if (!error.isEmpty())
        return error;
    // The settings class keeps the file it just read, known by its size and time:
    // a new text of the same size within the same clock tick would pass for it.
    const QFileInfo after(path);
    if (after.size() == sizeBefore && after.lastModified() == timeBefore) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(timeBefore.addMSecs(1), QFileDevice::FileModificationTime))
            qInfo("settings file time not changed: %s", qPrintable(path));
    }
    return QString();
}
