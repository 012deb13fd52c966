#pragma once
// The studio's language and the question that changes it: which language
// comes, and when (Yes restarts now, No at the next start).
#include "base/language.h"

#include <QObject>

class DocumentManager;
class ManageDebugInfo;
class QWidget;

class LanguageSwitch : public QObject
{
    Q_OBJECT
public:
    LanguageSwitch(Language current, QWidget *dialogParent, DocumentManager *documents, ManageDebugInfo *log,
                   QObject *parent = nullptr);

    // The language chosen last (the one of the next start).
    Language current() const { return m_language; }
    // Asks about a change to value; Esc or Cancel (here or at the save
    // question) leaves the language as it is.
    void setLanguage(Language value);

signals:
    // Yes: the open documents are settled, and the studio restarts in the new language.
    void restartAgreed();

public slots:
    // Switches between the two languages.
    void changeLanguage();

private:
    Language m_language;
    QWidget *m_dialogParent;
    DocumentManager *m_documents;
    ManageDebugInfo *m_log;
};
