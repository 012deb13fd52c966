#pragma once
// The wait animation shown while a screenshot is on its way.
#include <QDialog>

class QGridLayout;
class QLabel;
class QMovie;

class MyWaitState : public QDialog
{
    Q_OBJECT
public:
    explicit MyWaitState(QWidget *parent = nullptr);
    ~MyWaitState() override;

    void start();
    void stop();

    QMovie *movie() const { return animation; }

private:
    void setupUi();
    void retranslateUi();

    QGridLayout *gridLayout;
    QLabel *_state_label;
    QMovie *animation;
};
