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

    explicit MyMessageBox(QWidget *parent = nullptr);
    ~MyMessageBox() override;

    static int showMessage(QWidget *parent, const QString &title, const QString &text, int buttons,
                           int defaultButton = 0);

    static void setResponder(Responder responder);
    static bool hasResponder();

    // Line breaks every 30 characters of the given text (first line 30, then 29 each).
    static QString wrapText(const QString &text);
    // The answer for a closed dialog with the given answer code (0 none, 1 yes/ok, 2 no, 3 cancel).
    static int resultFor(int answerCode, int buttons);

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
    int m_answer = 0;
};
