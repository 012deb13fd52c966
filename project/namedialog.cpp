/*
 * Supplies dialogs that ask for a name with shared form rows, a check of the name's form and a
 * search for a free name. A derived dialog calls addNameRow first, as it creates the grid that
 * addTipRow and addButtons fill, and styleFields last, as it touches the widgets of all three. The
 * two name functions are static and need no dialog.
 */
#include "project/namedialog.h"

#include "base/commonfunctions.h"
#include "widgets/dialogform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QSpacerItem>

NameDialog::NameDialog(QWidget *parent) : QDialog(parent) {}

NameDialog::~NameDialog() = default;

// The digit is tested first, so "1:a" gives LeadingDigit. Empty text passes as NoFormProblem, and
// so does a dot further in, as in "main.lua".
NameDialog::FormProblem NameDialog::formProblem(const QString &text)
{
    if (QRegExp("^[0-9]").indexIn(text) != -1)
        return LeadingDigit;
    // A leading dot hides the entry, which the trees and the package leave out
    // (and "." or ".." name no new entry at all).
    if (QRegExp("[\\\\/:*?\"<>]").indexIn(text) != -1 || text.startsWith(QLatin1Char('.')))
        return IllegalCharacter;
    return NoFormProblem;
}

QString NameDialog::freeName(const QString &proposal, const std::function<bool(const QString &)> &taken)
{
    if (!taken(proposal))
        return proposal;
    // Splits off the digits at the end: "main12" gives the stem "main" and the number 12.
    int digits = 0;
    while (digits < proposal.size() && proposal.at(proposal.size() - 1 - digits).isDigit())
        ++digits;
    const QString stem = proposal.left(proposal.size() - digits);
    bool numbered = false;
    qlonglong number = proposal.right(digits).toLongLong(&numbered);
    // Numbers too long to count on from are left as part of the stem.
    if (!numbered || digits > 9 || stem.isEmpty())
        return countOn(proposal, 1, taken);
    // Leading zeros are lost with the conversion: a taken "main007" goes on with "main8".
    return countOn(stem, number, taken);
}

// Tries stem plus number from last + 1 on, but never below 2, so "main0" goes on with "main2".
// There is no upper end: taken has to turn some candidate down, or this does not return.
QString NameDialog::countOn(const QString &stem, qlonglong last,
                            const std::function<bool(const QString &)> &taken)
{
    for (qlonglong number = qMax<qlonglong>(last + 1, 2);; ++number) {
        const QString candidate = stem + QString::number(number);
        if (!taken(candidate))
            return candidate;
    }
}

// The returned row is not in gridLayout yet; field is the caller's own pointer, set here.
QHBoxLayout *NameDialog::addNameRow(const char *dialogName, const QSize &size, QLineEdit *&field,
                                    const char *fieldName)
{
    gridLayout = DialogForm::begin(this, dialogName, size);
    auto *row = new QHBoxLayout();
    row->setObjectName("horizontalLayout");
    label = DialogForm::named<QLabel>(this, "label");
    row->addWidget(label);
    field = DialogForm::named<QLineEdit>(this, fieldName);
    row->addWidget(field);
    return row;
}

void NameDialog::addTipRow(int row, int columnSpan, const char *layoutName)
{
    auto *tipRow = new QHBoxLayout();
    tipRow->setObjectName(layoutName);
    // Equal expanding spacers on both sides keep the tip in the middle.
    tipRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _label_tip = new QLabel(this);
    _label_tip->setObjectName("_label_tip");
    setTipPalette(_label_tip);
    tipRow->addWidget(_label_tip);
    tipRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(tipRow, row, 0, 1, columnSpan);
}

void NameDialog::addButtons(int row, const char *layoutName)
{
    _button_ok = new QPushButton(this);
    _button_ok->setObjectName("_button_ok");
    _button_cancel = new QPushButton(this);
    _button_cancel->setObjectName("_button_cancel");
    // Without a layout name the buttons take columns 0 and 1; with one, their row sits in column 0
    // alone. Neither way connects their clicks.
    if (!layoutName) {
        gridLayout->addWidget(_button_ok, row, 0, 1, 1);
        gridLayout->addWidget(_button_cancel, row, 1, 1, 1);
        return;
    }
    auto *buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(layoutName);
    buttonRow->addWidget(_button_ok);
    buttonRow->addWidget(_button_cancel);
    gridLayout->addLayout(buttonRow, row, 0, 1, 1);
}

// Uses the tip, the label and both buttons unchecked, so their rows must have been added.
void NameDialog::styleFields(QLineEdit *nameField)
{
    _label_tip->setStyleSheet("color:red");
    _label_tip->setText(QString());
    setLabelStyle(label, QString());
    setLineEditStyle(nameField, QString());
    setButtonStyle(_button_ok, "_button_ok");
    setButtonStyle(_button_cancel, "_button_cancel");
}
