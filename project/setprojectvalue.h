#pragma once
// Edits a project's manifest as a table of keys and values.
#include <QDialog>
#include <QVariantMap>

class QGridLayout;
class QPushButton;
class QTableWidget;

class setProjectValue : public QDialog
{
    Q_OBJECT
public:
    setProjectValue(QVariantMap &map, QWidget *parent = nullptr);
    ~setProjectValue() override;

    QVariantMap values() const { return m_values; }

    QTableWidget *_table_widget = nullptr;
    QPushButton *_button_add = nullptr;
    QPushButton *_button_remove = nullptr;
    QPushButton *_button_ok = nullptr;
    QPushButton *_button_cancel = nullptr;

public slots:
    void removeItem();
    void addItem();
    void saveDialog();

private:
    void setupUi();
    void retranslateUi();

    QVariantMap m_values;
    // The map as given: an untouched value keeps its type (a number stays a number).
    QVariantMap m_original;
    QGridLayout *gridLayout = nullptr;
};
