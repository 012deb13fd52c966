/*
 * Creates the layouts and buttons of a dialog, which owns its grid and buttons and frees them with
 * itself. A dialog takes one top-level layout, so begin or beginSpaced runs once per dialog, while
 * the row from buttonRow has no parent until the caller adds it to a layout.
 */
#include "widgets/dialogform.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

QGridLayout *DialogForm::begin(QDialog *dialog, const char *name, const QSize &size)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(name);
    dialog->resize(size);
    auto *grid = new QGridLayout(dialog);
    grid->setObjectName("gridLayout");
    return grid;
}

QGridLayout *DialogForm::beginSpaced(QDialog *dialog, const char *name, const QSize &size)
{
    QGridLayout *grid = begin(dialog, name, size);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    return grid;
}

QHBoxLayout *DialogForm::buttonRow(QDialog *dialog, const char *rowName,
                                   std::initializer_list<std::pair<QPushButton **, const char *>> buttons)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(rowName);
    // Each pair holds the address of the caller's pointer, which receives the new button.
    for (const auto &button : buttons) {
        *button.first = named<QPushButton>(dialog, button.second);
        row->addWidget(*button.first);
    }
    return row;
}
