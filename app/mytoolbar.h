#pragma once
// The strip under the title bar: run, capture, check, sort, preview and the device link.
#include <QFrame>

#include "device/devicewindow.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

class MyToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit MyToolBar(QWidget *parent = nullptr);
    ~MyToolBar() override;

    void setShowConnectTip(bool show);
    // The run button's icon says what pressing it does: run, or stop a script on its way or running.
    void setRunButtonStops(bool stops);
    bool showConnectTip() const { return m_showConnectTip; }
    // Run and preview buttons follow what runs on the device; was is the state shown before.
    // False when only the progress of the step on show changed, so that the rest of
    // the window shows the state already.
    bool showRunState(DeviceRunState state, DeviceRunState was, int percent);
    // The device button says a link is up (it offers disconnecting).
    bool isLinked() const;
    // The name of the linked device beside the device button; hidden and empty when null.
    void showLinkedDevice(const QString &name);
    void hideLinkedDevice();

public slots:
    // A failed connection attempt is told with its reason, when there is one.
    void isConnected(bool is_connect, const QString &failure = QString());
    // The device app said which device it is: the pending "connect success" shows now.
    void deviceIdentified();

public:
    QHBoxLayout *_grid_layout;
    QFrame *_split_line_first;
    QFrame *_split_line_second;
    QFrame *_split_line_third;
    QFrame *_split_line_fourth;
    QFrame *_split_line_fifth;
    QFrame *_split_line_six;
    QPushButton *_button_catch_screen;
    QPushButton *_button_run;
    QPushButton *_button_check;
    QPushButton *_button_sort_code;
    QPushButton *_button_preview_ui;
    QSpacerItem *_spacer;
    QLabel *_label_device;
    QPushButton *_button_add_device;

private:
    QFrame *createLine(const char *objectName, const char *styleSheet);
    QPushButton *createButton(const char *objectName, const QString &icon, const QString &text,
                              const QString &toolTip);

    bool m_showConnectTip = true;
    bool m_connectTipPending = false;
};
