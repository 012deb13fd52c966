// Opening a large Lua file into a document, and the log console taking many lines.
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/commonfunctions.h"
#include "app/managedebuginfo.h"
#include "editor/managedocument.h"
#include "editor/mylexerlua.h"
#include "editor/textdocument.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <benchmark/benchmark.h>

namespace {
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

// Read, detect, set the text and lex the whole of it.
void BM_OpenLuaFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeLuaFile(dir, state.range(0));
    MyLexerLua lexer;
    QWidget tabs;
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    for (auto _ : state) {
        detectTextCodec(path);
        QString text;
        readFileText(path, text, codec);
        ManageDocument doc(&tabs, path, &lexer, nullptr);
        doc.editor()->setText(text);
        doc.editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        benchmark::DoNotOptimize(doc.editor()->length());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenLuaFile)->Arg(1 << 20)->Arg(5 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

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
