#include "project/inputprojectname.h"

#include "base/commonfunctions.h"
#include "widgets/mymessagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExp>
#include <QSpacerItem>

namespace
{
const int maxNameBytes = 255;
const int maxNameCharacters = 256;
// The longest entry made from the name is its project file inside the new folder.
const char projectFileSuffix[] = ".rvnproj";
} // namespace

InputProjectName::InputProjectName(QString &initial, QStringList &names_, QWidget *parent, Subject subject_)
    : QDialog(parent), names(names_), subject(subject_)
{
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

    _label_tip->setText(QString());
    _label_tip->setStyleSheet("color:red");
    label->setStyleSheet("color:#a1a2a3");
    _line_project_name->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    setButtonStyle(_button_ok, "_button_ok");
    setButtonStyle(_button_cancel, "_button_cancel");

    connect(_button_ok, SIGNAL(clicked()), this, SLOT(saveName()));
    connect(_line_project_name, SIGNAL(textChanged(const QString &)), this,
            SLOT(projectNameChanged(QString)));
    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
}

InputProjectName::~InputProjectName() = default;

void InputProjectName::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("InputProjectName");
    resize(319, 121);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    label = new QLabel(this);
    label->setObjectName("label");
    horizontalLayout->addWidget(label);
    _line_project_name = new QLineEdit(this);
    _line_project_name->setObjectName("_line_project_name");
    horizontalLayout->addWidget(_line_project_name);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 1);

    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName("horizontalLayout_3");
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _label_tip = new QLabel(this);
    _label_tip->setObjectName("_label_tip");
    setTipPalette(_label_tip);
    horizontalLayout_3->addWidget(_label_tip);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_3, 1, 0, 1, 1);

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    _button_ok = new QPushButton(this);
    _button_ok->setObjectName("_button_ok");
    horizontalLayout_2->addWidget(_button_ok);
    _button_cancel = new QPushButton(this);
    _button_cancel->setObjectName("_button_cancel");
    horizontalLayout_2->addWidget(_button_cancel);
    gridLayout->addLayout(horizontalLayout_2, 2, 0, 1, 1);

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
    if (QRegExp("^[0-9]").indexIn(text) != -1)
        return tr("the name cannot start with digit");
    // A leading dot hides the folder (and "." or ".." name no new folder at all).
    if (QRegExp("[\\\\/:*?\"<>]").indexIn(text) != -1 || text.startsWith(QLatin1Char('.')))
        return tr("the name cannot contain illegal character");
    if (names.contains(text, Qt::CaseInsensitive))
        return subject == Folder ? tr("the name is already taken") : tr("the the same project name");
    if (text.size() > maxNameCharacters ||
        text.toUtf8().size() + int(sizeof(projectFileSuffix)) - 1 > maxNameBytes)
        return tr("the size of the name beyond the max length");
    if (!text.isEmpty())
        return QString();
    return tr("the name cannot be null");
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
    name = text;
    accept();
}
