#include "project/inputfilename.h"

#include "base/commonfunctions.h"
#include "widgets/mymessagebox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace
{
// One path component on the file systems we write to.
const int maxNameBytes = 255;
const int maxNameCharacters = 256;

// The text without the suffix behind it; a suffix inside the name is part of the name.
QString withoutSuffix(const QString &text, const QString &suffix)
{
    if (suffix.isEmpty() || !text.endsWith(suffix, Qt::CaseSensitive))
        return text;
    return text.left(text.size() - suffix.size());
}
} // namespace

InputFileName::InputFileName(QString &suffix_, QString &name_, QStringList &names_, QWidget *parent)
    : NameDialog(parent), suffix(suffix_), name(name_), names(names_)
{
    setupUi();
    setWindowTitle(tr("new file name"));

    QString initial = name;
    if (initial.isEmpty())
        initial = suffix == QLatin1String(".json") ? tr("ui") : tr("main");
    _line_file_name->setText(initial);
    _line_file_name->selectAll();
    if (suffix.isEmpty()) {
        _combo_suffix->setCurrentIndex(0);
    } else {
        // A renamed file keeps its suffix: one the list lacks (".txt") is shown, not ".lua".
        if (_combo_suffix->findText(suffix) < 0)
            _combo_suffix->addItem(suffix);
        _combo_suffix->setCurrentText(suffix);
    }

    styleFields(_line_file_name);
    setComboBoxStyle(_combo_suffix, QString());

    connect(_button_ok, SIGNAL(clicked()), this, SLOT(saveName()));
    connect(_line_file_name, SIGNAL(textChanged(const QString &)), this, SLOT(fileNameChanged(QString)));
    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
}

InputFileName::~InputFileName() = default;

void InputFileName::setupUi()
{
    QHBoxLayout *horizontalLayout =
        addNameRow("InputFileName", QSize(325, 123), _line_file_name, "_line_file_name");
    _combo_suffix = new QComboBox(this);
    _combo_suffix->setObjectName("_combo_suffix");
    _combo_suffix->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _combo_suffix->addItem(QString());
    _combo_suffix->addItem(QString());
    horizontalLayout->addWidget(_combo_suffix);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 2);

    addTipRow(1, 2, "horizontalLayout_2");
    addButtons(2);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void InputFileName::retranslateUi()
{
    setWindowTitle(tr("InputFileName"));
    label->setText(tr("file name:"));
    _combo_suffix->setItemText(0, tr(".lua"));
    _combo_suffix->setItemText(1, tr(".json"));
    _button_ok->setText(tr("ok"));
    _button_cancel->setText(tr("cancel"));
    // As wide as the longest suffix needs beside the arrow, in any language
    // and font (the style's own size hint leaves the arrow out).
    int text = 0;
    for (int i = 0; i < _combo_suffix->count(); ++i)
        text = qMax(text, _combo_suffix->fontMetrics().horizontalAdvance(_combo_suffix->itemText(i)));
    _combo_suffix->setFixedWidth(text + 2 * _combo_suffix->fontMetrics().height() + 12);
}

QString InputFileName::composeName(const QString &text, const QString &suffix)
{
    QString result = withoutSuffix(text, suffix);
    if (!result.endsWith(suffix, Qt::CaseInsensitive))
        result += suffix;
    return result;
}

QString InputFileName::problemOf(const QString &text, const QString &suffix, const QStringList &names)
{
    switch (formProblem(text)) {
    case LeadingDigit:
        return tr("file name cannot start with digit");
    case IllegalCharacter:
        return tr("file name cannot contain illegal character");
    case NoFormProblem:
        break;
    }
    // The taken names come with their suffixes (rename) or without (new file).
    if (isTaken(text, suffix, names))
        return tr("exist the same file");
    if (text.size() > maxNameCharacters || composeName(text, suffix).toUtf8().size() > maxNameBytes)
        return tr("the size of file name beyond the max length");
    if (!text.isEmpty())
        return QString();
    return tr("file name cannot be null");
}

bool InputFileName::isTaken(const QString &text, const QString &suffix, const QStringList &names)
{
    return names.contains(text + suffix, Qt::CaseInsensitive) ||
           names.contains(withoutSuffix(text, suffix), Qt::CaseInsensitive);
}

void InputFileName::proposeFreeName()
{
    const QString suffix = _combo_suffix->currentText();
    _line_file_name->setText(
        freeName(_line_file_name->text(), [&](const QString &text) { return isTaken(text, suffix, names); }));
    _line_file_name->selectAll();
}

QString InputFileName::validateFileName(QString &text)
{
    const QString problem = problemOf(text, _combo_suffix->currentText(), names);
    _button_ok->setEnabled(problem.isEmpty());
    return problem;
}

void InputFileName::fileNameChanged(QString file_name)
{
    _label_tip->setText(validateFileName(file_name));
}

void InputFileName::saveName()
{
    QString text = _line_file_name->text();
    suffix = _combo_suffix->currentText();
    // OK may be pressed on the untouched initial text: the form rules hold then too
    // (the taken names are checked below, as the name without its suffix).
    const QString problem = problemOf(text, suffix, QStringList());
    if (!problem.isEmpty()) {
        _label_tip->setText(problem);
        return;
    }
    const QString bare = withoutSuffix(text, suffix);
    if (names.contains(bare, Qt::CaseInsensitive)) {
        MyMessageBox::showMessage(this, windowTitle(), tr("exist the same file"), QMessageBox::Ok, 0);
        return;
    }
    name = composeName(text, suffix);
    accept();
}
