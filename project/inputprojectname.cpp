/*
 * Runs the dialog that takes a project or folder name and judges it while the user types. Each
 * text change goes through projectNameChanged and validateProjectName to problemOf, whose answer
 * fills the tip label and switches the OK button. OK runs saveName, which checks once more and
 * only then stores the name and accepts. The subject given to the constructor picks the wording,
 * while the rules are the same for projects and folders.
 */
#include "project/inputprojectname.h"

#include "base/commonfunctions.h"
#include "widgets/mymessagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace
{
const int maxNameBytes = 255;
const int maxNameCharacters = 256;
// The longest entry made from the name is its project file inside the new folder.
const char projectFileSuffix[] = ".rvnproj";
} // namespace

InputProjectName::InputProjectName(QString &initial, QStringList &names_, QWidget *parent, Subject subject_)
    : NameDialog(parent), names(names_), subject(subject_)
{
    // Has to come first: it creates the line edit filled below, and its retranslateUi sets project
    // wording that the folder branch then replaces.
    setupUi();
    if (subject == Folder) {
        setWindowTitle(tr("new folder name"));
        label->setText(tr("input folder name:"));
        _line_project_name->setText(initial.isEmpty() ? tr("new folder") : initial);
    } else {
        setWindowTitle(tr("new project name"));
        _line_project_name->setText(initial.isEmpty() ? tr("new project") : initial);
    }
    _line_project_name->selectAll();

    styleFields(_line_project_name);

    // Connected after the initial text is set, so that text alone starts no check and shows no
    // tip.
    connect(_button_ok, SIGNAL(clicked()), this, SLOT(saveName()));
    connect(_line_project_name, SIGNAL(textChanged(const QString &)), this,
            SLOT(projectNameChanged(QString)));
    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
}

InputProjectName::~InputProjectName() = default;

void InputProjectName::setupUi()
{
    QHBoxLayout *horizontalLayout =
        addNameRow("InputProjectName", QSize(319, 121), _line_project_name, "_line_project_name");
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 1);

    addTipRow(1, 1, "horizontalLayout_3");
    addButtons(2, "horizontalLayout_2");

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void InputProjectName::retranslateUi()
{
    setWindowTitle(tr("InputProjectName"));
    label->setText(tr("input project name:"));
    _button_ok->setText(tr("ok"));
    _button_cancel->setText(tr("cancel"));
}

QString InputProjectName::problemOf(const QString &text, const QStringList &names, Subject subject)
{
    switch (formProblem(text)) {
    case LeadingDigit:
        return tr("the name cannot start with digit");
    case IllegalCharacter:
        return tr("the name cannot contain illegal character");
    case NoFormProblem:
        break;
    }
    if (names.contains(text, Qt::CaseInsensitive))
        return subject == Folder ? tr("the name is already taken") : tr("the the same project name");
    // The project file's ending counts too: sizeof gives 9 with the closing zero, less 1 is 8, so
    // a name may take up to 247 bytes in UTF-8. A folder name is held to the same bound.
    if (text.size() > maxNameCharacters ||
        text.toUtf8().size() + int(sizeof(projectFileSuffix)) - 1 > maxNameBytes)
        return tr("the size of the name beyond the max length");
    if (!text.isEmpty())
        return QString();
    return tr("the name cannot be null");
}

void InputProjectName::proposeFreeName(const std::function<bool(const QString &)> &alsoTaken)
{
    // Replacing the text emits textChanged, so a new proposal is validated like typed input. An
    // empty alsoTaken is skipped, since calling an empty std::function throws.
    _line_project_name->setText(freeName(_line_project_name->text(), [&](const QString &text) {
        return names.contains(text, Qt::CaseInsensitive) || (alsoTaken && alsoTaken(text));
    }));
    _line_project_name->selectAll();
}

QString InputProjectName::validateProjectName(QString &text)
{
    const QString problem = problemOf(text, names, subject);
    _button_ok->setEnabled(problem.isEmpty());
    return problem;
}

void InputProjectName::projectNameChanged(QString text)
{
    _label_tip->setText(validateProjectName(text));
}

void InputProjectName::saveName()
{
    const QString text = _line_project_name->text();
    // The untouched initial text gets the form rules here; taken names give the notice below.
    const QString problem = problemOf(text, QStringList(), subject);
    if (!problem.isEmpty()) {
        _label_tip->setText(problem);
        return;
    }
    if (names.contains(text, Qt::CaseInsensitive)) {
        MyMessageBox::showMessage(this, windowTitle(),
                                  subject == Folder ? tr("the name is already taken")
                                                    : tr("has same project name"),
                                  QMessageBox::Ok, 0);
        return;
    }
    // Set only here, so resultName() stays empty when the dialog is cancelled.
    name = text;
    accept();
}
