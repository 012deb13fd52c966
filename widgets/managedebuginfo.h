#pragma once
// The log console: time-stamped lines in a read-only editor, bounded in lines
// and in bytes. Lines that come through a signal are gathered and reach the
// editor together once per turn of the event loop (or when the console is
// looked at), so a chatty device costs the editor one edit per turn, not one
// per line; a direct call is in the editor when it returns. Above its bounds
// the console drops its oldest lines in small steps, each one short.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QTimer;
class QsciScintilla;

class ManageDebugInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxLines = 100000;
    // Lines dropped at a time once above maxLines.
    static constexpr int trimLines = 5000;
    // Bytes the console holds at most, whatever the lines. Every edit of the
    // editor's buffer costs in proportion to its size: at 32 MiB a flood of
    // long lines held the window for a fifth of a second at a time.
    static constexpr int maxBytes = 8 * 1024 * 1024;
    // Bytes dropped (in whole lines) at a time once above maxBytes.
    static constexpr int trimBytes = 512 * 1024;
    // Characters of one line kept; the rest is cut with a mark.
    static constexpr int maxLineChars = 16384;

    explicit ManageDebugInfo(QsciScintilla *editor, QObject *parent = nullptr);
    ~ManageDebugInfo() override;

    // The editor with every line given so far.
    QsciScintilla *editor() const;
    void clear();
    bool isEmpty() const;
    // Puts the gathered lines into the editor now.
    void flush() const;

public slots:
    void inputString(const QString &text);

protected:
    // Keeps the last line in view when the console changes size while it showed it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        int end;   // in `pending`
        int lines; // editor lines it adds
    };

    const QString &stamp();
    void removeFront(int lines) const;
    void appendRun(int from, int to) const;
    void layOutPending() const;
    void scrollToEnd() const;

    QPointer<QsciScintilla> m_editor;
    QTimer *m_flush;
    qint64 m_stampSecond = -1;
    QString m_stamp;
    mutable QString m_pending;
    mutable QVector<Entry> m_entries;
};
