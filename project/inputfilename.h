#pragma once
// Asks for the name of a new or renamed script or UI file (name and suffix).
#include <QDialog>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class InputFileName : public QDialog
{
    Q_OBJECT
public:
    InputFileName(QString &suffix, QString &name, QStringList &names, QWidget *parent = nullptr);
    ~InputFileName() override;

    QString resultName() const { return name; }
    QString validateFileName(QString &text);

    // The first problem of text as a file name with the given suffix, empty when it is acceptable.
    static QString problemOf(const QString &text, const QString &suffix, const QStringList &names);
    // The name that OK accepts: the suffix behind the text removed, then the suffix once.
    static QString composeName(const QString &text, const QString &suffix);

    QLineEdit *_line_file_name = nullptr;
    QComboBox *_combo_suffix = nullptr;
    QLabel *_label_tip = nullptr;
    QPushButton *_button_ok = nullptr;
    QPushButton *_button_cancel = nullptr;

public slots:
    void saveName();
    void fileNameChanged(QString file_name);

private:
    void setupUi();
    void retranslateUi();

    QString suffix;
    QString name;
    QStringList names;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
};
