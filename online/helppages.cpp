/*
 * Answers the help menu: three slots open a web page through openHelpPage, which picks the address
 * by language and falls back to the log and a message box, and the others show dialogs. The update
 * dialog is built once and reused, while each feedback gets a dialog of its own.
 */
#include "online/helppages.h"

#include "base/constants.h"
#include "online/checkupdateversion.h"
#include "online/feedbackinformation.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrl>

// Each slot names itself on this category (off unless enabled).
Q_LOGGING_CATEGORY(lcHelpPagesSlots, "lumora.helppages.slots", QtInfoMsg)
#define TRACE_SLOT() qCDebug(lcHelpPagesSlots, "%s", __func__)

namespace
{
const char *const kHelpHostCn = "http://open.lumora.invalid";
const char *const kHelpHostEn = "http://en.lumora.invalid";
const char *const kHelpDocumentCn = "http://notes.lumora.invalid/help/cn";
const char *const kHelpDocumentEn = "http://notes.lumora.invalid/help/en";
} // namespace

// language is called at each page opening and must hold a function, since calling an empty
// std::function throws. log must not be null: openHelpPage uses it without a test.
HelpPages::HelpPages(QWidget *dialogParent, ManageDebugInfo *log, std::function<Language()> language,
                     QObject *parent)
    : QObject(parent), m_dialogParent(dialogParent), m_log(log), m_language(std::move(language))
{
}

CheckUpdateVersion *HelpPages::updateDialog()
{
    // One dialog serves all checks, so a new check can replace one still out in it.
    if (!m_updateDialog) {
        m_updateDialog = new CheckUpdateVersion(m_log, m_dialogParent);
        m_updateDialog->setModal(true);
    }
    return m_updateDialog;
}

void HelpPages::openHelpPage(const QString &chinese, const QString &english)
{
    // Any language other than Chinese gets the English page.
    const QString address = m_language() == Language::Chinese ? chinese : english;
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // Without a browser the page is still reachable: its address can be copied from the log.
    m_log->inputString(tr("no browser could be opened, the address is: ") + address);
    MyMessageBox::showMessage(
        m_dialogParent, tr("open web page"),
        tr("no browser could be opened; the address of the page is in the debug information"),
        MyMessageBox::Ok);
}

void HelpPages::developPlat()
{
    TRACE_SLOT();
    openHelpPage(QString(kHelpHostCn) + "/open/dist/login.html", QString(kHelpHostEn) + "/");
}

void HelpPages::assist()
{
    TRACE_SLOT();
    openHelpPage(kHelpDocumentCn, kHelpDocumentEn);
}

void HelpPages::downApp()
{
    TRACE_SLOT();
    openHelpPage(QString(kHelpHostCn) + "/open/dist/toolList.html", QString(kHelpHostEn) + "/toolList.html");
}

void HelpPages::about()
{
    TRACE_SLOT();
    // The support line is itself the key looked up under "Constants"; without a translation it
    // appears as it stands.
    MyMessageBox::showMessage(
        m_dialogParent, tr("about"),
        tr("current version: %1").arg(appVersion) + "\n" +
            tr("help and support: %1")
                .arg(QCoreApplication::translate("Constants", supportContactLine.toUtf8().constData())),
        MyMessageBox::Ok);
}

void HelpPages::feedBack()
{
    TRACE_SLOT();
    // Lives for this call: exec returns when the form closes, and the destructor then drops an
    // exchange still out. The next form starts empty.
    FeedBackInformation dialog(m_log, m_dialogParent);
    dialog.exec();
}

void HelpPages::checkToUpdate()
{
    TRACE_SLOT();
    // The user asked for this check, so failures and an unchanged version are shown too.
    updateDialog()->checkVersion(true);
}
