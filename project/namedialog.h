#pragma once
// What the dialogs asking for a new name share: the tip row under the name, the
// look of the fields and buttons, and the rules on the name's form.
#include <QDialog>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class NameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NameDialog(QWidget *parent = nullptr);
    ~NameDialog() override;

    // What the form of a name breaks first, before any rule of its own dialog.
    enum FormProblem { NoFormProblem, LeadingDigit, IllegalCharacter };
    static FormProblem formProblem(const QString &text);
    // The proposal when it is not taken, else the first free one of proposal2, proposal3, ...
    // (a proposal ending in a number counts on from it: main2 gives main3).
    static QString freeName(const QString &proposal, const std::function<bool(const QString &)> &taken);

    QLabel *_label_tip = nullptr;
    QPushButton *_button_ok = nullptr;
    QPushButton *_button_cancel = nullptr;

protected:
    // The form's frame and its first row: the label, then the name field; the caller adds
    // what else the row holds and places it in gridLayout.
    QHBoxLayout *addNameRow(const char *dialogName, const QSize &size, QLineEdit *&field,
                            const char *fieldName);
    // The row of the tip, centred, as layout row of gridLayout.
    void addTipRow(int row, int columnSpan, const char *layoutName);
    // The buttons as two cells of gridLayout's row, or in a row of their own when layoutName is given.
    void addButtons(int row, const char *layoutName = nullptr);
    // The dialog's look once its texts are set: an empty red tip, the name field, the buttons.
    void styleFields(QLineEdit *nameField);

    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;

private:
    static QString countOn(const QString &stem, qlonglong last,
                           const std::function<bool(const QString &)> &taken);
};
