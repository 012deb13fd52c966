#pragma once
// The one question before a document is read, on opening and on reloading: a
// file in another character set may be converted to UTF-8 in place.
#include <QCoreApplication>

class QWidget;

class Utf8Conversion
{
    Q_DECLARE_TR_FUNCTIONS(Utf8Conversion)
public:
    // Asks when the file is named in a set other than UTF-8 or ASCII and converts
    // it on Yes; a conversion that fails says why and leaves the file as it is.
    static void offer(QWidget *parent, const QString &path);
};
