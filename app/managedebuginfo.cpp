#include "app/managedebuginfo.h"

#include "app/constants.h"
#include "editor/textdocument.h"

#include <QMutexLocker>
#include <QTime>

ManageDebugInfo::ManageDebugInfo(TextDocument *editor, QObject *parent) : QObject(parent), m_editor(editor)
{
    if (!m_editor)
        return;
    m_editor->setColor(Qt::white);
    m_editor->setPaper(QColor("#1f2022"));
    m_editor->setMouseTracking(true);
    m_editor->setReadOnly(true);
    m_editor->setUtf8(true);
    // Each change notification costs the editor time in proportion to where
    // the change happens; at the end of a long log that made every line
    // slower than the last. Nothing listens for the console's changes.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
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
    QMutexLocker lock(&logMutex);
    m_editor->append(QStringLiteral("[%1] ").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))) + text +
                     QLatin1Char('\n'));
    m_editor->ensureLineVisible(m_editor->lines() - 1);
}
