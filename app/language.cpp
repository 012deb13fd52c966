/*
 * Keeps the interface language as a number in the settings and falls back on the system's country
 * while none is stored.
 */
#include "app/language.h"

#include "app/savefile.h"

#include <QSettings>

int languageForCountry(QLocale::Country country)
{
    switch (country) {
    case QLocale::China:
    case QLocale::HongKong:
    case QLocale::Taiwan:
    case QLocale::Macau:
        return 1;
    default:
        return 2;
    }
}

int getLanguageVersion()
{
    QSettings settings("Lumora", "Rirezazodavi");
    settings.beginGroup("DEFAULT");
    const int stored = settings.value("LanguageVersion", 0).toInt();
    settings.endGroup();
    // A missing entry reads as 0 too.
    if (stored == 0)
        return languageForCountry(QLocale::system().country());
    return stored;
}

void setLanguageVersion(int value)
{
    // The temporary QSettings only supplies the file path; the value is written through the object
    // handed to the lambda.
    saveSettingsFile(QSettings("Lumora", "Rirezazodavi").fileName(), [value](QSettings &settings) {
        settings.beginGroup("DEFAULT");
        settings.setValue("LanguageVersion", value);
        settings.endGroup();
    });
}
