#pragma once
// The update-check dialog: asks the update service which version is published
// and shows the dialog when it differs from ours (or, for a check the user
// started, also when it does not).
#include <QByteArray>
#include <QDialog>
#include <QNetworkReply>

class ManageDebugInfo;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QTimer;

class CheckUpdateVersion : public QDialog
{
    Q_OBJECT
public:
    CheckUpdateVersion(ManageDebugInfo *log, QWidget *parent = nullptr);
    ~CheckUpdateVersion() override;

    // Starts a check; returns at once. showResult also shows an up-to-date answer.
    void checkVersion(bool showResult);
    bool showResult() const { return m_showResult; }
    bool newVersionFound() const { return m_newVersionFound; }
    bool replyOk() const { return m_replyOk; }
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
    void replyFinished(QNetworkReply *reply);
    void slotReadyRead();
    void finished();

private slots:
    void timedOut();

public:
    QLabel *_label_content;
    QPushButton *_button_ok;
    QPushButton *_button_cancel;

private:
    void setupUi();
    void dropReply();
    void releaseReply();
    void reportFailure();

    ManageDebugInfo *log;
    bool m_newVersionFound = false;
    bool m_replyOk = false;
    bool m_showResult = false;
    QNetworkAccessManager *manager;
    QNetworkReply *reply = nullptr;
    QByteArray response;
    QTimer *m_timer;
    // Why the running exchange failed; empty while nothing went wrong.
    QString m_failure;
};
