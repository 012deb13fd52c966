/*
 * A dialog that collects up to ten picked points with their colours, a search area and a
 * similarity, and turns them into code text through ConfigScript. Picks arrive from outside
 * through setPicture, updatePoint and getSelectArea and are stored as text in the row widgets,
 * which GenerateCode reads back when it runs. The dialog asks for picks by signal and hands some
 * key presses to its owner, a PictureEdit that may be null. A picture size must be set before code
 * can be generated. The row arrays are indexed by row number, while the grid and the drag areas
 * follow display position; rowNumberAt converts between them.
 */
#include "capture/mycatchscreen.h"

#include "capture/configscript.h"
#include "capture/myoverview.h"
#include "capture/pictureedit.h"
#include "capture/picturegeometry.h"
#include "widgets/dialogform.h"
#include "widgets/mymessagebox.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTextEdit>

namespace
{

// The object name is more than a label: connectSlotsByName uses it to find the on_<name>_clicked
// slot, so the button does nothing if the name and the slot differ.
QPushButton *clearButton(QWidget *parent, const QString &name, const QIcon &icon)
{
    QPushButton *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMaximumSize(20, 20);
    button->setIcon(icon);
    return button;
}

// Width of a text in the widget's font: labels and fields are sized by what
// they show, in any language, never by fixed pixels.
int textRoom(const QWidget *widget, const QString &text)
{
    // The 4 extra pixels keep the text from touching the edge; a text 70 pixels wide gets 74.
    return widget->fontMetrics().horizontalAdvance(text) + 4;
}

} // namespace

// The widgets must exist before anything else here runs, so setupUi comes first. hide() ends up in
// this class's setVisible and emits closeDialog, but nothing outside can be connected yet.
MyCatchScreen::MyCatchScreen(PictureEdit *owner, QWidget *parent) : QDialog(parent)
{
    setupUi();
    hide();
    this->owner = owner;
    _combo_format->addItems(loadConfigNames());
    // Without tracking, move events come only while a button is held. mouseMoveEvent also needs
    // the moves after a release, to end a drag and restore the arrow cursor.
    setAttribute(Qt::WA_MouseTracking);

    // Slot 0 is the area around the whole column of check boxes, and slots 1 to 10 are the boxes
    // by display position. These are starting values that resizeEvent replaces with measured ones;
    // for k = 1 the loop gives y 67 to 98. checkDragStates has the same slots, with slot 0 unused,
    // so that one index serves both lists.
    checkRects.append(QRect(QPoint(540, 36), QPoint(571, 344)));
    checkDragStates.append(CheckDragState());
    for (int k = 0; k < 10; ++k) {
        checkRects.append(QRect(QPoint(540, 36 + 31 * k), QPoint(571, 67 + 31 * k)));
        checkDragStates.append(CheckDragState());
    }

    connect(_button_generate_code, SIGNAL(clicked()), this, SLOT(GenerateCode()));
    // Lets the user mark and copy the values in these labels, which are otherwise plain output.
    const Qt::TextInteractionFlags selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    _line_coord->setTextInteractionFlags(selectable);
    _line_color->setTextInteractionFlags(selectable);
    _label_rgb->setTextInteractionFlags(selectable);
    for (QPushButton *button : buttonColor)
        button->setAutoDefault(false);

    // The shortcut and a click on the button differ: the shortcut runs CopyLeftText, which
    // generates the code anew and then copies, while the click copies the text already shown.
    QAction *copyLeft = new QAction(this);
    // The key is parsed from the translated text, so a translation has to remain a valid key
    // sequence.
    copyLeft->setShortcut(QKeySequence(tr("Shift+L")));
    _button_copy_left->addAction(copyLeft);
    connect(copyLeft, SIGNAL(triggered()), this, SLOT(CopyLeftText()));
    // Appended to the caption that retranslateUi set during setupUi. Calling retranslateUi again
    // would drop this second line.
    _button_copy_left->setText(_button_copy_left->text() + tr("\nShift+L"));
    QAction *copyRight = new QAction(this);
    copyRight->setShortcut(QKeySequence(tr("Shift+R")));
    _button_copy_right->addAction(copyRight);
    connect(copyRight, SIGNAL(triggered()), this, SLOT(CopyRightText()));
    _button_copy_right->setText(_button_copy_right->text() + tr("\nShift+R"));
}

