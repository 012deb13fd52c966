// Opening a large Lua file into a document, the log console taking many lines, and
// finding a word at the end of a large document.
// Run with QT_QPA_PLATFORM=offscreen.
#include "heapcounter.h"

#include "base/commonfunctions.h"
#include "editor/managedocument.h"
#include "editor/mylexerlua.h"
#include "editor/textdocument.h"
#include "editor/textfinder.h"
#include "editor/utf8conversion.h"
#include "widgets/managedebuginfo.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
QString makeLuaFile(const QTemporaryDir &dir, qint64 bytes)
{
    const QString path = dir.filePath(QString("big%1.lua").arg(bytes));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray block = "local function step(n)\n  -- advance the counter\n  if n > 10 then\n"
                             "    return string.format(\"%d\", n)\n  end\n  return n + 1\nend\n";
    for (qint64 written = 0; written < bytes; written += block.size())
        f.write(block);
    return path;
}

// The studio's way of opening a file: detect, read, check, build the document,
// set the text; then lex the whole of it. Per byte of file: peak_per_byte is the
// peak of heap in use while it opens, held_per_byte what the open document keeps,
// transient_per_byte their difference.
void BM_OpenLuaFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeLuaFile(dir, state.range(0));
    MyLexerLua lexer;
    QWidget tabs;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    double worst = 0;
    double held = 0;
    for (auto _ : state) {
        const long long before = heapcounter::live();
        heapcounter::resetPeak();
        detectTextCodec(path);
        ManageDocument doc(&tabs, path, &lexer, nullptr);
        QString text;
        if (!doc.load(codec, text).isEmpty()) {
            state.SkipWithError("the file was refused");
            return;
        }
        ManageDocument::setWholeText(doc.editor(), std::move(text));
        text = QString();
        doc.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        benchmark::DoNotOptimize(doc.editor()->length());
        worst = std::max(worst, double(heapcounter::peak() - before) / double(state.range(0)));
        held = double(heapcounter::live() - before) / double(state.range(0));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // What the open needs beyond what the document keeps (its text and styles).
    state.counters["transient_per_byte"] = worst - held;
    state.counters["peak_per_byte"] = worst;
    state.counters["held_per_byte"] = held;
}
BENCHMARK(BM_OpenLuaFile)
    ->Name("OpenLuaFile")
    ->Arg(1 << 20)
    ->Arg(5 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

// A 25 MB script last written an hour ago, as files that are opened mostly are.
QString makeOldLuaFile(const QTemporaryDir &dir)
{
    const QString path = makeLuaFile(dir, qint64(25) << 20);
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    return path;
}

// The baseline: one read of the file and the editor's own load of its text.
void BM_Open25MBBase(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeOldLuaFile(dir);
    QWidget tabs;
    for (auto _ : state) {
        TextDocument editor(nullptr, &tabs);
        editor.setUtf8(true);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the file was not read");
            return;
        }
        ManageDocument::setWholeText(&editor, QString::fromUtf8(file.readAll()));
        benchmark::DoNotOptimize(editor.length());
    }
}
BENCHMARK(BM_Open25MBBase)->Name("Open25MB/base")->Unit(benchmark::kMillisecond)->UseRealTime();

// The studio's open road: the one read, the conversion question's detection, the
// document's load of those bytes, the text set, and the tab switch's check.
void BM_Open25MBOurs(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeOldLuaFile(dir);
    QWidget tabs;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    for (auto _ : state) {
        QByteArray bytes;
        if (!readFileBytes(path, bytes).isEmpty()) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(detectReading(bytes).offersConversion());
        ManageDocument doc(&tabs, path, nullptr, nullptr);
        QString text;
        if (!doc.load(codec, text, nullptr, &bytes).isEmpty()) {
            state.SkipWithError("the file was refused");
            return;
        }
        bytes = QByteArray();
        ManageDocument::setWholeText(doc.editor(), std::move(text));
        benchmark::DoNotOptimize(doc.changedOnDiskSinceOverruled());
        benchmark::DoNotOptimize(doc.editor()->length());
    }
}
BENCHMARK(BM_Open25MBOurs)->Name("Open25MB/ours")->Unit(benchmark::kMillisecond)->UseRealTime();

// 25 MB scripts in legacy sets against the same script written in UTF-8 to 25 MB:
// a Russian script in windows-1251, a Chinese one in GBK, and a script in
// windows-1252 whose few letters and quotes stand in a literal every 700 blocks.
enum class Legacy { Windows1251, Gbk, SparseWindows1252 };

