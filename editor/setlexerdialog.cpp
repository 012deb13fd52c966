/*
 * Lets the user edit the colours, font families and sizes of a lexer's styles in a table.
 * fillTable reads the styles from the lexer into one row each, with the style's number and English
 * name stored as item data behind the translated label. Edits live only in the cells and their
 * widgets; saveDialog collects them into a new map and applies it to the lexer on ok, while cancel
 * drops them with the table. The lexer is held as a plain pointer from construction to ok, so it
 * has to outlive the open dialog.
 */
#include "editor/setlexerdialog.h"

#include "editor/editorstyle.h"

#include <Qsci/qscilexer.h>

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableWidget>

namespace {
// The editor library names its styles in English only; these are the names of
// the styles of the lexers the studio uses, so that the dialog can show them
// translated. The English name stays the style's key in the settings.
[[maybe_unused]] const char *const styleNames[] = {
    QT_TRANSLATE_NOOP("SetLexerDialog", "Basic functions"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "C# verbatim string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "C++ comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "C++ raw string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Character"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Coroutines, i/o and system facilities"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Default"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Double-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Escape sequence"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Global classes and typedefs"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "IDL UUID"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Identifier"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive C# verbatim string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive C++ comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive C++ raw string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive IDL UUID"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaDoc keyword"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaDoc keyword error"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaDoc style C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaDoc style C++ comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaDoc style pre-processor comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive JavaScript regular expression"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive Pike hash-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive Vala triple-quoted verbatim string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive default"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive double-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive escape sequence"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive global classes and typedefs"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive identifier"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive keyword"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive number"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive operator"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive pre-processor C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive pre-processor block"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive secondary keywords and identifiers"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive single-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive task marker"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive unclosed string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Inactive user-defined literal"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaDoc keyword"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaDoc keyword error"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaDoc style C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaDoc style C++ comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaDoc style pre-processor comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "JavaScript regular expression"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Keyword"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Label"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Line comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Literal string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Number"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Operator"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Pike hash-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Pre-processor C comment"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Pre-processor block"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Preprocessor"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Regular expression"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Secondary keywords and identifiers"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Single-quoted string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "String"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "String, table and maths functions"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Task marker"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Unclosed string"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "User defined 1"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "User defined 2"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "User defined 3"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "User defined 4"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "User-defined literal"),
    QT_TRANSLATE_NOOP("SetLexerDialog", "Vala triple-quoted verbatim string"),
};

// Where a row keeps its style's English name.
constexpr int styleNameRole = Qt::UserRole + 2;

// One chooser shared by every dialog, returned by reference so that setColorChooser can assign to
// it. As a local static it is created on first use, and it stays empty until one is set.
SetLexerDialog::ColorChooser &colorChooser()
{
    static SetLexerDialog::ColorChooser chooser;
    return chooser;
}

// Shared by ok and cancel so that the two look alike; the images for the normal, hover and pressed
// states come from the program's resources.
QString buttonSheet()
{
    return QStringLiteral("QPushButton{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
                          "border:1px solid black;} QPushButton:hover{border-image:url(:/images/images/"
                          "button_hover_icon.png);} QPushButton:pressed,QPushButton:open{border-image:url(:/images/"
                          "images/button_click_icon.png);}");
}
} // namespace

// Takes effect for open dialogs as well, because setColor asks for the chooser at each double
// click. Setting an empty one brings back QColorDialog.
void SetLexerDialog::setColorChooser(ColorChooser chooser)
{
    colorChooser() = std::move(chooser);
}

// The lexer is stored before fillTable reads it, and the signals are connected once the table is
// filled. A null lexer gives an empty table.
SetLexerDialog::SetLexerDialog(QsciLexer *lexer, QWidget *parent) : QDialog(parent)
{
    setObjectName("SetLexerDialog");
    resize(703, 500);
    gridLayout = new QGridLayout(this);
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    _table_widget = new QTableWidget(this);
    _table_widget->setObjectName("_table_widget");
    gridLayout->addWidget(_table_widget, 0, 0);
    // Made without a parent; addLayout below hands it to the grid. The equal stretches before,
    // between and after the buttons spread them over the width.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    horizontalLayout->addStretch();
    _button_ok = new QPushButton(this);
    _button_ok->setObjectName("_button_ok");
    horizontalLayout->addWidget(_button_ok);
    horizontalLayout->addStretch();
    _button_cancel = new QPushButton(this);
    _button_cancel->setObjectName("_button_cancel");
    horizontalLayout->addWidget(_button_cancel);
    horizontalLayout->addStretch();
    gridLayout->addLayout(horizontalLayout, 1, 0);
    retranslateUi();
    // Comes after retranslateUi, which sets another title, so this is the one shown.
    setWindowTitle(tr("style setting"));

    m_lexer = lexer;
    fillTable();

    _table_widget->horizontalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/horizal_scroll_back_icon.png);border:1px solid black;");
    _table_widget->verticalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/vertical_scroll_back_icon.png);border:1px solid black;");
    _button_ok->setStyleSheet(buttonSheet());
    _button_cancel->setStyleSheet(buttonSheet());

    // The signal comes for every column; setColor picks out the colour cells. The items are not
    // editable, so a double click opens no text editor in them.
    connect(_table_widget, &QTableWidget::cellDoubleClicked, this, &SetLexerDialog::setColor);
    connect(_button_ok, &QPushButton::clicked, this, &SetLexerDialog::saveDialog);
    connect(_button_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SetLexerDialog::retranslateUi()
{
    setWindowTitle(tr("font color setting"));
    _button_ok->setText(tr("ok"));
    _button_cancel->setText(tr("cancel"));
}

// Rows follow the iteration order of the style map. That order carries no meaning for saving,
// since each row holds its own key.
void SetLexerDialog::fillTable()
{
    _table_widget->clear();
    if (!m_lexer)
        return;
    const EditorStyleMap styles = readLexerStyles(m_lexer);
    // The size has to be set before the cells are filled, because the table drops items and
    // widgets placed outside it.
    _table_widget->setRowCount(styles.size());
    _table_widget->setColumnCount(5);
    _table_widget->setHorizontalHeaderLabels(
        {tr("label"), tr("color"), tr("font"), tr("font size"), tr("font style")});
    _table_widget->horizontalHeader()->setStyleSheet("color:#393939");
    _table_widget->verticalHeader()->setStyleSheet("color:#393939");
    int row = 0;
    for (const EditorStyle &record : styles) {
        // The name is known only at run time, so tr finds a translation only for names listed in
        // styleNames above; others appear in English. A lexer with further styles needs its names
        // added there.
        auto *label = new QTableWidgetItem(tr(record.name.toUtf8().constData()));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        // The label's text is translated and cannot identify the style, so number and English name
        // travel as data; saveDialog reads both back under the same roles.
        label->setData(Qt::UserRole + 1, record.style);
        label->setData(styleNameRole, record.name);
        _table_widget->setItem(row, 0, label);

        auto *color = new QTableWidgetItem();
        color->setFlags(color->flags() & ~Qt::ItemIsEditable);
        // The background brush is the only place where the row's colour is kept: setColor changes
        // it and saveDialog reads it.
        color->setBackground(QBrush(record.color, Qt::SolidPattern));
        _table_widget->setItem(row, 1, color);

        auto *font = new QFontComboBox(_table_widget);
        // The font box is editable, so a family that is not installed still stands there as text
        // and is saved unchanged if the user leaves it alone.
        font->setCurrentText(record.font.family());
        _table_widget->setCellWidget(row, 2, font);

        auto *size = new QDoubleSpinBox(_table_widget);
        // Qt ignores a point size below 1.
        size->setRange(1, 99999999);
        // The spin box works with two decimals by default, so a size such as 9.75 is shown and
        // saved exactly.
        size->setValue(record.font.pointSizeF());
        // The table takes ownership of cell widgets, so the boxes need no deleting and no members;
        // saveDialog finds them again by row and column.
        _table_widget->setCellWidget(row, 3, size);

        // Shows the style as read from the lexer. Nothing connects it to the other cells, so it
        // keeps that look while the row is edited.
        auto *sample = new QTableWidgetItem(record.font.family());
        sample->setFlags(sample->flags() & ~Qt::ItemIsEditable);
        sample->setFont(record.font);
        sample->setForeground(record.color);
        _table_widget->setItem(row, 4, sample);
        ++row;
    }
    // Runs last, so that the widths fit the contents just filled in.
    _table_widget->resizeColumnsToContents();
}

// Changes only the cell; the lexer gets the colour when saveDialog runs. Double clicks outside the
// colour column are ignored.
void SetLexerDialog::setColor(int row, int column)
{
    if (column != 1)
        return;
    QTableWidgetItem *item = _table_widget->item(row, column);
    if (!item)
        return;
    const QColor initial = item->background().color();
    const QString title = tr("select color");
    // An installed chooser replaces Qt's dialog entirely and is called with the same three
    // arguments. To cancel, it returns an invalid colour, as QColorDialog does.
    const QColor chosen = colorChooser() ? colorChooser()(initial, this, title)
                                         : QColorDialog::getColor(initial, this, title);
    // A cancelled dialog yields an invalid colour; the cell keeps its own.
    if (chosen.isValid() && chosen != initial)
        item->setBackground(QBrush(chosen, Qt::SolidPattern));
    // The selection's highlight would otherwise cover the background and hide the colour just
    // chosen.
    item->setSelected(false);
}

// Collects every row, changed or not, so the map passed on describes all the styles shown. The
// lexer is updated before accept ends the dialog, so a caller that sees it accepted finds the
// styles applied.
void SetLexerDialog::saveDialog()
{
    EditorStyleMap styles;
    for (int row = 0; row < _table_widget->rowCount(); ++row) {
        QTableWidgetItem *label = _table_widget->item(row, 0);
        const QString name = label ? label->data(styleNameRole).toString() : QString();
        // Without its English name a row has no key in the map and is left out. Past this test the
        // label is known to exist, so the next line uses it unchecked.
        if (name.isEmpty())
            continue;
        const int style = label->data(Qt::UserRole + 1).toInt();
        QTableWidgetItem *colorItem = _table_widget->item(row, 1);
        // A row without a colour item yields an invalid QColor instead of black.
        const QColor color = colorItem ? colorItem->background().color() : QColor();
        // Starts as the application's default font and takes only family and size from the row;
        // attributes such as weight or italic are not read from the table.
        QFont font;
        if (auto *family = qobject_cast<QFontComboBox *>(_table_widget->cellWidget(row, 2)))
            font.setFamily(family->currentText());
        // The box's minimum of 1 matters here too, since setPointSizeF refuses sizes of zero or
        // less.
        if (auto *size = qobject_cast<QDoubleSpinBox *>(_table_widget->cellWidget(row, 3)))
            font.setPointSizeF(size->value());
        styles.insert(name, EditorStyle(name, style, font, color));
    }
    applyEditorStyles(m_lexer, styles);
    accept();
}
