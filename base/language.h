#pragma once
// The user-interface language: 1 Chinese, 2 English, 0 not chosen yet.
#include <QLocale>

int getLanguageVersion();
void setLanguageVersion(int value);
// The language a system country implies when none was chosen.
int languageForCountry(QLocale::Country country);