MyCatchScreen::~MyCatchScreen() = default;

void MyCatchScreen::setupUi()
{
    const QIcon clearIcon(QStringLiteral(":/images/images/clear_set.png"));
    // The outer grid has four columns: 0 to 2 form the left half and 3 the right half. The helpers
    // below fill its rows 0 to 4 from top to bottom.
    gridLayout = DialogForm::beginSpaced(this, "MyCatchScreen", QSize(611, 550));

    _over_view = new MyOverView(this);
    _over_view->setObjectName(QStringLiteral("_over_view"));
    gridLayout->addWidget(_over_view, 0, 0, 1, 3);

    addColourRows(clearIcon);
    addPixelUnderPointerRow();
    addSimilarityRow();
    addAreaAndFormatRow(clearIcon);
    addSizeAndGenerateRow();
    addCodeTextRows();

    // Needs the widgets from all the helpers above, since it sets their texts without null checks.
    retranslateUi();
    // Links the slots named on_<object name>_<signal>, such as on__tool_area_clicked to the
    // clicked signal of _tool_area. It looks the children up by name, so it must follow their
    // creation and naming; renaming an object without its slot breaks the link at run time, not at
    // compile time.
    QMetaObject::connectSlotsByName(this);
}

void MyCatchScreen::addColourRows(const QIcon &clearIcon)
{
    QGridLayout *rows = new QGridLayout();
    rows->setObjectName(QStringLiteral("gridLayout_rows"));
    rows->setSpacing(6);
    _label_sort_num = new QLabel(this);
    _label_sort_num->setObjectName(QStringLiteral("_label_sort_num"));
    _label_sort_num->setAlignment(Qt::AlignCenter);
    rows->addWidget(_label_sort_num, 0, 0);
    _label_coordinate_color = new QLabel(this);
    _label_coordinate_color->setObjectName(QStringLiteral("_label_coordinate_color"));
    _label_coordinate_color->setAlignment(Qt::AlignCenter);
    rows->addWidget(_label_coordinate_color, 0, 1);
    _check_all = new QCheckBox(this);
    _check_all->setObjectName(QStringLiteral("_check_all"));
    rows->addWidget(_check_all, 0, 2);
    _tool_all = clearButton(this, QStringLiteral("_tool_all"), clearIcon);
    rows->addWidget(_tool_all, 0, 3);
    for (int d = 0; d < 10; ++d) {
        // d is the place on screen and n the row number. The widget arrays and object names use n,
        // and the layout uses d + 1 because grid row 0 holds the headings.
        const int n = rowNumberAt(d);
        rowLabel[n] = new QLabel(this);
        rowLabel[n]->setObjectName(QStringLiteral("_label_num_%1").arg(n));
        rowLabel[n]->setAlignment(Qt::AlignCenter);
        rows->addWidget(rowLabel[n], d + 1, 0);
        QHBoxLayout *pair = new QHBoxLayout();
        pair->setSpacing(0);
        lineCoord[n] = new QLineEdit(this);
        lineCoord[n]->setObjectName(QStringLiteral("_line_coord_%1").arg(n));
        lineCoord[n]->setMaximumHeight(20);
        // Room for the widest point text, "x,y,0xrrggbb" of a large picture.
        lineCoord[n]->setMinimumWidth(textRoom(lineCoord[n], QStringLiteral("00000,00000,0xdddddd")) + 12);
        pair->addWidget(lineCoord[n]);
        buttonColor[n] = new QPushButton(this);
        buttonColor[n]->setObjectName(QStringLiteral("_button_color_%1").arg(n));
        buttonColor[n]->setFlat(true);
        buttonColor[n]->setMaximumSize(30, 20);
        buttonColor[n]->setEnabled(true);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line
        // edit could then click a colour button.
        buttonColor[n]->setAutoDefault(false);
        pair->addWidget(buttonColor[n]);
        rows->addLayout(pair, d + 1, 1);
        checkRow[n] = new QCheckBox(this);
        checkRow[n]->setObjectName(QStringLiteral("_check_%1").arg(n));
        rows->addWidget(checkRow[n], d + 1, 2);
        toolRow[n] = clearButton(this, QStringLiteral("_tool_%1").arg(n), clearIcon);
        rows->addWidget(toolRow[n], d + 1, 3);
    }
    gridLayout->addLayout(rows, 0, 3);
}

