#pragma once
// Asks for the name of a new or renamed project or folder.
#include "project/namedialog.h"

#include <QStringList>

class QLineEdit;

class InputProjectName : public NameDialog
{
    Q_OBJECT
public:
    // What the name is for: the dialog speaks of a project or of a folder.
    enum Subject { Project, Folder };

    InputProjectName(QString &name, QStringList &names, QWidget *parent = nullptr, Subject subject = Project);
    ~InputProjectName() override;

    QString resultName() const { return name; }
    QString validateProjectName(QString &text);

    // The first problem of text as a project or folder name, empty when it is acceptable.
    static QString problemOf(const QString &text, const QStringList &names, Subject subject = Project);

    // For a new project or folder: the proposed name is replaced by the next free one when the
    // names hold it or alsoTaken says it is taken.
    void proposeFreeName(const std::function<bool(const QString &)> &alsoTaken = {});

    QLineEdit *_line_project_name = nullptr;

public slots:
    void saveName();
    void projectNameChanged(QString text);

private:
    void setupUi();
    void retranslateUi();

    QStringList names;
    QString name;
    Subject subject = Project;
};
