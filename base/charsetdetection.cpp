/*
 * Sorts a detector's charset name by comparing it, blanks trimmed and case ignored, with UTF-8 and
 * ASCII.
 */
#include "base/charsetdetection.h"

CharsetDetection CharsetDetection::fromName(const QString &charset, bool inDoubt)
{
    // Without a name the doubt is dropped, whatever the caller passed.
    return {charset.isEmpty() ? Undecided : Named, charset, inDoubt && !charset.isEmpty()};
}

bool CharsetDetection::isUtf8() const
{
    return outcome == Named && readsAsUtf8(charset);
}

bool CharsetDetection::offersConversion() const
{
    // A name of blanks alone counts as Named, yet offers nothing.
    return outcome == Named && !charset.simplified().isEmpty() && !readsAsUtf8(charset);
}

bool CharsetDetection::readsAsUtf8(const QString &charset)
{
    const QString name = charset.simplified();
    return name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0;
}
