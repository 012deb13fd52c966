#pragma once
// The user-interface language: 1 Chinese, 2 English, 0 not chosen yet.
#include <QLocale>
#include <QString>

int getLanguageVersion();
void setLanguageVersion(int value);
// The language a system country implies when none was chosen.
int languageForCountry(QLocale::Country country);
// A language's own name for itself, as the switch names it ("English", Chinese
// in Chinese); other values give their number.
QString languageName(int value);