void MyCatchScreen::addPixelUnderPointerRow()
{
    _label_coordinate = new QLabel(this);
    _label_coordinate->setObjectName(QStringLiteral("_label_coordinate"));
    gridLayout->addWidget(_label_coordinate, 1, 0);
    _line_coord = new QLabel(this);
    _line_coord->setObjectName(QStringLiteral("_line_coord"));
    // Sized for the sample text, so the layout doesn't shift as the pointer moves and the number
    // of digits changes.
    _line_coord->setMinimumWidth(textRoom(_line_coord, QStringLiteral("00000,00000")));
    _line_coord->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(_line_coord, 1, 1);

    QHBoxLayout *colorRow = new QHBoxLayout();
    colorRow->setSpacing(6);
    _label_rgb_title = new QLabel(this);
    _label_rgb_title->setObjectName(QStringLiteral("_label_rgb_title"));
    _label_rgb_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    colorRow->addWidget(_label_rgb_title);
    _line_color = new QLabel(this);
    _line_color->setObjectName(QStringLiteral("_line_color"));
    _line_color->setMinimumWidth(textRoom(_line_color, QStringLiteral("0xdddddd")));
    _line_color->setAlignment(Qt::AlignCenter);
    colorRow->addWidget(_line_color);
    _label_rgb = new QLabel(this);
    _label_rgb->setObjectName(QStringLiteral("_label_rgb"));
    _label_rgb->setMinimumWidth(textRoom(_label_rgb, QStringLiteral("000,000,000")));
    _label_rgb->setAlignment(Qt::AlignCenter);
    colorRow->addWidget(_label_rgb);
    gridLayout->addLayout(colorRow, 1, 2);
}

void MyCatchScreen::addSimilarityRow()
{
    QHBoxLayout *similarityRow = new QHBoxLayout();
    similarityRow->setSpacing(6);
    _label_similarity = new QLabel(this);
    _label_similarity->setObjectName(QStringLiteral("_label_similarity"));
    similarityRow->addWidget(_label_similarity);
    _spin_similarity = new QSpinBox(this);
    _spin_similarity->setObjectName(QStringLiteral("_spin_similarity"));
    _spin_similarity->setMinimumWidth(60);
    // The range also bounds what GenerateCode passes to the script, as the value is read straight
    // from this box.
    _spin_similarity->setRange(0, 100);
    _spin_similarity->setValue(95);
    similarityRow->addWidget(_spin_similarity);
    similarityRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(similarityRow, 1, 3);
}

void MyCatchScreen::addAreaAndFormatRow(const QIcon &clearIcon)
{
    QHBoxLayout *areaRow = new QHBoxLayout();
    areaRow->setSpacing(6);
    _button_select_area = new QPushButton(this);
    _button_select_area->setObjectName(QStringLiteral("_button_select_area"));
    areaRow->addWidget(_button_select_area);
    _line_area = new QLineEdit(this);
    _line_area->setObjectName(QStringLiteral("_line_area"));
    areaRow->addWidget(_line_area);
    _tool_area = clearButton(this, QStringLiteral("_tool_area"), clearIcon);
    areaRow->addWidget(_tool_area);
    gridLayout->addLayout(areaRow, 2, 0, 1, 3);

    QHBoxLayout *formatRow = new QHBoxLayout();
    formatRow->setSpacing(6);
    _label_format = new QLabel(this);
    _label_format->setObjectName(QStringLiteral("_label_format"));
    formatRow->addWidget(_label_format);
    _combo_format = new QComboBox(this);
    _combo_format->setObjectName(QStringLiteral("_combo_format"));
    formatRow->addWidget(_combo_format);
    gridLayout->addLayout(formatRow, 2, 3);
}

