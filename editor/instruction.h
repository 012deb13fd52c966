#pragma once
// The help card of the function reference: call form, parameters, example.
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Turns a parameter table of the reference into display lines.
QString formatParamTable(const QString &text);

class Instruction : public QWidget
{
    Q_OBJECT
public:
    explicit Instruction(QWidget *parent = nullptr);

    // Fills the card from a record's parts (name, description, call form,
    // parameter table, example) and returns its new geometry.
    QRect setInstruction(const QString &name, const QString &category, const QStringList &parts);
    QString command() const;
    QString block() const;
    // The example as the record gives it, without its caption.
    QString example() const;

signals:
    void copyCommand(QString command, QString block);

public slots:
    void copy();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void retranslateUi();

    QGridLayout *m_gridLayout;
    QVBoxLayout *m_verticalLayout;
    QLabel *m_contentLexer;
    QLabel *m_contentInstruction;
    QLabel *m_contentExample;
    QPushButton *m_buttonCopy;
    QString m_command;
    QString m_block;
};
