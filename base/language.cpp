#include "base/language.h"

#include "base/savefile.h"
#include "base/usersettings.h"

#include <QCoreApplication>

#include <QSettings>

namespace
{
// The editor library's own context menu comes with no Chinese; the library looks these
// texts up in the installed translators, so the studio's files carry them.
[[maybe_unused]] const char *const editorMenuTexts[] = {
    QT_TRANSLATE_NOOP("QsciScintilla", "&Undo"),      QT_TRANSLATE_NOOP("QsciScintilla", "&Redo"),
    QT_TRANSLATE_NOOP("QsciScintilla", "Cu&t"),       QT_TRANSLATE_NOOP("QsciScintilla", "&Copy"),
    QT_TRANSLATE_NOOP("QsciScintilla", "&Paste"),     QT_TRANSLATE_NOOP("QsciScintilla", "Delete"),
    QT_TRANSLATE_NOOP("QsciScintilla", "Select All"),
};
// The toolkit's Chinese lacks the tool tip of a tab's close button.
[[maybe_unused]] const char *const toolkitTexts[] = {
    QT_TRANSLATE_NOOP("CloseButton", "Close Tab"),
};
} // namespace

Language languageForCountry(QLocale::Country country)
{
    switch (country) {
    case QLocale::China:
    case QLocale::HongKong:
    case QLocale::Taiwan:
    case QLocale::Macau:
        return Language::Chinese;
    default:
        return Language::English;
    }
}

QString languageName(Language value)
{
    switch (value) {
    case Language::Chinese:
        return QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87");
    case Language::English:
        return QStringLiteral("English");
    default:
        return QString::number(int(value));
    }
}

Language getLanguageVersion()
{
    const Language stored = Language(openUserSettings()->value("DEFAULT/LanguageVersion", 0).toInt());
    if (stored == Language::Unset)
        return languageForCountry(QLocale::system().country());
    return stored;
}

void setLanguageVersion(Language value)
{
    if (!checkUserSettingsFile())
        return;
    saveSettingsFile(userSettingsPath(), [value](QSettings &settings) {
        settings.beginGroup("DEFAULT");
        settings.setValue("LanguageVersion", int(value));
        settings.endGroup();
    });
}