void MyCatchScreen::addSizeAndGenerateRow()
{
    QHBoxLayout *sizeRow = new QHBoxLayout();
    sizeRow->setSpacing(6);
    const Qt::TextInteractionFlags valueFlags =
        Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    QHBoxLayout *widthRow = new QHBoxLayout();
    _label_width = new QLabel(this);
    _label_width->setObjectName(QStringLiteral("_label_width"));
    widthRow->addWidget(_label_width);
    _line_width = new QLabel(this);
    _line_width->setObjectName(QStringLiteral("_line_width"));
    _line_width->setTextInteractionFlags(valueFlags);
    widthRow->addWidget(_line_width);
    sizeRow->addLayout(widthRow);
    QHBoxLayout *heightRow = new QHBoxLayout();
    _label_height = new QLabel(this);
    _label_height->setObjectName(QStringLiteral("_label_height"));
    heightRow->addWidget(_label_height);
    _line_height = new QLabel(this);
    _line_height->setObjectName(QStringLiteral("_line_height"));
    _line_height->setTextInteractionFlags(valueFlags);
    heightRow->addWidget(_line_height);
    sizeRow->addLayout(heightRow);
    gridLayout->addLayout(sizeRow, 3, 0, 1, 3);

    _button_generate_code = new QPushButton(this);
    _button_generate_code->setObjectName(QStringLiteral("_button_generate_code"));
    _button_generate_code->setMinimumWidth(250);
    gridLayout->addWidget(_button_generate_code, 3, 3);
}

void MyCatchScreen::addCodeTextRows()
{
    QHBoxLayout *leftRow = new QHBoxLayout();
    leftRow->setSpacing(0);
    _text_left = new QTextEdit(this);
    _text_left->setObjectName(QStringLiteral("_text_left"));
    _text_left->setMaximumHeight(100);
    // Turns off the edit's own context menu; the request goes on to the parent widget.
    _text_left->setContextMenuPolicy(Qt::NoContextMenu);
    leftRow->addWidget(_text_left);
    _button_copy_left = new QPushButton(this);
    _button_copy_left->setObjectName(QStringLiteral("_button_copy_left"));
    _button_copy_left->setMinimumSize(60, 100);
    leftRow->addWidget(_button_copy_left);
    gridLayout->addLayout(leftRow, 4, 0, 1, 3);

    QHBoxLayout *rightRow = new QHBoxLayout();
    rightRow->setSpacing(0);
    _text_right = new QTextEdit(this);
    _text_right->setObjectName(QStringLiteral("_text_right"));
    _text_right->setMaximumHeight(100);
    _text_right->setContextMenuPolicy(Qt::NoContextMenu);
    rightRow->addWidget(_text_right);
    _button_copy_right = new QPushButton(this);
    _button_copy_right->setObjectName(QStringLiteral("_button_copy_right"));
    _button_copy_right->setMinimumSize(60, 100);
    rightRow->addWidget(_button_copy_right);
    gridLayout->addLayout(rightRow, 4, 3);
}

// Sets captions and also blanks the value labels for coordinate, colour, width and height, so a
// later call would wipe what they show.
void MyCatchScreen::retranslateUi()
{
    setWindowTitle(tr("MyCatchScreen"));
    _label_sort_num->setText(tr("Sort Num"));
    _label_coordinate_color->setText(tr("coordinate color"));
    _check_all->setText(QString());
    _tool_all->setText(QString());
    // Indexed by row number, not by display position, so a label shows the same number that its
    // row's signal carries.
    static const char *const numbers[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int n = 0; n < 10; ++n) {
        rowLabel[n]->setText(tr(numbers[n]));
        buttonColor[n]->setText(QString());
        checkRow[n]->setText(QString());
        toolRow[n]->setText(QString());
    }
    _label_coordinate->setText(tr("coordinate:"));
    _line_coord->setText(QString());
    _label_rgb_title->setText(tr("RGB:"));
    _line_color->setText(QString());
    _label_rgb->setText(QString());
    _label_similarity->setText(tr("Similarity"));
    _button_select_area->setText(tr("Select Area"));
    _tool_area->setText(QString());
    _label_format->setText(tr("Format"));
    _label_width->setText(tr("width:"));
    _line_width->setText(QString());
    _label_height->setText(tr("height:"));
    _line_height->setText(QString());
    _button_generate_code->setText(tr("generate code"));
    _button_copy_left->setText(tr("copy"));
    _button_copy_right->setText(tr("copy"));
}

