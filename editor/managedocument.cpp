#include "editor/managedocument.h"

#include "base/commonfunctions.h"
#include "base/savefile.h"
#include "editor/editorindex.h"
#include "editor/mylexerlua.h"
#include "editor/textdocument.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextCodec>
#include <Qsci/qscilexer.h>
#include <algorithm>

#include <limits>

ManageDocument::ManageDocument(QWidget *tabParent, const QString &path, QsciLexer *lexer, QWidget *popup,
                               QObject *parent)
    : QObject(parent), m_lexer(lexer), m_popup(popup)
{
    m_editor = new TextDocument(popup, tabParent);
    m_editor->setMouseTracking(true);
    connect(m_editor.data(), &TextDocument::mousepressed, this, &ManageDocument::mousePress);
    connect(m_editor.data(), &QsciScintilla::modificationChanged, this,
            [this](bool modified) { m_modified = modified; });

    if (lexer) {
        if (qstrcmp(lexer->lexer(), "lua") == 0) {
            if (auto *lua = qobject_cast<MyLexerLua *>(lexer))
                lua->setCustomKeywords(loadCustomKeywords());
        }
        m_editor->setLexer(lexer);
        lexer->setPaper(QColor("#1f2022"), -1);
    } else {
        m_editor->setPaper(QColor("#1f2022"));
        m_editor->setColor(QColor("#c0c1c2"));
    }

    m_editor->setStyleSheet("border: 0px solid black;");
    m_editor->horizontalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/horizal_scroll_back_icon.png);border:1px solid black;");
    m_editor->verticalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/vertical_scroll_back_icon.png);border:1px solid black;");
    m_editor->horizontalScrollBar()->setMouseTracking(true);
    m_editor->verticalScrollBar()->setMouseTracking(true);

    m_path = path;
    // The file's time and size; the load records its content from the bytes it reads.
    const QFileInfo info(path);
    m_lastModified = info.exists() ? info.lastModified() : QDateTime();
    m_diskSize = info.exists() ? info.size() : -1;
    m_modified = false;
    configureEditor();
}

ManageDocument::~ManageDocument()
{
    // The editor is the tab's page; the lexer is shared and stays.
    delete m_editor.data();
}

void ManageDocument::configureEditor()
{
    TextDocument *e = m_editor;
    e->setUtf8(true);
    e->setIndentationsUseTabs(true);
    e->setIndentationWidth(2);
    e->setTabIndents(true);
    e->setAutoIndent(true);
    e->setBackspaceUnindents(true);
    e->setTabWidth(2);
    e->setIndentationGuides(true);
    e->setIndentationGuidesBackgroundColor(QColor("#797979"));
    e->setCallTipsVisible(3);
    e->setCallTipsStyle(QsciScintilla::CallTipsContext);
    e->setCallTipsPosition(QsciScintilla::CallTipsBelowText);
    e->setCallTipsHighlightColor(Qt::red);
    e->setIndicatorDrawUnder(true);
    e->indicatorDefine(QsciScintilla::FullBoxIndicator, 1);
    e->setIndicatorForegroundColor(Qt::yellow, 1);
    e->setCaretLineVisible(true);
    e->setCaretLineBackgroundColor(QColor("#4b4c4e"));
    e->setMarginLineNumbers(1, true);
    e->setMarginWidth(1, 40);
    e->setMarginsBackgroundColor(QColor("#1f2022"));
    e->setMarginsForegroundColor(QColor("#a1a3a4"));
    e->setAutoCompletionSource(QsciScintilla::AcsAll);
    e->setAutoCompletionThreshold(1);
    e->setAutoCompletionCaseSensitivity(false);

    e->setMarginType(2, QsciScintilla::SymbolMargin);
    e->setMarginWidth(2, 20);
    e->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    e->setFoldMarginColors(Qt::red, Qt::yellow);
    e->setMarkerForegroundColor(Qt::white);
    e->setMarkerBackgroundColor(QColor("#a1a3a4"));
    e->setMarginType(3, QsciScintilla::SymbolMargin);
    e->setMarginWidth(3, 10);
}

