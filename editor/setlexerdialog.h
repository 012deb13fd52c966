#pragma once
// The style dialog: font family, size and colour of every style of one lexer.
#include <QDialog>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QsciLexer;

class SetLexerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SetLexerDialog(QsciLexer *lexer, QWidget *parent = nullptr);

    QsciLexer *lexer() const { return m_lexer; }

    // Answers instead of the colour dialog while set (a run without a person
    // at the screen); an invalid colour stands for a cancelled dialog.
    using ColorChooser = std::function<QColor(const QColor &initial, QWidget *parent, const QString &title)>;
    static void setColorChooser(ColorChooser chooser);

public slots:
    void setColor(int row, int column);
    void saveDialog();

private:
    void retranslateUi();
    void fillTable();

public:
    QGridLayout *gridLayout;
    QTableWidget *_table_widget;
    QHBoxLayout *horizontalLayout;
    QPushButton *_button_ok;
    QPushButton *_button_cancel;

private:
    QsciLexer *m_lexer = nullptr;
};