// ---- picture size and formats ----

void MyCatchScreen::setPictureSize(int width, int height)
{
    // GenerateCode refuses to run while either value is below 1. The size is also what an empty
    // area text stands for.
    pictureWidth = width;
    pictureHeight = height;
}

// A script failure goes to the debug log only and yields an empty list, so the format box is left
// without entries and no message is shown. Names read before the error are dropped.
QStringList MyCatchScreen::loadConfigNames()
{
    QStringList names;
    const QString error = ConfigScript::loadNames(names);
    if (!error.isEmpty()) {
        qDebug().noquote() << error;
        return QStringList();
    }
    return names;
}

void MyCatchScreen::fillFormatBox(int width, int height)
{
    pictureHeight = height;
    pictureWidth = width;
    // Read before clear(), which would empty it. The choice is restored by text and not by index,
    // because the script's list may have changed order: with "b" chosen, a list that goes from a,
    // b to b, c moves the selection from index 1 to 0. If the name is gone, the box stays on its
    // first entry.
    const QString remembered = _combo_format->currentText();
    _combo_format->clear();
    _combo_format->addItems(loadConfigNames());
    for (int i = 0; i < _combo_format->count(); ++i) {
        if (_combo_format->itemText(i) == remembered) {
            _combo_format->setCurrentIndex(i);
            break;
        }
    }
}

// Hands over all ten rows in display order, unchecked and empty ones included, each with its check
// state; the selection is left to ConfigScript::buildPointList.
QString MyCatchScreen::buildPointList()
{
    QList<QPair<bool, QString>> rows;
    for (int d = 0; d < 10; ++d) {
        const int n = rowNumberAt(d);
        rows.append(qMakePair(checkRow[n]->isChecked(), lineCoord[n]->text()));
    }
    return ConfigScript::buildPointList(rows);
}

// ---- code generation ----

void MyCatchScreen::GenerateCode()
{
    if (pictureWidth < 1 || pictureHeight < 1) {
        MyMessageBox::showMessage(this, tr("generate code"), tr("please open a picture first"),
                                  MyMessageBox::Ok);
        return;
    }
    // Old code is cleared before the steps that can fail, so after an error the boxes are empty
    // and don't show code for earlier picks.
    _text_left->clear();
    _text_right->clear();
    const int similarity = _spin_similarity->value();
    const QString format = _combo_format->currentText();
    const QString points = buildPointList();
    // An empty list means that no row gave a usable point, and the script is not run.
    if (points.isEmpty()) {
        MyMessageBox::showMessage(this, tr("generate code"), tr("please select the color first"),
                                  MyMessageBox::Ok);
        return;
    }
    const QString area = ConfigScript::areaArgument(_line_area->text(), pictureWidth, pictureHeight);
    QString result;
    const QString error = ConfigScript::generate(format, points, area, similarity, result);
    // The text boxes are filled only after this check, so a failed run never leaves partial code
    // in them.
    if (!error.isEmpty()) {
        qDebug().noquote() << error;
        MyMessageBox::showMessage(this, tr("generate code"), tr("generate code failed! ") + error,
                                  MyMessageBox::Ok);
        return;
    }
    QString left;
    QString right;
    ConfigScript::splitResult(result, left, right);
    _text_left->setPlainText(left);
    _text_right->setPlainText(right);
}

// ---- picks from the picture views ----

