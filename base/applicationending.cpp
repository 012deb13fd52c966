/*
 * Slots connected directly have run by the time the event loops are told to exit.
 */
#include "base/applicationending.h"

#include <QCoreApplication>

ApplicationEnding *ApplicationEnding::instance()
{
    static ApplicationEnding ending;
    return &ending;
}

void ApplicationEnding::request(int code)
{
    emit instance()->ending();
    QCoreApplication::exit(code);
}
