#pragma once
// The studio's modal message dialog; callers use showMessage only.
#include <QDialog>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

class MyMessageBox : public QDialog
{
    Q_OBJECT
public:
    // Answers instead of a dialog while set (used where no person is at the screen).
    using Responder = std::function<int(QWidget *parent, const QString &title, const QString &text, int buttons,
                                        int defaultButton)>;

    // The buttons a box shows (an OR of them) and the answer it gives: the
    // toolkit's standard-button codes, so that an answer is tested as a
    // standard message box's would be.
    enum Button {
        NoButton = 0,
        Ok = 0x400,
        Yes = 0x4000,
        No = 0x10000,
        Cancel = 0x400000,
    };
    // Which of its buttons closed a box.
    enum Answer {
        NotAnswered = 0,
        AnsweredYesOrOk = 1,
        AnsweredNo = 2,
        AnsweredCancel = 3,
    };

    explicit MyMessageBox(QWidget *parent = nullptr);
    ~MyMessageBox() override;

    static int showMessage(QWidget *parent, const QString &title, const QString &text, int buttons,
                           int defaultButton = NoButton);

    static void setResponder(Responder responder);
    static bool hasResponder();

    // Line breaks every 30 characters of the given text (first line 30, then 29 each).
    static QString wrapText(const QString &text);
    // What a box with the given buttons answers when closed so: a box closed
    // without a choice answers Cancel, else No, as Esc would.
    static int resultFor(Answer answer, int buttons);

private slots:
    void ok();
    void cancel();
    void no();

private:
    QPushButton *addButton(const QString &objectName, const QString &text);

    QGridLayout *m_grid;
    QHBoxLayout *m_buttonRow;
    QLabel *m_content;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    QPushButton *m_cancel = nullptr;
    Answer m_answer = NotAnswered;
};