void MyCatchScreen::setPicture(const QPointF &pos, const QImage &pic)
{
    // The colour comes from the centre of the cropped image, not from pos; pos only supplies the
    // coordinate text. The caller must therefore pass a crop whose centre is the pixel at pos.
    const QColor color =
        PictureGeometry::pixelColor(pic, PictureGeometry::cropCentre, PictureGeometry::cropCentre);
    // int() cuts the fraction off instead of rounding, so 12.9 shows as 12.
    _line_coord->setText(QStringLiteral("%1,%2").arg(int(pos.x())).arg(int(pos.y())));
    _line_color->setText(PictureGeometry::colorText(color));
    _label_rgb->setText(QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()));
    _over_view->setPicture(pic);
}

// index is a row number, not a display position. Values outside 0 to 9 are ignored, which protects
// the three row arrays below.
void MyCatchScreen::updatePoint(const QPointF &pos, const QColor &color, int index)
{
    if (index < 0 || index > 9)
        return;
    // This text is the stored form of the pick: buildPointList later reads it back from the edit,
    // including changes the user typed. A pick at (12.7, 8.2) starts with 12,8, followed by the
    // colour.
    lineCoord[index]->setText(QStringLiteral("%1,%2,%3")
                                  .arg(int(pos.x()))
                                  .arg(int(pos.y()))
                                  .arg(PictureGeometry::colorText(color)));
    QPixmap swatch(30, 30);
    swatch.fill(color);
    buttonColor[index]->setIcon(QIcon(swatch));
    // A new pick is checked at once, so the next generation takes it in without another click.
    checkRow[index]->setChecked(true);
}

// Ends the selection started by on__button_select_area_clicked. The controls are unlocked before
// the null test, because a null rectangle must release them too; in that case the previous area
// text stays.
void MyCatchScreen::getSelectArea(const QRect &select_rect)
{
    setAreaEditing(true);
    if (select_rect.isNull())
        return;
    // Written as two corners, not as a corner and a size. QRect's right() is left + width - 1, so
    // QRect(10, 20, 30, 40) becomes 10,20,39,59.
    _line_area->setText(QStringLiteral("%1,%2,%3,%4")
                            .arg(select_rect.left())
                            .arg(select_rect.top())
                            .arg(select_rect.right())
                            .arg(select_rect.bottom()));
    _line_width->setText(QString::number(select_rect.right() - select_rect.left()));
    // Taking the larger minus the smaller edge keeps the height from going negative when bottom
    // lies above top.
    _line_height->setText(QString::number(qMax(select_rect.top(), select_rect.bottom()) -
                                          qMin(select_rect.top(), select_rect.bottom())));
}

// The enabled state of _button_select_area doubles as the flag for a running selection:
// keyPressEvent reads it to decide what Escape means. Disabling that button for another reason
// would change how Escape works.
void MyCatchScreen::setAreaEditing(bool enabled)
{
    _button_select_area->setEnabled(enabled);
    _line_area->setEnabled(enabled);
    _text_left->setEnabled(enabled);
    _text_right->setEnabled(enabled);
}

void MyCatchScreen::setNoFocus()
{
    // A label takes no typed text, so moving the focus here takes it away from the line edits and
    // lets key presses reach the dialog's keyPressEvent.
    _label_sort_num->setFocus(Qt::OtherFocusReason);
}

// ---- rows ----

void MyCatchScreen::on__button_color_1_clicked()
{
    // The argument is the row number from the button's name, the same index that updatePoint and
    // the row arrays use.
    emit selectPointColor(1);
}
void MyCatchScreen::on__button_color_2_clicked()
{
    emit selectPointColor(2);
}
void MyCatchScreen::on__button_color_3_clicked()
{
    emit selectPointColor(3);
}
void MyCatchScreen::on__button_color_4_clicked()
{
    emit selectPointColor(4);
}
void MyCatchScreen::on__button_color_5_clicked()
{
    emit selectPointColor(5);
}
void MyCatchScreen::on__button_color_6_clicked()
{
    emit selectPointColor(6);
}
void MyCatchScreen::on__button_color_7_clicked()
{
    emit selectPointColor(7);
}
void MyCatchScreen::on__button_color_8_clicked()
{
    emit selectPointColor(8);
}
void MyCatchScreen::on__button_color_9_clicked()
{
    emit selectPointColor(9);
}
void MyCatchScreen::on__button_color_0_clicked()
{
    emit selectPointColor(0);
}

