#pragma once
// The picture editor: one tab per open picture, screenshots from the device,
// image files from disk or dropped, saving, rotating and zooming, and the
// colour-picking dialog that every picture view is wired to.
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class ManageSocket;
class MyCatchScreen;
class MyGraphicsView;
class MyWaitState;
class QAction;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScreen;
class QTabWidget;
class QVBoxLayout;

class PictureEdit : public QWidget
{
    Q_OBJECT
public:
    explicit PictureEdit(ManageSocket *socket, QWidget *parent = nullptr);
    ~PictureEdit() override;

    // Keeps the editor, title bar included, inside the screen's free area,
    // centred on it: its own size may not fit a small screen. Nothing without a screen.
    void placeOnScreen(QScreen *screen);
    // Hands a key from the colour-picking dialog to the current tab's view.
    void forwardKeyPress(QKeyEvent *event);

    // Largest picture opened, in pixels (a 32-bit pixel each, kept twice while shown).
    static const qint64 maxPicturePixels = qint64(64) * 1024 * 1024;
    static const int maxPictureSide = 32767;

    ManageSocket *socket() const { return m_socket; }
    const QStringList &pictureFiles() const { return files; }
    const QList<MyGraphicsView *> &pictureViews() const { return views; }
    MyCatchScreen *catchScreenDialog() const { return colorPicker; }
    MyWaitState *waitDialog() const { return waitState; }
    QMenu *tabMenu() const { return pictureMenu; }
    QPoint recordedPickerOffset() const { return pickerOffset; }

    // The form.
    QGridLayout *gridLayout;
    QVBoxLayout *verticalLayout;
    QPushButton *_button_over_view;
    QPushButton *_button_catch;
    QPushButton *_button_save;
    QPushButton *_button_load;
    QPushButton *_button_rotate_left;
    QPushButton *_button_rotate_right;
    QPushButton *_button_zoom_in;
    QPushButton *_button_zoom_out;
    QPushButton *_button_recover_scale;
    QGroupBox *groupBox;
    QGridLayout *gridLayout_2;
    QRadioButton *_radio_down;
    QRadioButton *_radio_right;
    QRadioButton *_radio_left;
    QLabel *_label_size;
    QTabWidget *_tab_widget_pictures;

public slots:
    void addPicture(const QString &picture, int direction = 0);
    void catchScreen();
    void savePicture();
    void loadPicture();
    void rotateLeft();
    void rotateRight();
    void closeTab(int index);
    void showOverView();
    void closeScreen();
    void getCatchScreen(const QString &file_name);
    void showPicTitleMenu(const QPoint &pos);
    void managePictureMenuView(QAction *action);
    void on__button_zoom_in_clicked();
    void on__button_zoom_out_clicked();
    void on__button_recover_scale_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    MyGraphicsView *currentView() const;
    void showCurrentSize();
    void linkStateChanged(bool connected);
    void selectAreaRequested();
    void currentTabChanged();
    // Where the open and save dialogs start: the folder last used, else the user's pictures.
    QString startFolder() const;

    QStringList files;
    QString lastFolder;
    QList<MyGraphicsView *> views;
    QMenu *pictureMenu = nullptr;
    MyCatchScreen *colorPicker = nullptr;
    QPoint pickerOffset;
    ManageSocket *m_socket = nullptr;
    MyWaitState *waitState = nullptr;
};
