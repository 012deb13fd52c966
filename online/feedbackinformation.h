#pragma once
// The feedback form. Sending is not built yet: commit says so and closes.
#include <QDialog>

class ManageDebugInfo;
class QLineEdit;
class QPushButton;
class QTextEdit;

class FeedBackInformation : public QDialog
{
    Q_OBJECT
public:
    FeedBackInformation(ManageDebugInfo *log, QWidget *parent = nullptr);

public slots:
    void commit();

public:
    QTextEdit *_text_edit;
    QLineEdit *_line_contact;
    QPushButton *_button_commit;

private:
    ManageDebugInfo *m_log;
};
