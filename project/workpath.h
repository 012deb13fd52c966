#pragma once
// Asks for the work directory; Apply takes the path and keeps the dialog open.
#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class WorkPath : public QDialog
{
    Q_OBJECT
public:
    WorkPath(QString &path, QWidget *parent = nullptr);
    ~WorkPath() override;

    QString path() const { return m_path; }
    bool isApplied() const { return applied; }

    QLineEdit *_line_edit_path = nullptr;
    QPushButton *_button_modify = nullptr;
    QPushButton *_button_ok = nullptr;
    QPushButton *_button_cancel = nullptr;
    QPushButton *_button_apply = nullptr;

public slots:
    void selectPath();
    void savePath();
    void applyPath();

private:
    void setupUi();
    void retranslateUi();
    // Widens the field to show the whole path.
    void fitPath();

    QString m_path;
    bool applied = false;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
};
