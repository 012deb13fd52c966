#pragma once
// Asks for the name of a new or renamed script or UI file (name and suffix).
#include "project/namedialog.h"

#include <QStringList>

class QComboBox;

class InputFileName : public NameDialog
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
    // Whether the names (with suffixes or without) hold text as a file with the suffix.
    static bool isTaken(const QString &text, const QString &suffix, const QStringList &names);

    // For a new file: the proposed name is replaced by the next free one when it is taken.
    void proposeFreeName();

    QLineEdit *_line_file_name = nullptr;
    QComboBox *_combo_suffix = nullptr;

public slots:
    void saveName();
    void fileNameChanged(QString file_name);

private:
    void setupUi();
    void retranslateUi();

    QString suffix;
    QString name;
    QStringList names;
};