// Bound to clicked, which Qt sends for user clicks and not for setChecked. That is why
// on__tool_all_clicked can uncheck this box without coming back here.
void MyCatchScreen::on__check_all_clicked(bool check)
{
    for (int d = 0; d < 10; ++d)
        checkRow[rowNumberAt(d)]->setChecked(check);
}

void MyCatchScreen::on__tool_all_clicked()
{
    for (int d = 0; d < 10; ++d)
        clearRow(rowNumberAt(d));
    _check_all->setChecked(false);
}

// Clears the icon, the text and the check together; a row left checked would still be passed on as
// selected by buildPointList.
void MyCatchScreen::clearRow(int row)
{
    buttonColor[row]->setIcon(QIcon());
    lineCoord[row]->setText(QString());
    checkRow[row]->setChecked(false);
}

void MyCatchScreen::on__tool_1_clicked()
{
    clearRow(1);
}
void MyCatchScreen::on__tool_2_clicked()
{
    clearRow(2);
}
void MyCatchScreen::on__tool_3_clicked()
{
    clearRow(3);
}
void MyCatchScreen::on__tool_4_clicked()
{
    clearRow(4);
}
void MyCatchScreen::on__tool_5_clicked()
{
    clearRow(5);
}
void MyCatchScreen::on__tool_6_clicked()
{
    clearRow(6);
}
void MyCatchScreen::on__tool_7_clicked()
{
    clearRow(7);
}
void MyCatchScreen::on__tool_8_clicked()
{
    clearRow(8);
}
void MyCatchScreen::on__tool_9_clicked()
{
    clearRow(9);
}
void MyCatchScreen::on__tool_0_clicked()
{
    clearRow(0);
}

void MyCatchScreen::on__tool_area_clicked()
{
    // An empty area is a valid state: areaArgument then uses the whole picture.
    _line_area->setText(QString());
}

void MyCatchScreen::on__button_select_area_clicked()
{
    emit selectArea();
    // Locks the area and code fields until getSelectArea is called, which is what unlocks them
    // again.
    setAreaEditing(false);
    // The focus moves to the picture editor so that key presses go there during the selection.
    // Without an owner the focus stays where it is.
    if (owner)
        owner->setFocus(Qt::OtherFocusReason);
}

// ---- copying ----

void MyCatchScreen::copyText(QTextEdit *edit)
{
    const QString text = edit->toPlainText();
    // With nothing to copy, the clipboard keeps its content, so a failed generation doesn't wipe
    // what the user copied before.
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void MyCatchScreen::on__button_copy_left_clicked()
{
    copyText(_text_left);
}

void MyCatchScreen::on__button_copy_right_clicked()
{
    copyText(_text_right);
}

void MyCatchScreen::CopyLeftText()
{
    // Generates first so that the copy matches the current picks and settings. If the script
    // fails, the box is empty and copyText does nothing.
    GenerateCode();
    on__button_copy_left_clicked();
}

void MyCatchScreen::CopyRightText()
{
    GenerateCode();
    on__button_copy_right_clicked();
}

// Looks at the key alone and doesn't test for Shift; keys other than L and R are ignored.
void MyCatchScreen::copyShortcut(Qt::Key key)
{
    if (key == Qt::Key_L)
        CopyLeftText();
    else if (key == Qt::Key_R)
        CopyRightText();
}

// ---- dragging across the check boxes ----

void MyCatchScreen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Slots 1 to 10 get the real box positions, and slot 0 their union. A null bounds marks the
    // first box, which is taken as it is.
    QRect bounds;
    for (int k = 1; k <= 10 && k < checkRects.size(); ++k) {
        QCheckBox *box = checkRow[rowNumberAt(k - 1)];
        // mapTo gives dialog coordinates, the same system as the mouse position in mouseMoveEvent.
        // The margin makes small boxes easier to hit: a 16 x 16 box at (540, 40) gets the area
        // (538, 38) with size 20 x 20.
        const QRect rect = QRect(box->mapTo(this, QPoint(0, 0)), box->size()).adjusted(-2, -2, 2, 2);
        checkRects[k] = rect;
        bounds = bounds.isNull() ? rect : bounds.united(rect);
    }
    if (!checkRects.isEmpty())
        checkRects[0] = bounds;
}