QString ManageDocument::filePath() const
{
    return m_path;
}

TextDocument *ManageDocument::editor() const
{
    return m_editor;
}

void ManageDocument::setModified(bool modified)
{
    m_modified = modified;
    // The text now counts as the saved one: undo or redo back to it clears the flag.
    if (!modified && m_editor)
        m_editor->setModified(false);
}

bool ManageDocument::isModified() const
{
    return m_modified;
}

void ManageDocument::setFilePath(const QString &path)
{
    m_path = path;
}

QsciLexer *ManageDocument::lexer() const
{
    return m_editor ? m_editor->lexer() : nullptr;
}

namespace
{
// Splits a line as Scintilla holds it into its text and its own line end.
void splitLineEnd(const QString &line, QString &body, QString &end)
{
    int cut = line.size();
    while (cut > 0 && (line.at(cut - 1) == QLatin1Char('\n') || line.at(cut - 1) == QLatin1Char('\r')))
        --cut;
    body = line.left(cut);
    end = line.mid(cut);
}
} // namespace

void ManageDocument::toggleComment()
{
    TextDocument *e = m_editor;
    if (!e)
        return;
    int lineFrom, indexFrom, lineTo, indexTo;
    e->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    const bool hadSelection = lineFrom >= 0;
    if (!hadSelection) {
        int index;
        e->getCursorPosition(&lineFrom, &index);
        lineTo = lineFrom;
    }
    // A selection that ends at the start of a line holds nothing of that line.
    if (hadSelection && lineTo > lineFrom && indexTo == 0)
        --lineTo;

    QString lastBody, lastEnd;
    splitLineEnd(e->text(lineTo), lastBody, lastEnd);
    e->setSelection(lineFrom, 0, lineTo, editorIndex(lastBody, lastBody.size()));

    QString result;
    if (lineFrom == lineTo) {
        const QString text = e->selectedText();
        if (!text.simplified().startsWith(QLatin1String("--")))
            result = QLatin1String("--") + text;
        else
            result = QString(text).replace(text.indexOf(QLatin1String("--")), 2, QString());
    } else {
        QStringList bodies, ends;
        for (int line = lineFrom; line <= lineTo; ++line) {
            QString body, end;
            splitLineEnd(e->text(line), body, end);
            bodies << body;
            // Each line keeps the break it has in the editor; a save writes every break as LF.
            ends << (end.isEmpty() ? eolText(e) : end);
        }
        bool comment = false;
        for (const QString &body : bodies) {
            if (!body.isEmpty()) {
                comment = !body.simplified().startsWith(QLatin1String("--"));
                break;
            }
        }
        for (int i = 0; i < bodies.size(); ++i) {
            QString body = bodies.at(i);
            if (comment) {
                if (!body.trimmed().isEmpty())
                    body.prepend(QLatin1String("--"));
            } else {
                const int at = body.indexOf(QLatin1String("--"));
                if (at >= 0)
                    body.remove(at, 2);
            }
            result += body;
            if (i + 1 < bodies.size())
                result += ends.at(i);
        }
    }
    // One step in the undo history: undoing a toggle must never leave the
    // lines deleted.
    e->beginUndoAction();
    e->removeSelectedText();
    e->insertAt(result, lineFrom, 0);
    e->endUndoAction();
    // The same whole lines stay selected, so the next toggle acts on all of them.
    if (hadSelection) {
        splitLineEnd(e->text(lineTo), lastBody, lastEnd);
        e->setSelection(lineFrom, 0, lineTo, editorIndex(lastBody, lastBody.size()));
    }
}

void ManageDocument::foldAll()
{
    if (m_editor)
        m_editor->foldAll(false);
}

