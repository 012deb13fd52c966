#pragma once
// Files dropped onto a widget open as documents: the first local file of the
// drop, on a tab of the document manager.
#include <QObject>

class DocumentManager;
class QWidget;

class DocumentDrop : public QObject
{
    Q_OBJECT
public:
    // Watches target, which from then on takes drops; owned by it.
    DocumentDrop(QWidget *target, DocumentManager *documents);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    DocumentManager *m_documents;
};