void MyCatchScreen::mouseMoveEvent(QMouseEvent *event)
{
    // The comparison is exact, so holding a second button along with the left one counts as the
    // end of the drag.
    if (event->buttons() == Qt::LeftButton) {
        trackCheckDrag(event->pos());
        setCursor(Qt::CrossCursor);
    } else {
        setCursor(Qt::ArrowCursor);
        // Release has no handler of its own here; the first move without the left button completes
        // the box that was still being crossed.
        resetDragState();
    }
    QDialog::mouseMoveEvent(event);
}

// A box changes when the pointer leaves it, not when it enters. Entering an unchecked box stores
// checkedOnEntry = false, and leaving sets the box to true. Only positions reported by move events
// count, so a fast drag can jump over a box without changing it.
void MyCatchScreen::trackCheckDrag(const QPoint &pos)
{
    // value(0) gives an empty rectangle if the list is empty, and that contains no point. Leaving
    // the column completes the pending box through resetDragState.
    if (!checkRects.value(0).contains(pos)) {
        resetDragState();
        return;
    }
    for (int k = 1; k < checkRects.size() && k < checkDragStates.size(); ++k) {
        QCheckBox *box = checkRow[rowNumberAt(k - 1)];
        // Each box has its own state because the areas can touch or overlap, and the pointer may
        // then be inside two at once.
        CheckDragState &state = checkDragStates[k];
        const bool inside = checkRects.at(k).contains(pos);
        if (inside && !state.inside) {
            state.checkedOnEntry = box->isChecked();
            state.inside = true;
        } else if (!inside && state.inside) {
            // Set from the state stored on entry instead of flipping the current one, so a change
            // to the box in between doesn't alter the result.
            box->setChecked(!state.checkedOnEntry);
            state = CheckDragState();
        }
    }
}

// Completes a drag and doesn't cancel it: a box the pointer had entered but not left still gets
// its change. Boxes without a pending entry are skipped, so repeated calls from plain mouse moves
// have no effect.
void MyCatchScreen::resetDragState()
{
    for (int k = 1; k < checkDragStates.size(); ++k) {
        CheckDragState &state = checkDragStates[k];
        if (!state.inside)
            continue;
        checkRow[rowNumberAt(k - 1)]->setChecked(!state.checkedOnEntry);
        state = CheckDragState();
    }
}

// ---- keys and closing ----

void MyCatchScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape during an area selection gives up the selection, not the dialog.
    const bool selecting = !_button_select_area->isEnabled();
    // Returning here keeps the key from QDialog::keyPressEvent, which closes the dialog on Escape.
    // Escape with a modifier takes the normal path below.
    if (owner && selecting && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        owner->forwardKeyPress(event);
        event->accept();
        return;
    }
    // With the pointer outside the dialog, the owner gets the key first and the dialog still
    // handles it afterwards. geometry() leaves out the window frame, so a pointer on the title bar
    // counts as outside.
    if (owner && !geometry().contains(QCursor::pos()))
        owner->forwardKeyPress(event);
    QDialog::keyPressEvent(event);
}

// QDialog::closeEvent hides a visible dialog, which leads to setVisible(false) and a second
// closeDialog. Receivers have to cope with getting the signal twice for one close.
void MyCatchScreen::closeEvent(QCloseEvent *event)
{
    emit closeDialog();
    QDialog::closeEvent(event);
}

// Hiding by Escape, reject() or hide() passes through here without a close event, so this is where
// closeDialog is emitted for those ways. It is sent before the dialog disappears, and also when it
// was already hidden.
void MyCatchScreen::setVisible(bool visible)
{
    if (!visible)
        emit closeDialog();
    QDialog::setVisible(visible);
}
