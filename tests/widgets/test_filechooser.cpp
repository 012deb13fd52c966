// The file dialogs the studio opens show their columns (name, size, type,
// date) and their buttons whole, under the studio's style sheet.
#include "tests/studiostyle.h"
#include "tests/studiotestmain.h"
#include "widgets/filechooser.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

// Opens each kind of file dialog under the studio's style sheet and measures it from within while
// it is up. The chooser call holds the test function until the dialog closes, so a timer started
// beforehand finds the dialog, notes each clipped column or button in a shared list and dismisses
// it. The test function judges that list once the call returns.
class TestFileChooser : public QObject
{
    Q_OBJECT
private slots:
    void dialogsShowColumnsAndButtonsWhole_data()
    {
        // The kind travels as a plain int, which test data can store without registering the enum
        // as a metatype.
        QTest::addColumn<int>("kind");
        QTest::newRow("open a file") << int(FileChooser::OpenFile);
        QTest::newRow("open files") << int(FileChooser::OpenFiles);
        QTest::newRow("choose a folder") << int(FileChooser::ExistingDirectory);
        QTest::newRow("save a file") << int(FileChooser::SaveFile);
    }

    void dialogsShowColumnsAndButtonsWhole()
    {
        QFETCH(int, kind);
        StudioStyleSheet style;
        QVERIFY(style.applied());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QWidget top;
        top.resize(1200, 800);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QStringList cut;
        bool seen = false;
        QTimer probe;
        // Ticks that come before the dialog is visible return and leave the timer running, so the
        // next one tries again.
        connect(&probe, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            probe.stop();
            seen = true;
            auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            if (!list) {
                cut << "no list";
            } else {
                QHeaderView *header = list->header();
                for (int column = 0; column < header->count(); ++column) {
                    const int end = header->sectionViewportPosition(column) + header->sectionSize(column);
                    if (header->isSectionHidden(column))
                        continue;
                    // A column is cut if it runs past the viewport or is narrower than its header
                    // needs: one at 500 that is 120 wide ends at 620, too far for a viewport of
                    // 600.
                    if (end > list->viewport()->width() ||
                        header->sectionSize(column) < header->sectionSizeHint(column))
                        cut << header->model()->headerData(column, Qt::Horizontal).toString();
                }
            }
            const auto boxes = dialog->findChildren<QDialogButtonBox *>();
            for (QDialogButtonBox *box : boxes) {
                for (QAbstractButton *button : box->buttons()) {
                    // Buttons sit inside nested widgets, so their position is mapped to the
                    // dialog's coordinates before comparing with its rect.
                    const QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
                    if (button->width() < button->sizeHint().width() || !dialog->rect().contains(inDialog))
                        cut << button->text();
                }
            }
            // Ends the modal dialog so that the chooser call returns. The checks above collect
            // texts because a failing QVERIFY would leave only the lambda, before this line.
            dialog->reject();
        });
        probe.start(10);
        if (kind == FileChooser::ExistingDirectory)
            FileChooser::existingDirectory(&top, "choose", folder.path());
        else if (kind == FileChooser::OpenFile)
            FileChooser::openFile(&top, "open", folder.path());
        else if (kind == FileChooser::OpenFiles)
            FileChooser::openFiles(&top, "open", folder.path());
        else if (kind == FileChooser::SaveFile)
            FileChooser::saveFile(&top, "save", folder.path() + "/a.lua");
        // Without this, a dialog that was never found would leave the list empty and pass.
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }
};

int main(int argc, char **argv)
{
    return runStudioTest<TestFileChooser>(argc, argv);
}

#include "test_filechooser.moc"
