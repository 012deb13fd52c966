#include "app/managedebuginfo.h"

#include "editor/textdocument.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTime>

namespace {
QMutex &consoleMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

ManageDebugInfo::ManageDebugInfo(TextDocument *editor, QObject *parent) : QObject(parent), m_editor(editor)
{
    if (!m_editor)
        return;
    m_editor->setColor(Qt::white);
    m_editor->setPaper(QColor("#1f2022"));
    m_editor->setMouseTracking(true);
    m_editor->setReadOnly(true);
    m_editor->setUtf8(true);
}

ManageDebugInfo::~ManageDebugInfo()
{
    delete m_editor.data();
}

TextDocument *ManageDebugInfo::editor() const
{
    return m_editor;
}

void ManageDebugInfo::clear()
{
    if (m_editor)
        m_editor->clear();
}

bool ManageDebugInfo::isEmpty() const
{
    return !m_editor || m_editor->text().simplified().isEmpty();
}

void ManageDebugInfo::inputString(const QString &text)
{
    if (!m_editor)
        return;
    if (m_editor->lines() > maxLines) {
        // One edit for half the console, so trimming runs once per 50000 lines.
        const bool readOnly = m_editor->isReadOnly();
        m_editor->setReadOnly(false);
        m_editor->setSelection(0, 0, trimLines, 0);
        m_editor->removeSelectedText();
        m_editor->setReadOnly(readOnly);
    }
    QMutexLocker lock(&consoleMutex());
    m_editor->append(QStringLiteral("[%1] ").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))) + text +
                     QLatin1Char('\n'));
    m_editor->ensureLineVisible(m_editor->lines() - 1);
}
