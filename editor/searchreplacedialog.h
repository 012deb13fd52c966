#pragma once
// The find and replace dialog; built once by the main window with itself as parent.
// Every operation works on the holder's current document at the time it runs.
#include <QDialog>

class DocumentHolder;
class MyComboBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TextDocument;

class SearchReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SearchReplaceDialog(QWidget *parent);

    // Binds the dialog to the holder's current document in find or replace mode.
    void prepareForEditor(DocumentHolder *holder, bool replaceMode);
    bool isReplaceMode() const { return m_replaceMode; }

public slots:
    bool searchNext(bool is_tip = true, bool bForceNotWrap = false);
    void replace();
    void replaceAll();
    void searchText();
    void replaceText();
    void selectWhole();
    void selectSensitivity();
    void selectUp();
    void selectCirculation();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The steps of building the dialog, in the order the constructor takes them.
    void createControls();
    // Ctrl+F and Ctrl+H pressed in the dialog start it over.
    void addRestartKeys();
    // Four rows of label, text and button, and the tab order.
    void layOutControls();
    // The two texts: editable, completed from their history, Alt keys passed on.
    void setUpTextBoxes();
    void applyStyles();
    void retranslateUi();
    TextDocument *refreshEditor();
    static void addHistory(MyComboBox *box, const QString &text);
    // Whether the selection is a match of "find what" under the options; when it
    // is, the editor's find state is on that match, ready for a replacement.
    bool selectionIsMatch(TextDocument *editor);

public:
    QGridLayout *gridLayout;
    QLabel *_label_search_content;
    MyComboBox *_combo_search;
    QPushButton *_button_next;
    QLabel *_label_replace_content;
    MyComboBox *_combo_replace;
    QPushButton *_button_replace;
    QCheckBox *_check_whole;
    QCheckBox *_check_up;
    QPushButton *_button_replace_all;
    QCheckBox *_check_sensitivity;
    QCheckBox *_check_circulation;
    QPushButton *_button_cancel;

private:
    DocumentHolder *m_holder = nullptr;
    TextDocument *m_editor = nullptr;
    bool m_replaceMode = false;
    // "find what" is selected again once it has the keys.
    bool m_selectWhatOnFocus = false;
};
