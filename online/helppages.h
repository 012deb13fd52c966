#pragma once
// The help menu's pages: the web pages (in the studio's language, or their
// address in the log when no browser opens), the about box, the feedback form
// and the update check with its dialog.
#include "base/language.h"

#include <QObject>
#include <QString>

#include <functional>

class CheckUpdateVersion;
class ManageDebugInfo;
class QWidget;

class HelpPages : public QObject
{
    Q_OBJECT
public:
    // language answers the language of the moment: a switch that waits for the
    // next start already chooses the pages.
    HelpPages(QWidget *dialogParent, ManageDebugInfo *log, std::function<Language()> language,
              QObject *parent = nullptr);

    // Built on first use; the first picture of the window does not need it.
    CheckUpdateVersion *updateDialog();

public slots:
    void developPlat();
    void assist();
    void downApp();
    void about();
    void feedBack();
    void checkToUpdate();

private:
    void openHelpPage(const QString &chinese, const QString &english);

    QWidget *m_dialogParent;
    ManageDebugInfo *m_log;
    std::function<Language()> m_language;
    CheckUpdateVersion *m_updateDialog = nullptr;
};
