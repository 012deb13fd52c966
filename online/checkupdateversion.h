#pragma once
// The update-check dialog: asks the update service which version is published
// and shows the dialog when it differs from ours (or, for a check the user
// started, also when it does not).
#include "online/onlinedialog.h"

class QLabel;
class QPushButton;

class CheckUpdateVersion : public OnlineDialog
{
    Q_OBJECT
public:
    CheckUpdateVersion(ManageDebugInfo *log, QWidget *parent = nullptr);

    // Starts a check; returns at once. showResult also shows an up-to-date answer.
    void checkVersion(bool showResult);
    bool showResult() const { return m_showResult; }
    bool newVersionFound() const { return m_newVersionFound; }
    // True while a request is out.
    bool isChecking() const { return reply != nullptr; }

    // The update service; LUMORA_UPDATE_URL replaces it (tests point it at 127.0.0.1).
    static QString serviceUrl();
    // The page "update right now" opens.
    static QString toolListUrl();

public slots:
    void Update();
    void cancelUpdate();
    void sendMessage();

public:
    QLabel *_label_content;
    QPushButton *_button_ok;
    QPushButton *_button_cancel;

protected:
    void replyEnded() override;

private:
    void setupUi();
    void reportFailure();

    bool m_newVersionFound = false;
    bool m_showResult = false;
};