QString ManageDocument::load(QTextCodec *codec, QString &text, QString *charset, const QByteArray *bytes,
                             const QDateTime &bytesReadAt, const CharsetDetection *detected)
{
    if (charset)
        charset->clear();
    // Taken before the read: a file last written well before it is known by its time.
    // Bytes read by the caller carry the caller's time: a question may have been open
    // since, and a write made meanwhile is not this document's own.
    QDateTime readAt = bytesReadAt;
    QByteArray read;
    if (bytes) {
        read = *bytes;
    } else {
        readAt = QDateTime::currentDateTime();
        const QString error = readFileBytes(m_path, read);
        if (!error.isEmpty())
            return error;
    }
    TextEncoding encoding =
        codec ? TextEncoding::forCharset(QString::fromLatin1(codec->name()), read) : TextEncoding();
    if (encoding.isNull())
        encoding = TextEncoding();
    int unreadable = encoding.firstUnreadableLine(read);
    bool guessed = false;
    if (unreadable > 0) {
        // Read as UTF-8 such a file would turn into replacement characters, and a
        // save would write those in place of the text. The detector looks at the
        // whole text when needed, so its reading is the better one even where it is not whole.
        // What the caller detected in these very bytes is not worked out again.
        const CharsetDetection found = detected ? *detected : detectReading(read);
        const TextEncoding better = TextEncoding::forCharset(found.charset, read);
        if (!better.isNull() && better.name() != encoding.name()) {
            encoding = better;
            guessed = found.inDoubt && !encoding.isUtf8();
            if (charset && !encoding.isUtf8())
                *charset = encoding.name();
            unreadable = -1; // found with the decode
        }
    }
    // Decode first, then unify line ends: a byte-wise CR filter would break UTF-16.
    QString decoded =
        unifyLineEnds(unreadable < 0 ? encoding.decode(read, &unreadable) : encoding.decode(read));
    const QString error = checkLoadableText(m_path, decoded);
    if (!error.isEmpty())
        return error;
    recordDiskState(read, readAt);
    m_encoding = encoding;
    m_utf8Accepted = false;
    m_guessed = guessed;
    m_guessAccepted = false;
    m_guessedLines.clear();
    if (guessed)
        collectGuessedLines(decoded);
    m_unreadableLine = unreadable;
    m_unreadableBytesLossAccepted = false;
    text = std::move(decoded);
    return QString();
}

void ManageDocument::collectGuessedLines(const QString &text)
{
    // One pass, no list of every line: a large file repeats its few lines other
    // than ASCII, and a line already held costs no copy.
    const QChar *data = text.constData();
    const int size = text.size();
    int start = 0;
    bool wide = false;
    for (int i = 0; i <= size; ++i) {
        if (i == size || data[i] == QLatin1Char('\n')) {
            if (wide) {
                const QString line = QString::fromRawData(data + start, i - start);
                if (!m_guessedLines.contains(line))
                    m_guessedLines.insert(QString(data + start, i - start));
            }
            start = i + 1;
            wide = false;
        } else if (data[i].unicode() >= 0x80) {
            wide = true;
        }
    }
}

int ManageDocument::unreadableLine() const
{
    return m_unreadableLine;
}

QString ManageDocument::readAs() const
{
    return m_encoding.name();
}

bool ManageDocument::unreadableBytesLossAccepted() const
{
    return m_unreadableBytesLossAccepted;
}

void ManageDocument::acceptUnreadableBytesLoss()
{
    m_unreadableBytesLossAccepted = true;
}

int ManageDocument::unwritableLine() const
{
    if (!m_editor || m_encoding.isUtf8() || m_utf8Accepted)
        return 0;
    return m_encoding.firstUnwritableLine(m_editor->text());
}

void ManageDocument::acceptUtf8()
{
    m_utf8Accepted = true;
}

bool ManageDocument::readingGuessed() const
{
    return m_guessed && !m_utf8Accepted && !m_encoding.isUtf8();
}

