#include "widgets/managedebuginfo.h"

#include "base/constants.h"

#include <Qsci/qsciscintilla.h>

#include <QDateTime>
#include <QMutexLocker>
#include <QResizeEvent>
#include <QTime>
#include <QTimer>

namespace
{

// Gathered lines reach the editor at the latest at this much text.
constexpr int kMaxPendingChars = 32 * 1024;

} // namespace

ManageDebugInfo::ManageDebugInfo(QsciScintilla *editor, QObject *parent)
    : QObject(parent), m_editor(editor), m_flush(new QTimer(this))
{
    m_flush->setSingleShot(true);
    m_flush->setInterval(0);
    connect(m_flush, &QTimer::timeout, this, &ManageDebugInfo::flush);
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
    // Nobody undoes log lines; kept, their copies would grow without bound.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    m_editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    // Nothing annotates the console; shown, annotations make the editor lay
    // out every added line at once, and once more later.
    m_editor->SendScintilla(QsciScintillaBase::SCI_ANNOTATIONSETVISIBLE,
                            (unsigned long)QsciScintillaBase::ANNOTATION_HIDDEN);
    m_editor->viewport()->installEventFilter(this);
}

bool ManageDebugInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize || !m_editor || watched != m_editor->viewport())
        return false;
    // Seen before the editor takes the new size: the first line shown is still
    // the old one, so the old height tells whether the last line was in view.
    // A console that grows keeps its first line; shrunk again (a window
    // restored from maximised) it would cut off the newest lines.
    const int oldHeight = static_cast<QResizeEvent *>(event)->oldSize().height();
    const long lineHeight = m_editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL);
    if (oldHeight <= 0 || lineHeight <= 0)
        return false;
    const long first = m_editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long last =
        m_editor->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, long(m_editor->lines() - 1));
    if (first + oldHeight / lineHeight > last) {
        QTimer::singleShot(0, this, [this] {
            if (m_editor)
                scrollToEnd();
        });
    }
    return false;
}

ManageDebugInfo::~ManageDebugInfo()
{
    delete m_editor.data();
}

QsciScintilla *ManageDebugInfo::editor() const
{
    flush();
    return m_editor;
}

void ManageDebugInfo::clear()
{
    m_pending.clear();
    m_entries.clear();
    if (m_editor)
        m_editor->clear();
}

bool ManageDebugInfo::isEmpty() const
{
    flush();
    return !m_editor || m_editor->text().simplified().isEmpty();
}

const QString &ManageDebugInfo::stamp()
{
    // The local time is read once a second, not once a line: a chatty device
    // sends thousands of lines a second.
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != m_stampSecond) {
        m_stampSecond = second;
        m_stamp = QStringLiteral("[%1] ").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    }
    return m_stamp;
}

void ManageDebugInfo::inputString(const QString &text)
{
    if (!m_editor)
        return;
    const int start = m_pending.size();
    m_pending += stamp();
    if (text.size() > maxLineChars) {
        int keep = maxLineChars;
        if (text.at(keep - 1).isHighSurrogate())
            --keep; // never half a character
        m_pending += QStringView(text).left(keep);
        m_pending += tr(" ...[%1 characters cut]").arg(text.size() - keep);
    } else {
        m_pending += text;
    }
    m_pending += QLatin1Char('\n');
    m_entries.append({m_pending.size(), int(QStringView(m_pending).mid(start).count(QLatin1Char('\n')))});
    // Lines that come through a signal (a device sends them by the thousand)
    // are gathered for the next turn of the event loop; a direct call is in
    // the editor when it returns.
    if (!sender() || m_pending.size() >= kMaxPendingChars)
        flush();
    else if (!m_flush->isActive())
        m_flush->start();
}

void ManageDebugInfo::removeFront(int lines) const
{
    // Deleted as a range: a selection would move the caret, and making the
    // caret visible would wrap the whole log.
    const bool readOnly = m_editor->isReadOnly();
    m_editor->setReadOnly(false);
    const long end = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(lines));
    m_editor->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, end);
    m_editor->setReadOnly(readOnly);
    // The new first line is wrapped now: left pending together with lines
    // added later, it would make the editor wrap everything in between again.
    layOutPending();
}

void ManageDebugInfo::layOutPending() const
{
    // The editor keeps one range of lines still to wrap and wraps it when idle
    // in steps of a fixed number of lines, which for long lines is a long
    // stall; and a change at the top while lines wait at the end widens the
    // range to the whole log. Wrapped here, the range only ever holds the lines
    // just added or the first line after a trim.
    m_editor->SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLE, long(m_editor->lines() - 1));
}

void ManageDebugInfo::appendRun(int from, int to) const
{
    if (to <= from)
        return;
    const QByteArray bytes = QStringView(m_pending).mid(from, to - from).toUtf8();
    QMutexLocker lock(&logMutex);
    // Appended at the end without touching caret or view.
    const bool readOnly = m_editor->isReadOnly();
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, 0UL);
    m_editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)bytes.size(),
                            bytes.constData());
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, (unsigned long)readOnly);
    layOutPending();
}

void ManageDebugInfo::flush() const
{
    m_flush->stop();
    if (m_entries.isEmpty() || !m_editor) {
        m_pending.clear();
        m_entries.clear();
        return;
    }
    // The limits hold line by line, as if each had been added on its own:
    // above them, older lines go before the next one is added, a few at a
    // time, so that no trim holds up the window.
    int lines = m_editor->lines();
    qint64 bytes = m_editor->length();
    int runStart = 0;
    int from = 0;
    for (const Entry &entry : qAsConst(m_entries)) {
        if (lines > maxLines || bytes > maxBytes) {
            appendRun(runStart, from);
            runStart = from;
            if (m_editor->lines() > maxLines) {
                removeFront(m_editor->lines() - (maxLines - trimLines));
            } else if (m_editor->length() > maxBytes) {
                const long over = long(m_editor->length() - (maxBytes - trimBytes));
                removeFront(int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, over)) + 1);
            }
            lines = m_editor->lines();
            bytes = m_editor->length();
        }
        lines += entry.lines;
        bytes += entry.end - from;
        from = entry.end;
    }
    appendRun(runStart, from);
    m_pending.clear();
    m_entries.clear();
    scrollToEnd();
}

void ManageDebugInfo::scrollToEnd() const
{
    // The last line to the bottom of the view, without asking the editor to
    // wrap every line first (what making a line visible does): a long wrapped
    // log would take seconds. Lines are wrapped as they are shown.
    const long last = m_editor->lines() - 1;
    const long display = m_editor->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, last);
    const long onScreen = m_editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, qMax(0L, display + 1 - onScreen));
}
