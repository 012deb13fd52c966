#pragma once
// The 40-pixel bar on top of the frameless window: label, menus, window buttons.
#include <QFrame>

#include "device/devicewindow.h"

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;

class MyWindowTitle : public QFrame
{
    Q_OBJECT
public:
    explicit MyWindowTitle(QWidget *parent = nullptr);
    ~MyWindowTitle() override;

    // A press at (x, y) on a bar of the given width starts dragging the window.
    static bool startsDrag(int x, int y, int width);
    // The run, preview and stop actions follow what runs on the device; connecting
    // is offered unless linked.
    void showRunState(DeviceRunState state, bool linked);
    // Connect is offered without a link, disconnect with one.
    void showLinked(bool linked);

signals:
    void minWindow();
    void maxWindow();
    void closeWindow();

public slots:
    void minW();
    void maxW();
    void closeW();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

public:
    // Actions, in creation order.
    QAction *_action_new_file;
    QAction *_action_new_project;
    QAction *_action_save_project;
    QAction *_action_load_project;
    QAction *_action_close_current_page;
    QAction *_action_set_work_path;
    QAction *_action_exit;
    QAction *_action_save_file;
    QAction *_action_cut;
    QAction *_action_copy;
    QAction *_action_paste;
    QAction *_action_select_all;
    QAction *_action_undo;
    QAction *_action_redo;
    QAction *_action_comment;
    QAction *_action_fold;
    QAction *_action_preview_ui;
    QAction *_action_run;
    QAction *_action_stop;
    QAction *_action_connect_device;
    QAction *_action_disconnect_device;
    QAction *_action_catch_screen;
    QAction *_action_check_code;
    QAction *_action_sort_code;
    QAction *_action_export_script;
    QAction *_action_develop_plat;
    QAction *_action_assist;
    QAction *_action_about;
    QAction *_action_style;
    QAction *_action_download;
    QAction *_action_feed_back;
    QAction *_action_update;
    QAction *_action_language;
    QAction *_action_search;
    QAction *_action_replace;

    QMenu *_menu_file;
    QMenu *_menu_edit;
    QMenu *_menu_project;
    QMenu *_menu_release;
    QMenu *_menu_help;

    QPushButton *_button_file;
    QPushButton *_button_edit;
    QPushButton *_button_project;
    QPushButton *_button_release;
    QPushButton *_button_help;

    QPushButton *_button_min;
    QPushButton *_button_max;
    QPushButton *_button_close;

    QLabel *label_title;
    QGridLayout *menu_layout;

private:
    // The steps of building the bar, in the order the constructor takes them.
    void createActions();
    // The five menus with their buttons, and the three window buttons.
    void createMenusAndButtons();
    void fillMenus();
    // Texts and Alt shortcuts of the menu buttons.
    void captionMenuButtons();
    // Label, menu buttons and window buttons in one row.
    void layOutBar();
    void connectButtonsAndMenus();
    QAction *createAction(const char *objectName, const QString &text, const QKeySequence &shortcut);
    QPushButton *createMenuButton(QMenu *menu, const QString &objectName);
    void clearDragState();
    // The menu button whose menu this is, or null.
    QPushButton *buttonOfMenu(QObject *menu) const;
    // The menu button step places to the left (-1) or right (1) of from, round the bar.
    QPushButton *neighbourButton(QPushButton *from, int step) const;

    int m_lastX = 0;
    int m_lastY = 0;
    int m_currentX = 0;
    int m_currentY = 0;
    bool m_dragging = false;
    bool m_systemMoveTried = false;
    // The next menu to show was asked for from the keyboard.
    bool m_keyboardOpen = false;
};