int ManageDocument::newTextLine() const
{
    if (!m_editor || !readingGuessed() || m_guessAccepted)
        return 0;
    const QStringList lines = unifyLineEnds(m_editor->text()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x80; }) &&
            !m_guessedLines.contains(line))
            return i + 1;
    }
    return 0;
}

void ManageDocument::acceptGuess()
{
    m_guessAccepted = true;
}

QString ManageDocument::lineAsSaved(int line, bool asUtf8) const
{
    if (!m_editor)
        return QString();
    const QStringList lines = unifyLineEnds(m_editor->text()).split(QLatin1Char('\n'));
    for (int i = 0; line < 1 && i < lines.size(); ++i) {
        if (std::any_of(lines.at(i).cbegin(), lines.at(i).cend(),
                        [](QChar c) { return c.unicode() >= 0x80; }))
            line = i + 1;
    }
    if (line < 1 || line > lines.size())
        return QString();
    const QString text = lines.at(line - 1);
    const TextEncoding encoding = m_utf8Accepted || asUtf8 ? TextEncoding() : m_encoding;
    const int longest = 80;
    QString shown = encoding.decode(encoding.encode(text)).trimmed();
    if (shown.size() > longest)
        shown = shown.left(longest) + QStringLiteral("...");
    return tr("line %1: %2").arg(line).arg(shown);
}

QString ManageDocument::save()
{
    if (!m_editor)
        return tr("save file(") + m_path + tr(") failed");
    // Bytes the text could not hold are given up only with the user's word.
    if (m_unreadableLine > 0 && !m_unreadableBytesLossAccepted)
        return tr("the file(%1) holds bytes that cannot be read as %2 (the first on line %3); it was not "
                  "saved")
            .arg(m_path, readAs())
            .arg(m_unreadableLine);
    const QString text = unifyLineEnds(m_editor->text());
    // The file stays in its own set; an edit that set cannot hold changes it only
    // with the user's word.
    const TextEncoding encoding = m_utf8Accepted ? TextEncoding() : m_encoding;
    if (!encoding.isUtf8()) {
        const int unwritable = encoding.firstUnwritableLine(text);
        if (unwritable > 0)
            return tr("the file(%1) is in %2, which cannot hold the text on line %3; it was not saved")
                .arg(m_path, encoding.name())
                .arg(unwritable);
    }
    // New text goes into a guessed set only with the user's word.
    const int guessedLine = newTextLine();
    if (guessedLine > 0)
        return tr("the file(%1) is read in %2, which is only a guess; the new text on line %3 was not saved "
                  "in "
                  "it")
            .arg(m_path, encoding.name())
            .arg(guessedLine);
    const QByteArray bytes = encoding.encode(text);
    const QString error = saveFileContent(m_path, bytes);
    // A failed write keeps the old record, so a change made outside still shows.
    if (error.isEmpty()) {
        recordDiskState(bytes);
        m_encoding = encoding;
        m_utf8Accepted = false;
        m_unreadableLine = 0;
    }
    return error;
}

QDateTime ManageDocument::lastModified() const
{
    return m_lastModified;
}

void ManageDocument::updateLastModified()
{
    recordDiskState();
}

namespace
{
// Digest of a regular file's bytes, read a piece at a time; empty when it cannot be read.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = file.read(piece.data(), piece.size())) > 0)
        hash.addData(piece.constData(), int(n));
    if (n < 0)
        return QByteArray();
    return hash.result();
}

// The file at path still has the size, time and content recorded for it; two writes
// within one tick of the file clock leave the same time behind, so the content counts.
bool sameFile(const QString &path, const QFileInfo &info, const QDateTime &time, qint64 size,
              const QByteArray &digest)
{
    if (info.size() != size || info.lastModified() != time)
        return false;
    const QByteArray now = fileDigest(path);
    return !now.isEmpty() && now == digest;
}
} // namespace

void ManageDocument::recordDiskState()
{
    const QFileInfo info(m_path);
    m_lastModified = info.exists() ? info.lastModified() : QDateTime();
    m_diskSize = info.exists() ? info.size() : -1;
    m_diskDigest = info.exists() ? fileDigest(m_path) : QByteArray();
    m_verified = false;
    m_overruled = false;
}

