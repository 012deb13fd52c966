// The manifest read/write round trip on any bytes: a checked read either refuses
// the file, naming it, and leaves it as it was, or gives a map that is written
// and reads back equal, so an export never changes what the user's keys hold;
// recording the digest in it changes that key alone.
#include "project/manageproject.h"

#include "memoryfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{

struct Fixture {
    // In memory where the machine has it: every input is written, and written back, with a disk sync.
    QTemporaryDir dir{memoryFolderTemplate(QStringLiteral("fuzz_manifest"))};
    ManageProject project;
    QString manifest;

    Fixture()
    {
        for (const char *part : {"src", "ui", "res"})
            QDir().mkpath(dir.path() + "/Demo/rvn/" + part);
        QFile(dir.path() + "/Demo/Demo.rvnproj").open(QIODevice::WriteOnly);
        project.setProjectFile(dir.path() + "/Demo/Demo.rvnproj");
        manifest = dir.path() + "/Demo/rvn/manifest.json";
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the JSON text plainly names no key twice in any object: it reads,
// also when repeated keys are refused. (A text this reader does not take, such
// as an escape the toolkit's reader lets through, is not judged.)
bool namesNoKeyTwice(const QByteArray &bytes)
{
    const QByteArray text = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    const auto parses = [&text](bool rejectRepeats) {
        Json::CharReaderBuilder builder;
        builder["rejectDupKeys"] = rejectRepeats;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        return reader->parse(text.constData(), text.constData() + text.size(), &root, nullptr);
    };
    return parses(false) && parses(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    {
        QFile file(fixture.manifest);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    QVariantMap map;
    const QString error = fixture.project.readManifestChecked(map);
    if (!error.isEmpty()) {
        if (!error.contains(fixture.manifest) || readAll(fixture.manifest) != bytes)
            std::abort();
        return 0;
    }
    // Recording a digest changes that key alone, in whatever layout the file has.
    const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const QString recordError = fixture.project.recordBinSha1(digest);
    if (!recordError.isEmpty()) {
        // Refused only where an added member could change which of a key's two
        // values is read, naming the file, which is as it was.
        if (namesNoKeyTwice(bytes) || !recordError.contains(fixture.manifest) ||
            readAll(fixture.manifest) != bytes)
            std::abort();
        return 0;
    }
    QVariantMap recorded;
    if (!fixture.project.readManifestChecked(recorded).isEmpty())
        std::abort();
    QVariantMap expected = map;
    expected.insert(QStringLiteral("bin_sha1"), digest);
    if (recorded != expected)
        std::abort();
    if (!fixture.project.writeManifest(map))
        std::abort();
    QVariantMap again;
    if (!fixture.project.readManifestChecked(again).isEmpty() || again != map)
        std::abort();
    return 0;
}
