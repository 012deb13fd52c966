// The recovery copies every start reads, on any bytes: a file in the store's folder
// is either a copy or named as unreadable with a reason, never both, and reading it
// from the folder says what reading its bytes says. The text of a copy read, kept
// again, comes back the same.
#include "base/recoverystore.h"

#include "memoryfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Fixture {
    // In memory where the machine has it: a file is written for every input.
    QTemporaryDir dir{memoryFolderTemplate(QStringLiteral("fuzz_recoverycopy"))};
    QString folder = dir.filePath(QStringLiteral("recovery"));
    QString file = dir.filePath(QStringLiteral("a b \xe6\x96\x87.lua"));
    Fixture()
    {
        // A copy that cannot go to the folder goes to no other place of the machine.
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        QDir().mkpath(folder);
    }
};

void clear(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const RecoveryStore store(fixture.folder);
    clear(fixture.folder);

    RecoveryStore::Copy parsed;
    QString reason;
    const bool good = RecoveryStore::parse(bytes, parsed, &reason);
    if (!good && reason.isEmpty())
        std::abort();
    if (good && parsed.filePath.isEmpty())
        std::abort();

    const QString path = fixture.folder + QStringLiteral("/input.recovered.txt");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    QList<RecoveryStore::Unreadable> unreadable;
    const QList<RecoveryStore::Copy> copies = store.copies(&unreadable);
    if (copies.size() + unreadable.size() != 1 || copies.size() != (good ? 1 : 0))
        std::abort();
    if (good) {
        const RecoveryStore::Copy &read = copies.first();
        if (read.copyPath != path || read.filePath != parsed.filePath || read.text != parsed.text ||
            read.fileTime != parsed.fileTime)
            std::abort();
    } else if (unreadable.first().copyPath != path || unreadable.first().reason.isEmpty() ||
               QFile(path).size() != bytes.size()) {
        std::abort();
    }
    if (!good)
        return 0;

    // What the store writes, it reads back.
    clear(fixture.folder);
    QString error;
    const QString again = store.keep(fixture.file, parsed.text, parsed.fileTime, &error);
    if (again.isEmpty() || !again.startsWith(fixture.folder + QLatin1Char('/')))
        std::abort();
    const QList<RecoveryStore::Copy> back = store.copies(&unreadable);
    if (back.size() != 1 || back.first().text != parsed.text || back.first().filePath != fixture.file)
        std::abort();
    return 0;
}
