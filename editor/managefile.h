#pragma once
// What the main window and the project views see of one open file.
#include <QObject>
#include <QString>

class QWidget;
class TextDocument;

class ManageFile : public QObject
{
public:
    ManageFile(QWidget *tabParent, const QString &path, QObject *parent = nullptr);
    ~ManageFile() override;

    virtual QString filePath() const = 0;
    virtual TextDocument *editor() = 0;
    virtual void setModified(bool modified) = 0;
    virtual bool isModified() const = 0;
    // 1: a text document, the only kind there is.
    virtual int fileType() const = 0;
};