QString makeLegacyFile(const QTemporaryDir &dir, Legacy kind, bool utf8)
{
    const char *names[] = {"cp1251", "gbk", "sparse1252"};
    const char *sets[] = {"windows-1251", "GBK", "windows-1252"};
    const QString path = dir.filePath(
        QStringLiteral("legacy-%1%2.lua").arg(QLatin1String(names[int(kind)]), utf8 ? QStringLiteral("-utf8") : QString()));
    if (QFile::exists(path))
        return path;
    const QString russian = QString::fromUtf8("  -- Сдвинуть счётчик, если окно ещё открыто\n");
    const QString chinese = QString::fromUtf8("  -- 如果窗口仍然打开，就把计数器向前移动一步\n");
    const QString block = QStringLiteral("local function step(n)\n%1  if n > 10 then\n"
                                         "    return string.format(\"%d\", n)\n  end\n  return n + 1\nend\n");
    QTextCodec *codec = QTextCodec::codecForName(utf8 ? "UTF-8" : sets[int(kind)]);
    QString comment = kind == Legacy::Windows1251 ? russian
                      : kind == Legacy::Gbk       ? chinese
                                                  : QStringLiteral("  -- advance the counter\n");
    const QByteArray chunk = codec->fromUnicode(block.arg(comment));
    const QByteArray literal = codec->fromUnicode(QString::fromUtf8("toast(\"„Größe“ – déjà vu … 5 €\")\n"));
    QByteArray bytes;
    bytes.reserve(26 << 20);
    for (int i = 0; bytes.size() < (25 << 20); ++i) {
        bytes += chunk;
        if (kind == Legacy::SparseWindows1252 && i % 700 == 699)
            bytes += literal;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The open road of the studio: the one read, the detection and the question's
// line (what the GUI thread does before the question), the document's load of the
// bytes and the text set. gap_ms is the longest time of the part before the load.
void BM_OpenLegacy25MB(benchmark::State &state, Legacy kind, bool utf8)
{
    QTemporaryDir dir;
    const QString path = makeLegacyFile(dir, kind, utf8);
    QWidget tabs;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    double gap = 0;
    for (auto _ : state) {
        QByteArray bytes;
        if (path.isEmpty() || !readFileBytes(path, bytes).isEmpty()) {
            state.SkipWithError("the file was not read");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const CharsetDetection detected = detectReading(bytes);
        if (detected.offersConversion())
            benchmark::DoNotOptimize(Utf8Conversion::sampleLine(bytes, detected.charset));
        gap = std::max(gap, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                .count());
        if (utf8 != detected.isUtf8()) {
            state.SkipWithError(qPrintable(QStringLiteral("read as ") + detected.charset));
            return;
        }
        ManageDocument doc(&tabs, path, nullptr, nullptr);
        QString text;
        if (!doc.load(codec, text, nullptr, &bytes, QDateTime::currentDateTime(), &detected).isEmpty()) {
            state.SkipWithError("the file was refused");
            return;
        }
        bytes = QByteArray();
        ManageDocument::setWholeText(doc.editor(), std::move(text));
        benchmark::DoNotOptimize(doc.editor()->length());
    }
    if (!utf8)
        state.counters["gap_ms"] = gap;
}
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, utf8_1251, Legacy::Windows1251, true)
    ->Name("OpenLegacy25MB/base/windows-1251")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, cp1251, Legacy::Windows1251, false)
    ->Name("OpenLegacy25MB/ours/windows-1251")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, utf8_gbk, Legacy::Gbk, true)
    ->Name("OpenLegacy25MB/base/gbk")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, gbk, Legacy::Gbk, false)
    ->Name("OpenLegacy25MB/ours/gbk")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, utf8_1252, Legacy::SparseWindows1252, true)
    ->Name("OpenLegacy25MB/base/sparse-windows-1252")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenLegacy25MB, sparse1252, Legacy::SparseWindows1252, false)
    ->Name("OpenLegacy25MB/ours/sparse-windows-1252")->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten MB of Lua with the word only at its end; the cursor back at the start each time.
// Ours is the find dialog's search with its default options (no case, no whole
// word, wrap), selection included; the baseline a plain search of the same bytes.
const char *const kFindWord = "needleword";

QByteArray findText()
{
    const QByteArray block = "local function step(n)\n  -- advance the counter\n  if n > 10 then\n"
                             "    return string.format(\"%d\", n)\n  end\n  return n + 1\nend\n";
    QByteArray text;
    text.reserve(10 << 20);
    while (text.size() < (10 << 20))
        text += block;
    return text + "print(" + kFindWord + ")\n";
}

void BM_FindPlain(benchmark::State &state)
{
    const QByteArray text = findText();
    for (auto _ : state)
        benchmark::DoNotOptimize(text.indexOf(kFindWord));
}
BENCHMARK(BM_FindPlain)->Name("FindWord10MB/base")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindInDocument(benchmark::State &state)
{
    TextDocument editor;
    editor.setUtf8(true);
    editor.setText(QString::fromUtf8(findText()));
    for (auto _ : state) {
        editor.setCursorPosition(0, 0);
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        if (!TextFinder::findFirst(&editor, QString::fromLatin1(kFindWord), false, false, true, true, line,
                                   index)) {
            state.SkipWithError("not found");
            return;
        }
    }
}
BENCHMARK(BM_FindInDocument)->Name("FindWord10MB/ours")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LogLines(benchmark::State &state)
{
    for (auto _ : state) {
        ManageDebugInfo log(new TextDocument);
        for (int64_t i = 0; i < state.range(0); ++i)
            log.inputString(QStringLiteral("device log line number %1").arg(i));
        benchmark::DoNotOptimize(log.editor()->lines());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LogLines)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
