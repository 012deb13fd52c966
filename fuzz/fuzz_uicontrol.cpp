// A UI control from the panel put into any document at any caret, as the
// studio inserts it: a document that passes the JSON check still passes after
// the insertion, or the insertion is refused and the document is as it was.
// The placement's edits stay inside the text, in descending order.
#include "base/luajsontools.h"
#include "editor/editorindex.h"
#include "editor/textdocument.h"
#include "editor/uicontrolsnippets.h"

#include <QApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Fixture {
    int argc = 1;
    char name[16] = "fuzz_uicontrol";
    char *argv[2] = {name, nullptr};
    // Kept for the whole process, like the editor: one document takes every input.
    QApplication *app = nullptr;
    TextDocument *editor = nullptr;
    // The panel's entries: name and template.
    QList<QPair<QString, QString>> controls;

    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        editor = new TextDocument;
        editor->setUtf8(true);
        QFile file(QStringLiteral(":/UICommands.xml"));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        QXmlStreamReader xml(&file);
        QString name;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("name"))
                name = xml.readElementText().trimmed();
            else if (xml.name() == QLatin1String("detail"))
                controls.append(qMakePair(name, xml.readElementText().trimmed()));
        }
        if (controls.isEmpty())
            std::abort();
    }
};

} // namespace

// Input: a byte choosing the control, two bytes for the caret (little-endian,
// taken modulo the text's size plus one), then the document as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    if (size < 3)
        return 0;
    const auto &control = fixture.controls.at(data[0] % fixture.controls.size());
    fixture.editor->setText(QString::fromUtf8(reinterpret_cast<const char *>(data + 3), int(size - 3)));
    // What the editor holds is the document.
    const QString text = fixture.editor->text();
    const int caret = (data[1] | data[2] << 8) % (text.size() + 1);

    const QList<TextEdit> edits = placeUiControl(text, caret, control.second);
    for (int i = 0; i < edits.size(); ++i) {
        const TextEdit &edit = edits.at(i);
        if (edit.position < 0 || edit.removed < 0 || edit.position + edit.removed > text.size() ||
            (i > 0 && edit.position >= edits.at(i - 1).position))
            std::abort();
    }

    int line = 0;
    int index = 0;
    textLineIndex(text, caret, &line, &index);
    fixture.editor->setCursorPosition(line, index);
    const bool checked = checkJsonSyntax(QStringLiteral("ui.json"), text).isEmpty();
    const bool inserted = insertUiControl(fixture.editor, control.first, control.second);
    const QString after = fixture.editor->text();
    if (inserted == (after == text))
        std::abort();
    if (checked && inserted && !checkJsonSyntax(QStringLiteral("ui.json"), after).isEmpty())
        std::abort();
    return 0;
}
