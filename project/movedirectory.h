#pragma once
// Offers to move a folder (typically the old work directory's content) to a new position.
#include <QDialog>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class MoveDirectory : public QDialog
{
    Q_OBJECT
public:
    MoveDirectory(QString &path, QWidget *parent = nullptr);
    ~MoveDirectory() override;

    QString originPath() const { return m_originPath; }
    // Proposes origin as the folder to move.
    void setOriginPath(const QString &origin);
    QString newPath() const { return m_newPath; }

    QLabel *_label_question = nullptr;
    QLineEdit *_line_origin_dir = nullptr;
    QLineEdit *_line_new_dir = nullptr;
    QPushButton *_button_select_origin_dir = nullptr;
    QPushButton *_button_select_new_dir = nullptr;
    QPushButton *_button_yes = nullptr;
    QPushButton *_button_no = nullptr;
    QPushButton *_button_cancel = nullptr;

public slots:
    void selectOriginDir();
    void selectNewDir();
    void saveData();

private:
    void setupUi();
    void retranslateUi();
    void fitPaths();

    QString m_originPath;
    QString m_newPath;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
};
