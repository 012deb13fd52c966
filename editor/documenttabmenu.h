#pragma once
// The menu of a document's tab: close the document, the others or all of them
// (each after its own save question), or show the folder that holds its file.
#include <QObject>
#include <QPoint>

class DocumentManager;
class MyTabWidget;
class QAction;
class QMenu;

class DocumentTabMenu : public QObject
{
    Q_OBJECT
public:
    // The data of the menu's entries.
    enum MenuEntry {
        CloseDocument = 1,
        CloseOtherDocuments = 2,
        CloseAllDocuments = 3,
        OpenLocalDirectory = 4,
    };

    // documents shows its documents on tabs, and is the parent.
    DocumentTabMenu(MyTabWidget *tabs, DocumentManager *documents);
    ~DocumentTabMenu() override;

    QMenu *menu() const { return m_menu; }

public slots:
    // pos: where the tab bar was clicked, in its own terms.
    void showDocumentTitleMenu(QPoint pos);
    void manageDocumentMenuView(QAction *action);

private:
    MyTabWidget *m_tabs;
    DocumentManager *m_documents;
    QMenu *m_menu;
};
