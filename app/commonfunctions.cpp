/*
 * Converts text files to UTF-8 and sets style sheets on single widgets. convertFileToUtf8 ties the
 * file functions together: a charset, given or guessed from the start of the file, picks the
 * codec, the text is read through it, and the result is written back as UTF-8. Reading and writing
 * report through the returned string, which is empty on success and a translated message
 * otherwise. The style functions keep no state and build their selectors from the object name they
 * are given.
 */
#include "app/commonfunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QWidget>

#include <cstdio>
#include <uchardet.h>

namespace
{
bool needsNoConversion(const QString &charset)
{
    // Outer spaces and case do not count, so " UTF-8 " and "ascii" both match. ASCII bytes mean
    // the same in UTF-8, which is why such a file needs no new encoding.
    const QString name = charset.simplified();
    return name.compare("utf-8", Qt::CaseInsensitive) == 0 || name.compare("ASCII", Qt::CaseInsensitive) == 0;
}
} // namespace

QString detectTextCodec(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file text code check failed!");
    // The guess rests on at most 2048 bytes, so its cost does not grow with the file.
    const QByteArray head = file.read(2048);
    file.close();
    if (head.isEmpty())
        return QStringLiteral("UTF-8");

    uchardet_t detector = uchardet_new();
    if (uchardet_handle_data(detector, head.constData(), size_t(head.size())) != 0) {
        std::fputs("\xe5\x88\x86\xe6\x9e\x90\xe7\xbc\x96\xe7\xa0\x81\xe5\xa4\xb1\xe8\xb4\xa5\n", stdout);
        uchardet_delete(detector);
        return QString();
    }
    uchardet_data_end(detector);
    // uchardet owns the characters of the name, so they are copied into a QString before the
    // detector is deleted.
    QString name = QString::fromUtf8(uchardet_get_charset(detector));
    uchardet_delete(detector);
    // Names are opened as UTF-8 here, so that is the name codec.
    if (name.isEmpty())
        name = QStringLiteral("UTF-8");
    return name;
}

bool isEditableFile(const QString &fileName)
{
    // Only the end of the name decides: "Main.LUA" passes, "notes.txt.bak" does not.
    const QString name = fileName.simplified();
    for (const char *suffix : {".lua", ".json", ".txt", ".cpp", ".py"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString readFileText(const QString &path, QString &text, QTextCodec *codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("CommonFunctions", "open file(") + path +
               QCoreApplication::translate("CommonFunctions", ") failed");
    const QByteArray bytes = file.readAll();
    file.close();
    // Decode first, then drop carriage returns: a byte-wise CR filter would break UTF-16.
    QString decoded = codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
    decoded.remove(QChar('\r'));
    // Set only after a successful read; when the file cannot be opened, the caller's string keeps
    // its old content.
    text = decoded;
    return QString();
}

QString writeFileText(const QString &path, const QString &text, QTextCodec *)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("CommonFunctions", "save file(") + path +
               QCoreApplication::translate("CommonFunctions", ") failed");
    QString copy = text;
    // Lines end in a bare line feed on disk: "a\r\nb" is written as the three bytes of "a\nb".
    copy.remove(QChar('\r'));
    const QByteArray bytes = copy.toUtf8();
    // The commit is tried only when every byte was taken. After a short write, cancelling keeps
    // the old file in place.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return QCoreApplication::translate("CommonFunctions", "save file(") + path +
               QCoreApplication::translate("CommonFunctions", ") failed");
    }
    return QString();
}

QString convertFileToUtf8(const QString &path, QString charset)
{
    if (charset.isEmpty())
        charset = detectTextCodec(path);
    if (needsNoConversion(charset))
        return QString();
    QTextCodec *codec = QTextCodec::codecForName(charset.toUtf8());
    // A name Qt has no codec for falls back to the locale's codec, which prepareProcess in
    // main.cpp sets to UTF-8.
    if (!codec)
        codec = QTextCodec::codecForLocale();
    QString text;
    QString error = readFileText(path, text, codec);
    if (!error.isEmpty())
        return error;
    // The new content replaces the old file only once it is completely written.
    return writeFileText(path, text, QTextCodec::codecForName("UTF-8"));
}

void setButtonStyle(QWidget *widget, const QString &objectName)
{
    // One arg() call fills every %1, so the normal, hover and pressed rules all get the same
    // object name.
    widget->setStyleSheet(
        QStringLiteral("QPushButton#%1{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
                       "border:1px solid black;}\t\t\t\t\t\t\t\t  QPushButton#%1:hover{border-image:url(:/images/"
                       "images/button_hover_icon.png)}\t\t\t\t\t\t\t\t  QPushButton#%1:pressed,QPushButton#%1:open{"
                       "border-image:url(:/images/images/button_click_icon.png)}")
            .arg(objectName));
}

void setLineEditStyle(QWidget *widget, const QString &objectName)
{
    // Declarations without a selector also reach the widget's children. With a name, only a
    // QLineEdit of that name is matched.
    if (objectName.isEmpty())
        widget->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    else
        widget->setStyleSheet(
            QStringLiteral("QLineEdit#%1{border-image:url(:/images/images/search_back.png);color:black;}")
                .arg(objectName));
}

void setLabelStyle(QWidget *widget, const QString &objectName)
{
    // The same choice as in setLineEditStyle, here for the text colour alone.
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
    // %1 is the whole selector, with or without a name, so one template serves both cases:
    // "QCheckBox#a" also yields "QCheckBox#a::indicator".
    widget->setStyleSheet(QStringLiteral("%1{color:#a1a2a3;}"
                                         "%1::indicator{width:11px;height:11px;border:1px solid #a1a2a3;"
                                         "background:#1f2022;}"
                                         "%1::indicator:checked{background:#0090ff;}")
                              .arg(box));
}

void setMenuStyle(QWidget *widget, const QString &objectName)
{
    // The item rule fixes the height of each entry, while the first rule only removes the margin
    // around the menu.
    widget->setStyleSheet(QStringLiteral("QMenu#%1{ \t\t\t\t\t\t\t\tmargin:0px;}\t\t\t\t\t\t\t\tQMenu#%1::item{"
                                         "\t\t\t\t\t\t\t\theight: 28px;border-right:1px solid white;}")
                              .arg(objectName));
}
