#pragma once
// One text file shown in one editor, with its lexer, modified flag and the
// file time it last saw (to notice changes made by other programs).
#include "base/charsetdetection.h"
#include "base/textencoding.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QsciLexer;
class QsciScintilla;
class QTextCodec;
class QWidget;
class TextDocument;

class ManageDocument : public QObject
{
    Q_OBJECT
public:
    ManageDocument(QWidget *tabParent, const QString &path, QsciLexer *lexer, QWidget *popup,
                   QObject *parent = nullptr);
    ~ManageDocument() override;

    QString filePath() const;
    // The editor that shows the file; it is also the page of the file's tab.
    TextDocument *editor() const;
    void setModified(bool modified);
    bool isModified() const;
    // The file got a new name, or moved.
    void setFilePath(const QString &path);

    QsciLexer *lexer() const;
    void toggleComment();
    void foldAll();
    // Reads the file into text and records what was read as the file's state. Bytes
    // that are not UTF-8 are decoded with the character set the detector names, which
    // charset receives (empty otherwise), and a save writes the text in that set again:
    // what the user did not edit keeps its bytes, but for line ends: CR LF, LF CR and a
    // lone CR are read as LF, and a save writes LF. Bytes no reading takes show as
    // U+FFFD (see unreadableLine). bytes, when given, are the file's content already
    // read: the file is not read again; readAt is the time taken before they were read
    // (a write after it must count as a change), and detected, when given, what the
    // detector found in them. Error text, "" on success; text is then left alone.
    QString load(QTextCodec *codec, QString &text, QString *charset = nullptr,
                 const QByteArray *bytes = nullptr, const QDateTime &readAt = QDateTime(),
                 const CharsetDetection *detected = nullptr);
    // Line (from 1) of the first byte the last load could not read, 0 when it read all.
    int unreadableLine() const;
    // Name of the set the file is read and written in.
    QString readAs() const;
    // The user agreed to lose the bytes that could not be read: a save writes U+FFFD
    // in their place.
    bool unreadableBytesLossAccepted() const;
    void acceptUnreadableBytesLoss();
    // Line (from 1) of the first character of the text the file's set cannot hold
    // (an edit), 0 when it holds all of it.
    int unwritableLine() const;
    // The user agreed that the file is written as UTF-8 from now on.
    void acceptUtf8();
    // The set the file is read in is the detector's guess from little text.
    bool readingGuessed() const;
    // Line (from 1) of the first line of text other than ASCII that the file did not
    // hold when read in a guessed set, 0 when none or the user agreed to write it.
    int newTextLine() const;
    // The user agreed that new text is written in the guessed set.
    void acceptGuess();
    // Line (from 1; 0: the first with other than ASCII) of the text as the file's
    // set, or UTF-8, would write it, with its number.
    QString lineAsSaved(int line, bool asUtf8 = false) const;
    // Error text of the write, "" on success. Refused while unreadable bytes would
    // be replaced, or the text would not fit the file's set, without the user's agreement.
    QString save();
    QDateTime lastModified() const;
    // Takes the file as it is on disk now for what this document last saw.
    void updateLastModified();
    // True when the file on disk is no longer what this document last loaded or
    // saved: its size, its time, or (where those agree) its content differ. A file
    // that is gone holds nothing to lose and counts as unchanged. The one check of
    // the tab switch, the mouse press and the save.
    bool changedOnDisk() const;
    // The user keeps the text over the file's version on disk now (the one a save
    // would overwrite): that version is not asked about again, a later one is. Load
    // and save forget it.
    void overruleDiskVersion();
    // changedOnDisk, leaving out the disk version the user overruled.
    bool changedOnDiskSinceOverruled() const;

    // Error text when the text cannot be held by the editor (it stops at a NUL), else "".
    static QString checkLoadableText(const QString &path, const QString &text);
    // The same as the editor's setText, without its transient copies: a large file
    // would otherwise need several times its size in memory while it opens. Hand the
    // text over (std::move) so that it can be let go before the editor copies it.
    static void setWholeText(QsciScintilla *editor, QString text);

signals:
    void changedOutside();

public slots:
    void mousePress();

private:
    void configureEditor();
    void collectGuessedLines(const QString &text);
    void recordDiskState();
    // The record comes from the very bytes read or written: a change made outside
    // a moment later must never pass for this document's own.
    void recordDiskState(const QByteArray &bytes, const QDateTime &readAt = QDateTime());

    QPointer<TextDocument> m_editor;
    QsciLexer *m_lexer = nullptr;
    QString m_path;
    bool m_modified = false;
    QWidget *m_popup = nullptr;
    QDateTime m_lastModified;
    TextEncoding m_encoding;
    bool m_utf8Accepted = false;
    bool m_guessed = false;
    bool m_guessAccepted = false;
    // The lines other than ASCII as read, while the reading is a guess.
    QSet<QString> m_guessedLines;
    int m_unreadableLine = 0;
    bool m_unreadableBytesLossAccepted = false;
    qint64 m_diskSize = -1;
    QByteArray m_diskDigest;
    // The content was compared once the file clock had moved on: a later write
    // shows in the time, and the file need not be read again.
    mutable bool m_verified = false;
    // The disk version the user overruled.
    bool m_overruled = false;
    QDateTime m_overruledTime;
    qint64 m_overruledSize = -1;
    QByteArray m_overruledDigest;
};
