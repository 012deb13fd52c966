/*
 * Answers requests for files and folders with a Qt file dialog, or with an installed override. The
 * public choosers pack their arguments into a Request and pass it to choose, which returns a list
 * of paths; the single-path ones take its first entry. Before a dialog runs, fitDialog sizes it
 * and queues fitColumns for when its event loop is turning. The override is one slot shared by the
 * whole process.
 */
#include "widgets/filechooser.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace
{
// A local static is built on first use, so an override can be set even while other static objects
// are being initialised.
FileChooser::Override &overrideSlot()
{
    static FileChooser::Override chooser;
    return chooser;
}
} // namespace

void FileChooser::setOverride(Override chooser)
{
    // An empty function clears the override and brings the dialogs back.
    overrideSlot() = std::move(chooser);
}

bool FileChooser::hasOverride()
{
    return static_cast<bool>(overrideSlot());
}

QStringList FileChooser::choose(const Request &request)
{
    // The override's answer is returned as it is, without the trimming done below for the dialog.
    if (overrideSlot())
        return overrideSlot()(request);
    QFileDialog dialog(request.parent, request.caption, request.start, request.filter);
    switch (request.kind) {
    case OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case OpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case ExistingDirectory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    case SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    }
    fitDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    QStringList chosen = dialog.selectedFiles();
    // Kinds that ask for one path keep only the first.
    if (request.kind != OpenFiles)
        chosen = chosen.mid(0, 1);
    chosen.removeAll(QString());
    return chosen;
}

void FileChooser::fitDialog(QFileDialog *dialog)
{
    // Wide and tall enough for the list's columns (name, size, type, date) and
    // the buttons beside the name field, as far as the screen allows.
    dialog->ensurePolished();
    // At least 900 by 560, then at most nine tenths of the free screen area: with 800 by 600 free,
    // 900 by 560 becomes 720 by 540.
    QSize size = dialog->sizeHint().expandedTo(QSize(900, 560));
    // The parent's window decides the screen, so the limit fits the monitor the user is working
    // on; without a parent the primary screen is used.
    const QWidget *anchor = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QScreen *screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog->resize(size);
    // The dialog sets its columns as it shows: they are fitted once it stands.
    QTimer::singleShot(0, dialog, [dialog] { fitColumns(dialog); });
}

void FileChooser::fitColumns(QFileDialog *dialog)
{
    // The list is found by its object name inside the dialog; when there is no such view the
    // columns are left alone.
    auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView *header = list->header();
    int others = 0;
    // Column 0 holds the name and is sized last, from what the others leave. With a view 860 wide
    // and others of 100, 120 and 140, the name gets 500.
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        header->resizeSection(column, qMax(header->sectionSize(column), header->sectionSizeHint(column)));
        others += header->sectionSize(column);
    }
    // The name takes the rest, though never less than its title needs.
    header->resizeSection(0, qMax(header->sectionSizeHint(0), list->viewport()->width() - others));
}

QString FileChooser::openFile(QWidget *parent, const QString &caption, const QString &start,
                              const QString &filter)
{
    // A cancelled dialog gives an empty list, for which value(0) returns an empty string.
    return choose({OpenFile, parent, caption, start, filter}).value(0);
}

QStringList FileChooser::openFiles(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter)
{
    // Empty entries are removed here too, since an override's list comes through choose
    // unfiltered.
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
