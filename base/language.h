#pragma once
// The user-interface language; stored as its number (1 Chinese, 2 English, 0
// not chosen yet). A stored number of no language is kept as it stands.
#include <QLocale>
#include <QString>

enum class Language : int {
    Unset = 0,
    Chinese = 1,
    English = 2,
};

Language getLanguageVersion();
void setLanguageVersion(Language value);
// The language a system country implies when none was chosen.
Language languageForCountry(QLocale::Country country);
// A language's own name for itself, as the switch names it ("English", Chinese
// in Chinese); other values give their number.
QString languageName(Language value);
