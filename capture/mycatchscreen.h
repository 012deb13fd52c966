#pragma once
// The colour-picking dialog of the picture editor: ten colour rows, one area,
// a similarity and an output format, turned into two code texts by the
// configuration script; also shows the pixel under the pointer.
#include <QDialog>
#include <QList>
#include <QRect>

class MyOverView;
class PictureEdit;
class QCheckBox;
class QComboBox;
class QIcon;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

struct CheckDragState {
    bool inside = false;
    bool checkedOnEntry = false;
};

class MyCatchScreen : public QDialog
{
    Q_OBJECT
public:
    MyCatchScreen(PictureEdit *owner, QWidget *parent = nullptr);
    ~MyCatchScreen() override;

    void setPictureSize(int width, int height);
    void fillFormatBox(int width, int height);
    QString buildPointList();
    QStringList loadConfigNames();

    int currentPictureWidth() const { return pictureWidth; }
    int currentPictureHeight() const { return pictureHeight; }
    const QList<QRect> &checkHitRects() const { return checkRects; }

    // Colour rows in display order: 1, 2, ..., 9, then 0.
    static int rowNumberAt(int displayIndex) { return (displayIndex + 1) % 10; }

    void setVisible(bool visible) override;

    // The form, indexed by row number where there is one widget per row.
    MyOverView *_over_view;
    QLabel *_label_sort_num;
    QLabel *_label_coordinate_color;
    QCheckBox *_check_all;
    QPushButton *_tool_all;
    QLabel *rowLabel[10];
    QLineEdit *lineCoord[10];
    QPushButton *buttonColor[10];
    QCheckBox *checkRow[10];
    QPushButton *toolRow[10];
    QLabel *_label_coordinate;
    QLabel *_line_coord;
    QLabel *_label_rgb_title;
    QLabel *_line_color;
    QLabel *_label_rgb;
    QLabel *_label_similarity;
    QSpinBox *_spin_similarity;
    QPushButton *_button_select_area;
    QLineEdit *_line_area;
    QPushButton *_tool_area;
    QLabel *_label_format;
    QComboBox *_combo_format;
    QLabel *_label_width;
    QLabel *_line_width;
    QLabel *_label_height;
    QLabel *_line_height;
    QPushButton *_button_generate_code;
    QTextEdit *_text_left;
    QPushButton *_button_copy_left;
    QTextEdit *_text_right;
    QPushButton *_button_copy_right;

signals:
    void selectArea();
    void selectPointColor(int index);
    void closeDialog();

public slots:
    void GenerateCode();
    void getSelectArea(const QRect &select_rect);
    void setPicture(const QPointF &pos, const QImage &pic);
    void updatePoint(const QPointF &pos, const QColor &color, int index);
    void setNoFocus();
    void on__button_color_1_clicked();
    void on__button_color_2_clicked();
    void on__button_color_3_clicked();
    void on__button_color_4_clicked();
    void on__button_color_5_clicked();
    void on__button_color_6_clicked();
    void on__button_color_7_clicked();
    void on__button_color_8_clicked();
    void on__button_color_9_clicked();
    void on__button_color_0_clicked();
    void on__check_all_clicked(bool check);
    void on__tool_all_clicked();
    void on__tool_1_clicked();
    void on__tool_2_clicked();
    void on__tool_3_clicked();
    void on__tool_4_clicked();
    void on__tool_5_clicked();
    void on__tool_6_clicked();
    void on__tool_7_clicked();
    void on__tool_8_clicked();
    void on__tool_9_clicked();
    void on__tool_0_clicked();
    void on__tool_area_clicked();
    void on__button_select_area_clicked();
    void on__button_copy_left_clicked();
    void on__button_copy_right_clicked();
    void CopyLeftText();
    void CopyRightText();
    void copyShortcut(Qt::Key key);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    // The steps of setupUi, each adding its widgets to gridLayout; the order
    // they are taken in is the widgets' focus order.
    // The ten colour rows beside the magnifier, under a heading row.
    void addColourRows(const QIcon &clearIcon);
    // Coordinate and colour of the pixel under the pointer.
    void addPixelUnderPointerRow();
    void addSimilarityRow();
    void addAreaAndFormatRow(const QIcon &clearIcon);
    // The picture's width and height, and the button that makes the code.
    void addSizeAndGenerateRow();
    // The two code texts with their copy buttons.
    void addCodeTextRows();
    void retranslateUi();
    void clearRow(int row);
    void setAreaEditing(bool enabled);
    void trackCheckDrag(const QPoint &pos);
    void resetDragState();
    void copyText(QTextEdit *edit);

    PictureEdit *owner = nullptr;
    int pictureWidth = -1;
    int pictureHeight = -1;
    QList<QRect> checkRects;
    QList<CheckDragState> checkDragStates;
    QGridLayout *gridLayout = nullptr;
};
