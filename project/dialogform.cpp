/*
 * Builds common parts of a dialog in code: begin sets its size and grid, buttonRow makes a row of
 * named buttons.
 */
#include "project/dialogform.h"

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

QHBoxLayout *DialogForm::buttonRow(QDialog *dialog, const char *rowName,
                                   std::initializer_list<std::pair<QPushButton **, const char *>> buttons)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(rowName);
    for (const auto &button : buttons) {
        *button.first = named<QPushButton>(dialog, button.second);
        row->addWidget(*button.first);
    }
    // The row is returned without a parent, so the caller has to add it to a layout.
    return row;
}
