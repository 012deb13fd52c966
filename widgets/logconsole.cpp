/*
 * Dresses an editor as the log console and runs its context menu. A right click reaches
 * showDebugMenu, which enables the entries that apply and opens the menu; the picked entry then
 * arrives in manageDebugMenu through the triggered signal. ManageDebugInfo deletes the editor in
 * its destructor, so m_view is valid only while m_log lives.
 */
#include "widgets/logconsole.h"

#include "base/commonfunctions.h"
#include "widgets/managedebuginfo.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLoggingCategory>
#include <QMenu>
#include <QScrollBar>

// Each slot names itself on this category (off unless enabled).
Q_LOGGING_CATEGORY(lcLogConsoleSlots, "lumora.logconsole.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcLogConsoleSlots, "%s", __func__)

LogConsole::LogConsole(QsciScintilla *view, QObject *parent) : QObject(parent), m_view(view)
{
    m_view->setObjectName("_debug_editor");
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->verticalScrollBar()->setStyleSheet("border: 1px solid black;");
    m_view->verticalScrollBar()->setMouseTracking(true);
    m_view->setMarginsBackgroundColor(QColor("#1f2022"));
    // With the horizontal bar off, wrapping keeps the ends of long lines in reach.
    m_view->setWrapMode(QsciScintilla::WrapWord);
    // The lines own the editor from here on.
    m_log = new ManageDebugInfo(m_view, this);

    m_menu = new QMenu(m_view);
    m_menu->setObjectName("_debug_menu");
    setMenuStyle(m_menu, "_debug_menu");
    QAction *clearAction = m_menu->addAction(tr("clear list"));
    // Entries are told apart by this number, so their labels can be translated freely.
    clearAction->setData(ClearLog);
    QAction *copyAction = m_menu->addAction(tr("copy"));
    copyAction->setData(CopyLog);
    // Under this policy the widget emits customContextMenuRequested, the signal showDebugMenu
    // depends on.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    m_view->setAttribute(Qt::WA_TranslucentBackground, true);
    m_view->setMouseTracking(true);
    m_view->setStyleSheet("background:transparent;border:0px;");

    connect(m_view, &QWidget::customContextMenuRequested, this, &LogConsole::showDebugMenu);
    connect(m_menu, &QMenu::triggered, this, &LogConsole::manageDebugMenu);
}

LogConsole::~LogConsole() = default;

void LogConsole::showDebugMenu(QPoint)
{
    TRACE_SLOT();
    // isEmpty flushes gathered lines first, so lines still waiting count as content.
    if (m_log->isEmpty()) {
        m_menu->setEnabled(false);
    } else {
        m_menu->setEnabled(true);
        for (QAction *action : m_menu->actions())
            if (action->data().toInt() == CopyLog)
                action->setEnabled(m_view->hasSelectedText());
    }
    // Opens at the cursor's global position, so the slot's own argument is not needed.
    m_menu->exec(QCursor::pos());
}

void LogConsole::manageDebugMenu(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    switch (action->data().toInt()) {
    case ClearLog:
        // Drops lines still waiting to be shown as well, so they do not turn up after the clear.
        m_log->clear();
        break;
    case CopyLog:
        QApplication::clipboard()->setText(m_view->selectedText());
        break;
    default:
        break;
    }
}