void ManageDocument::recordDiskState(const QByteArray &bytes, const QDateTime &readAt)
{
    const QFileInfo info(m_path);
    m_lastModified = info.exists() ? info.lastModified() : QDateTime();
    m_diskSize = bytes.size();
    // Last written well before these bytes were read: a later write moves the time,
    // so the next check need not read the file again, nor its digest be taken.
    m_verified = readAt.isValid() && m_lastModified.isValid() && info.size() == m_diskSize &&
                 m_lastModified.msecsTo(readAt) > 2000;
    m_diskDigest = m_verified ? QByteArray() : QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    m_overruled = false;
}

bool ManageDocument::changedOnDisk() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return false;
    // Anything but a file of ours is not read, and not written over unasked.
    if (!info.isFile() || !m_lastModified.isValid())
        return true;
    if (m_verified)
        return info.size() != m_diskSize || info.lastModified() != m_lastModified;
    if (!sameFile(m_path, info, m_lastModified, m_diskSize, m_diskDigest))
        return true;
    // Well past that tick any later write moves the time (coarse clocks count 2 s).
    m_verified = m_lastModified.msecsTo(QDateTime::currentDateTime()) > 2000;
    return false;
}

void ManageDocument::overruleDiskVersion()
{
    const QFileInfo info(m_path);
    m_overruled = true;
    m_overruledTime = info.lastModified();
    m_overruledSize = info.size();
    m_overruledDigest = fileDigest(m_path);
}

bool ManageDocument::changedOnDiskSinceOverruled() const
{
    if (!changedOnDisk())
        return false;
    return !m_overruled ||
           !sameFile(m_path, QFileInfo(m_path), m_overruledTime, m_overruledSize, m_overruledDigest);
}

QString ManageDocument::checkLoadableText(const QString &path, const QString &text)
{
    if (text.contains(QChar(0)))
        return tr("the file(") + path + tr(") holds NUL characters and cannot be edited as text");
    return QString();
}

void ManageDocument::setWholeText(QsciScintilla *editor, QString text)
{
    // The UTF-8 bytes are built piece by piece into a buffer of their exact size (a
    // piece never ends inside a surrogate pair) and the text is let go. The editor
    // then takes them a piece at a time, last piece first, each at the start: it
    // makes a text copy of every insertion for its own use, and an insertion at the
    // start costs it nothing to locate. No undo copy is made.
    qint64 size = 0;
    for (const QChar c : qAsConst(text))
        size += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    QByteArray bytes;
    bytes.reserve(int(qMin<qint64>(size, std::numeric_limits<int>::max() - 1)));
    const int piece = 1 << 16;
    for (int at = 0; at < text.size();) {
        int length = qMin(piece, text.size() - at);
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
            ++length;
        bytes += text.midRef(at, length).toUtf8();
        at += length;
    }
    text = QString();
    const bool readOnly = editor->isReadOnly();
    editor->setReadOnly(false);
    const long undo = editor->SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION);
    editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size()) + 1);
    const int insertion = qBound(1 << 16, bytes.size() / 16, 1 << 20);
    for (int end = bytes.size(); end > 0;) {
        int begin = qMax(0, end - insertion);
        // Not inside a character, nor between the two halves of a line end.
        while (begin > 0 && ((uchar(bytes.at(begin)) & 0xC0) == 0x80 || bytes.at(begin - 1) == '\r'))
            --begin;
        const QByteArray part = bytes.mid(begin, end - begin);
        editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, part.constData());
        end = begin;
    }
    editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(undo));
    editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor->setReadOnly(readOnly);
}

void ManageDocument::mousePress()
{
    // A file that is gone is asked about too: it can be written again.
    if (QFileInfo::exists(m_path) ? changedOnDiskSinceOverruled() : m_lastModified.isValid())
        emit changedOutside();
}
