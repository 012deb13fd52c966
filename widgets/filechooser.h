#pragma once
// Every file and folder chooser of the studio goes through here, so a run
// without a person at the screen (the tests) can answer instead of a dialog.
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

class FileChooser
{
public:
    enum Kind { OpenFile, OpenFiles, ExistingDirectory, SaveFile };

    struct Request {
        Kind kind;
        QWidget *parent;
        QString caption;
        QString start;
        QString filter;
    };
    // Gives the chosen paths (empty when cancelled) instead of a dialog while set.
    using Override = std::function<QStringList(const Request &request)>;

    static QString openFile(QWidget *parent, const QString &caption, const QString &start,
                            const QString &filter = QString());
    static QStringList openFiles(QWidget *parent, const QString &caption, const QString &start,
                                 const QString &filter = QString());
    static QString existingDirectory(QWidget *parent, const QString &caption, const QString &start);
    static QString saveFile(QWidget *parent, const QString &caption, const QString &start,
                            const QString &filter = QString());

    static void setOverride(Override chooser);
    static bool hasOverride();

    // Sizes a file dialog so that its columns and buttons show whole.
    static void fitDialog(QFileDialog *dialog);
    static void fitColumns(QFileDialog *dialog);

private:
    static QStringList choose(const Request &request);
};
