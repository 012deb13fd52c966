/*
 * Asks before changing the language, stores the choice and signals when a restart should follow.
 * changeLanguage picks the other language and leaves the work to setLanguage, which asks, settles
 * the documents on Yes, stores and then signals. Each return before the storing leaves both
 * m_language and the settings unchanged.
 */
#include "app/languageswitch.h"

#include "editor/documentmanager.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QLoggingCategory>

// Each slot names itself on this category (off unless enabled).
Q_LOGGING_CATEGORY(lcLanguageSwitchSlots, "lumora.languageswitch.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcLanguageSwitchSlots, "%s", __func__)

LanguageSwitch::LanguageSwitch(Language current, QWidget *dialogParent, DocumentManager *documents,
                               ManageDebugInfo *log, QObject *parent)
    : QObject(parent), m_language(current), m_dialogParent(dialogParent), m_documents(documents), m_log(log)
{
}

void LanguageSwitch::setLanguage(Language value)
{
    if (value == m_language)
        return;
    const int answer = MyMessageBox::showMessage(
        m_dialogParent, tr("language settings"),
        tr("The language will be %1 after a restart. Restart now? (No: it changes at the next start)")
            .arg(languageName(value)),
        MyMessageBox::Yes | MyMessageBox::No | MyMessageBox::Cancel, MyMessageBox::Yes);
    if (answer != MyMessageBox::Yes && answer != MyMessageBox::No)
        return;
    // No skips this step, since the studio keeps running. It comes before the storing, or a
    // refusal would still change the language at the next start.
    if (answer == MyMessageBox::Yes && !m_documents->settleModifiedDocuments()) {
        m_log->inputString(
            tr("the language change was called off: the language stays %1").arg(languageName(m_language)));
        return;
    }
    m_language = value;
    setLanguageVersion(value);
    if (answer == MyMessageBox::Yes)
        emit restartAgreed();
}

void LanguageSwitch::changeLanguage()
{
    TRACE_SLOT();
    setLanguage(m_language == Language::Chinese ? Language::English : Language::Chinese);
}
