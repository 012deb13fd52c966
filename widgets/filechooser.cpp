#include "widgets/filechooser.h"

#include <QFileDialog>

namespace
{
FileChooser::Override &overrideSlot()
{
    static FileChooser::Override chooser;
    return chooser;
}
} // namespace

void FileChooser::setOverride(Override chooser)
{
    overrideSlot() = std::move(chooser);
}

bool FileChooser::hasOverride()
{
    return static_cast<bool>(overrideSlot());
}

QStringList FileChooser::choose(const Request &request)
{
    if (overrideSlot())
        return overrideSlot()(request);
    switch (request.kind) {
    case OpenFile: {
        const QString file =
            QFileDialog::getOpenFileName(request.parent, request.caption, request.start, request.filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    case OpenFiles:
        return QFileDialog::getOpenFileNames(request.parent, request.caption, request.start, request.filter);
    case ExistingDirectory: {
        const QString folder = QFileDialog::getExistingDirectory(request.parent, request.caption,
                                                                 request.start, QFileDialog::ShowDirsOnly);
        return folder.isEmpty() ? QStringList() : QStringList{folder};
    }
    case SaveFile: {
        const QString file =
            QFileDialog::getSaveFileName(request.parent, request.caption, request.start, request.filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    }
    return QStringList();
}

QString FileChooser::openFile(QWidget *parent, const QString &caption, const QString &start,
                              const QString &filter)
{
    return choose({OpenFile, parent, caption, start, filter}).value(0);
}

QStringList FileChooser::openFiles(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter)
{
    QStringList files = choose({OpenFiles, parent, caption, start, filter});
    files.removeAll(QString());
    return files;
}

QString FileChooser::existingDirectory(QWidget *parent, const QString &caption, const QString &start)
{
    return choose({ExistingDirectory, parent, caption, start, QString()}).value(0);
}

QString FileChooser::saveFile(QWidget *parent, const QString &caption, const QString &start,
                              const QString &filter)
{
    return choose({SaveFile, parent, caption, start, filter}).value(0);
}
