#pragma once
// The editing surface: a Scintilla editor that reports mouse presses, hides
// the help card when the mouse comes back over it and expands snippets when a
// completion is accepted.
#include <QHash>
#include <QPointer>
#include <Qsci/qsciscintilla.h>

class TextDocument : public QsciScintilla
{
    Q_OBJECT
public:
    explicit TextDocument(QWidget *popup = nullptr, QWidget *parent = nullptr);

    QWidget *popup() const;

signals:
    void mousepressed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void expandCompletion(const char *selection, int position);
    // A name being declared is new: the list that opened on its first
    // character goes again, so Return ends the line.
    void closeListOnDeclaredName();
    // Line number margins grow with the digits of the last line.
    void fitNumberMargins();

private:
    // Whether Return should end the line instead of accepting the open
    // completion list: the word typed is whole, one of the list's own entries.
    bool completionChangesNothing() const;

    QPointer<QWidget> m_popup;
    QHash<int, int> m_leastNumberWidths;
};

// The line end the editor writes for a new line ("\r\n", "\r" or "\n").
QString eolText(const QsciScintilla *editor);
