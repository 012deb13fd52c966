/*
 * Keeps one popup menu for the tab bar and turns the chosen entry into calls on the document
 * manager. A context menu request stores the click position on the menu and opens it; the menu's
 * triggered signal then brings back the action, and the stored position is resolved to a tab index
 * and a document. Each action carries its entry number as data, which picks the branch.
 */
#include "editor/documenttabmenu.h"

#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"
#include "editor/documentmanager.h"
#include "editor/managedocument.h"
#include "widgets/mytabwidget.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QTabBar>
#include <QUrl>

// Each slot names itself on the documents' category (off unless enabled), which
// shows which slot the tab bar reached.
Q_LOGGING_CATEGORY(lcDocumentTabMenuSlots, "lumora.documents.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcDocumentTabMenuSlots, "%s", __func__)

DocumentTabMenu::DocumentTabMenu(MyTabWidget *tabs, DocumentManager *documents)
    : QObject(documents), m_tabs(tabs), m_documents(documents), m_menu(new QMenu())
{
    m_menu->setObjectName("_document_menu");
    setMenuStyle(m_menu, "_document_menu");
    const QList<QPair<int, QString>> entries = {
        {CloseDocument, tr("close document")},
        {CloseOtherDocuments, tr("close other document")},
        {CloseAllDocuments, tr("close all document")},
        {OpenLocalDirectory, tr("open local directory")},
    };
    for (const auto &entry : entries) {
        QAction *action = new QAction(entry.second, m_menu);
        action->setData(entry.first);
        m_menu->addAction(action);
    }
    // Qt emits this signal only under the CustomContextMenu policy, which the tab bar must have
    // for the menu to open.
    connect(m_tabs->tabBar(), &QWidget::customContextMenuRequested, this,
            &DocumentTabMenu::showDocumentTitleMenu);
    connect(m_menu, &QMenu::triggered, this, &DocumentTabMenu::manageDocumentMenuView);
}

DocumentTabMenu::~DocumentTabMenu()
{
    // The menu was created without a parent, so nothing else in Qt's ownership tree frees it; its
    // actions go with it.
    delete m_menu;
}

void DocumentTabMenu::showDocumentTitleMenu(QPoint pos)
{
    TRACE_SLOT();
    // The triggered signal hands over only the action, so the position travels as properties, set
    // before exec() blocks.
    m_menu->setProperty("POS_X", pos.x());
    m_menu->setProperty("POS_Y", pos.y());
    m_menu->exec(m_tabs->tabBar()->mapToGlobal(pos));
}

void DocumentTabMenu::manageDocumentMenuView(QAction *action)
{
    TRACE_SLOT();
    if (!action)
        return;
    const QPoint pos(m_menu->property("POS_X").toInt(), m_menu->property("POS_Y").toInt());
    const int index = m_tabs->tabBar()->tabAt(pos);
    const ManageDocument *clicked = m_documents->documentAt(index);
    if (!clicked)
        return;
    // Held by value, since the loop below still compares with it after documents have closed and
    // indexes have shifted.
    const QString path = clicked->filePath();
    switch (action->data().toInt()) {
    case CloseDocument:
        m_documents->closeDocument(index, false);
        break;
    case CloseOtherDocuments:
        // A false result is read as closed and keeps i in place; true steps past a document that
        // stayed. With A, B, C and B clicked: A closes at 0, B is passed at 0, C closes at 1, and
        // index 1 then holds nothing.
        for (int i = 0; const ManageDocument *document = m_documents->documentAt(i);) {
            // A closed document's place is taken by the next one.
            if (!samePath(document->filePath(), path) && !m_documents->closeDocument(i, false))
                continue;
            ++i;
        }
        break;
    case CloseAllDocuments:
        for (int i = 0; m_documents->documentAt(i);) {
            if (!m_documents->closeDocument(i, false))
                continue;
            ++i;
        }
        break;
    case OpenLocalDirectory:
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        break;
    default:
        break;
    }
}
