/*
 * Latches the application's ending signal in a flag.
 */
#include "base/endingwatch.h"

#include "base/applicationending.h"

EndingWatch::EndingWatch()
{
    m_connection = QObject::connect(ApplicationEnding::instance(), &ApplicationEnding::ending,
                                    [this] { m_ended = true; });
}

EndingWatch::~EndingWatch()
{
    // The lambda captures this, so the connection must not outlive the watch.
    QObject::disconnect(m_connection);
}
