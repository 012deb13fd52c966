#pragma once
// The feedback form: a question and a way to be contacted, sent to the web
// service's base API as a feedback request.
#include "online/onlinedialog.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class FeedBackInformation : public OnlineDialog
{
    Q_OBJECT
public:
    // Kinds of contact, as the request records them.
    enum ContactKind { NoContact = 0, PhoneNumber = 1, QqNumber = 2, EmailAddress = 3 };

    FeedBackInformation(ManageDebugInfo *log, QWidget *parent = nullptr);

    // The kind of a contact exactly as typed; NoContact when no pattern matches it whole.
    static int contactKind(const QString &contact);
    // The base API; LUMORA_BASEAPI_URL replaces it (tests point it at 127.0.0.1).
    static QString serviceUrl();

    void sendFeedback(const QString &contact, const QString &question, int kind);
    // True while a feedback is out.
    bool isSending() const { return reply != nullptr; }

public slots:
    void commit();

public:
    QTextEdit *_text_edit;
    QLineEdit *_line_contact;
    QPushButton *_button_commit;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void replyEnded() override;

private:
    void setupUi();
    void sendFailed();
    void notice(const QString &text);
};
