// The registered schema: every file in the generated pool, the registration
// routines, and the whole schema compared with a reviewed text listing.
#include "proto/protoregistration.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/strutil.h>

#include <QFile>
#include <QStringList>
#include <QtTest>

#include <string>
#include <vector>

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

namespace
{

// The order in which the files reach the pool at start-up.
const char *const kSchemaFiles[] = {
    "Base/KivPBBase.proto",
    "Base/KivBaseAPI.proto",
    "Pendra/KivBBSBase.proto",
    "Kiv/KivComment.proto",
    "Kiv/KivGameBase.proto",
    "Kiv/KivGameAssistant.proto",
    "KivScriptAssist/KivScriptIDE.proto",
};

// Scalars come back as their schema keyword, such as int32. A message or enum is shortened only
// when its full name is exactly KivProto plus its own name, so a type nested in a message, say
// KivProto.Outer.Inner, fails the comparison with KivProto.Inner and keeps its full name.
std::string typeName(const FieldDescriptor *f)
{
    // Pointers avoid copying the names. The strings belong to the descriptors, which outlive this
    // call.
    const std::string *full = nullptr;
    const std::string *shortName = nullptr;
    if (f->type() == FieldDescriptor::TYPE_MESSAGE || f->type() == FieldDescriptor::TYPE_GROUP) {
        full = &f->message_type()->full_name();
        shortName = &f->message_type()->name();
    } else if (f->type() == FieldDescriptor::TYPE_ENUM) {
        full = &f->enum_type()->full_name();
        shortName = &f->enum_type()->name();
    } else {
        return f->type_name();
    }
    // Everything lives in KivProto; anything else shows its full name.
    return *full == "KivProto." + *shortName ? *shortName : *full;
}

std::string labelName(const FieldDescriptor *f)
{
    switch (f->label()) {
    case FieldDescriptor::LABEL_REQUIRED:
        return "required";
    case FieldDescriptor::LABEL_REPEATED:
        return "repeated";
    case FieldDescriptor::LABEL_OPTIONAL:
        break;
    }
    return "optional";
}

// dumpMessage calls this only for fields with a default written in the schema. Message fields
// cannot have one, so the question mark is not reached from there.
std::string defaultText(const FieldDescriptor *f)
{
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        return std::to_string(f->default_value_int32());
    case FieldDescriptor::CPPTYPE_INT64:
        return std::to_string(f->default_value_int64());
    case FieldDescriptor::CPPTYPE_UINT32:
        return std::to_string(f->default_value_uint32());
    case FieldDescriptor::CPPTYPE_UINT64:
        return std::to_string(f->default_value_uint64());
    case FieldDescriptor::CPPTYPE_DOUBLE:
        // SimpleDtoa gives short text that reads back as the same number. std::to_string would
        // print six fixed decimals and turn 0.0000001 into 0.000000, hiding a changed default.
        return google::protobuf::SimpleDtoa(f->default_value_double());
    case FieldDescriptor::CPPTYPE_FLOAT:
        return google::protobuf::SimpleFtoa(f->default_value_float());
    case FieldDescriptor::CPPTYPE_BOOL:
        return f->default_value_bool() ? "true" : "false";
    case FieldDescriptor::CPPTYPE_ENUM:
        return f->default_value_enum()->name();
    case FieldDescriptor::CPPTYPE_STRING:
        // Escaping turns quotes, line breaks and unprintable bytes into visible sequences, so one
        // default stays on one line of a listing that is compared line by line.
        return "\"" + google::protobuf::CEscape(f->default_value_string()) + "\"";
    case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
    return "?";
}

// Options are printed only when set, so any unexpected one shows as a difference.
void dumpOptions(const google::protobuf::Message &options, const std::string &indent,
                 std::vector<std::string> &out)
{
    // ListFields returns only the fields that are present, ordered by field number, which keeps
    // the output stable from run to run.
    std::vector<const FieldDescriptor *> set;
    options.GetReflection()->ListFields(options, &set);
    for (const FieldDescriptor *o : set) {
        std::string value;
        // GetString may be used only on a singular string field, hence both conditions. Other
        // kinds of option show up as set, without their value, so changing such a value leaves the
        // line as it is.
        if (o->cpp_type() == FieldDescriptor::CPPTYPE_STRING && !o->is_repeated())
            value = "\"" + google::protobuf::CEscape(options.GetReflection()->GetString(options, o)) + "\"";
        else
            value = "(set)";
        out.push_back(indent + "option " + o->name() + " " + value);
    }
}

// Values follow their declaration order, not their numbers, so moving an enumerator changes the
// listing even when its number stays the same.
void dumpEnum(const EnumDescriptor *e, const std::string &indent, std::vector<std::string> &out)
{
    out.push_back(indent + "enum " + e->name());
    dumpOptions(e->options(), indent + "  ", out);
    for (int i = 0; i < e->value_count(); ++i) {
        out.push_back(indent + "  " + e->value(i)->name() + " = " + std::to_string(e->value(i)->number()));
        dumpOptions(e->value(i)->options(), indent + "    ", out);
    }
}

// Appends one message and, by recursion, the messages nested in it, each level two spaces deeper.
// The order of the sections below is part of the format, because the reviewed listing is compared
// by position.
void dumpMessage(const Descriptor *m, const std::string &indent, std::vector<std::string> &out)
{
    out.push_back(indent + "message " + m->name());
    dumpOptions(m->options(), indent + "  ", out);
    for (int i = 0; i < m->field_count(); ++i) {
        const FieldDescriptor *f = m->field(i);
        // A required string field 3 called version with the default 0.0 gives: 3 required string
        // version [default = "0.0"].
        std::string line = indent + "  " + std::to_string(f->number()) + " " + labelName(f) + " " +
                           typeName(f) + " " + f->name();
        // True only for a default written in the schema. An implicit zero or empty string is not
        // printed, so adding an explicit default of 0 also changes the listing.
        if (f->has_default_value())
            line += " [default = " + defaultText(f) + "]";
        out.push_back(line);
        dumpOptions(f->options(), indent + "    ", out);
    }
    for (int i = 0; i < m->nested_type_count(); ++i)
        dumpMessage(m->nested_type(i), indent + "  ", out);
    for (int i = 0; i < m->enum_type_count(); ++i)
        dumpEnum(m->enum_type(i), indent + "  ", out);
    for (int i = 0; i < m->extension_range_count(); ++i)
        out.push_back(indent + "  extensions " + std::to_string(m->extension_range(i)->start));
    for (int i = 0; i < m->oneof_decl_count(); ++i)
        out.push_back(indent + "  oneof " + m->oneof_decl(i)->name());
}

// Builds the listing that two tests below compare. Files come in the order of kSchemaFiles, so
// reordering that array reorders the output.
std::vector<std::string> dumpSchema()
{
    std::vector<std::string> out;
    for (const char *name : kSchemaFiles) {
        const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(name);
        // A file the pool does not know becomes a line of its own instead of a null dereference,
        // and the remaining files are still listed.
        if (file == nullptr) {
            out.push_back(std::string("missing ") + name);
            continue;
        }
        out.push_back("file " + file->name());
        out.push_back(std::string("  syntax ") + FileDescriptor::SyntaxName(file->syntax()));
        out.push_back("  package " + file->package());
        for (int i = 0; i < file->dependency_count(); ++i)
            out.push_back("  import " + file->dependency(i)->name());
        dumpOptions(file->options(), "  ", out);
        for (int i = 0; i < file->message_type_count(); ++i)
            dumpMessage(file->message_type(i), "  ", out);
        for (int i = 0; i < file->enum_type_count(); ++i)
            dumpEnum(file->enum_type(i), "  ", out);
        for (int i = 0; i < file->service_count(); ++i)
            out.push_back("  service " + file->service(i)->name());
        for (int i = 0; i < file->extension_count(); ++i)
            out.push_back("  extend " + file->extension(i)->name());
    }
    return out;
}

} // namespace

// The tests keep no members. What they share is the process-wide generated pool, which
// initTestCase has filled before the first of them runs.
class TestProtoDescriptors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerProtocolSchema(); }

    void allFilesInGeneratedPool()
    {
        for (const char *name : kSchemaFiles) {
            const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(name);
            // This must come before the package check, which dereferences the pointer. The file
            // name is the failure message, since the loop index would not show up otherwise.
            QVERIFY2(file != nullptr, name);
            QCOMPARE(QString::fromStdString(file->package()), QStringLiteral("KivProto"));
        }
    }

    void registrationRoutinesAreIdempotent()
    {
        // The order differs from kSchemaFiles: KivScriptIDE comes third here and last there. A
        // routine therefore has to cope with being called again and out of the start-up order.
        void (*const routines[])() = {
            protobuf_AddDesc_Base_2fKivPBBase_2eproto,
            protobuf_AddDesc_Base_2fKivBaseAPI_2eproto,
            protobuf_AddDesc_KivScriptAssist_2fKivScriptIDE_2eproto,
            protobuf_AddDesc_Pendra_2fKivBBSBase_2eproto,
            protobuf_AddDesc_Kiv_2fKivComment_2eproto,
            protobuf_AddDesc_Kiv_2fKivGameBase_2eproto,
            protobuf_AddDesc_Kiv_2fKivGameAssistant_2eproto,
        };
        // Taken after initTestCase has registered the schema, so any later change comes from the
        // repeated calls.
        const std::vector<std::string> before = dumpSchema();
        for (auto routine : routines) {
            routine();
            routine();
        }
        registerProtocolSchema();
        QVERIFY(dumpSchema() == before);
    }

    void importsInDeclaredOrder()
    {
        const FileDescriptor *assistant =
            DescriptorPool::generated_pool()->FindFileByName("Kiv/KivGameAssistant.proto");
        QVERIFY(assistant != nullptr);
        QStringList imports;
        for (int i = 0; i < assistant->dependency_count(); ++i)
            imports << QString::fromStdString(assistant->dependency(i)->name());
        // QStringList compares element by element, so the same four imports in another order would
        // fail.
        QCOMPARE(imports, QStringList({"Base/KivPBBase.proto", "Pendra/KivBBSBase.proto",
                                       "Kiv/KivGameBase.proto", "Kiv/KivComment.proto"}));
    }

    // Counts top-level messages and enums and the fields of those messages. Nested types are not
    // included. A deliberate schema change has to update these totals as well as the listing.
    void schemaCounts()
    {
        int messages = 0, enums = 0, fields = 0;
        for (const char *name : kSchemaFiles) {
            const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(name);
            QVERIFY(file != nullptr);
            messages += file->message_type_count();
            enums += file->enum_type_count();
            for (int i = 0; i < file->message_type_count(); ++i)
                fields += file->message_type(i)->field_count();
        }
        QCOMPARE(messages, 112);
        QCOMPARE(enums, 42);
        QCOMPARE(fields, 575);
    }

    // The listing was written from the schema's tables and reviewed against
    // them; this guards every name, number, label, type and default.
    void descriptorDumpMatchesReviewedListing()
    {
        // The macro must expand to a string literal holding the path, because QStringLiteral does
        // not accept a variable.
        QFile file(QStringLiteral(LUMORA_DESCRIPTOR_DUMP));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        // Skipping empty parts drops the piece after the final newline, which would otherwise
        // count as an extra line. dumpSchema produces no empty lines, so nothing is lost from the
        // comparison.
        const QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);

        QStringList actual;
        for (const std::string &line : dumpSchema())
            actual << QString::fromStdString(line);

        // When the variable is set, the actual listing is written before the comparison, because
        // QFAIL leaves the function at the first difference. Failing to open that file does not
        // affect the result.
        const QString actualPath = qEnvironmentVariable("LUMORA_DUMP_ACTUAL");
        if (!actualPath.isEmpty()) {
            QFile out(actualPath);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                out.write((actual.join('\n') + '\n').toUtf8());
        }

        // Only the shared length is indexed. If one list is merely longer, the loop finds no
        // difference and the size check at the end reports it.
        const int common = qMin(expected.size(), actual.size());
        for (int i = 0; i < common; ++i) {
            if (expected.at(i) != actual.at(i)) {
                // The first arg call fills the line number. The second fills both texts in one
                // pass, so a percent sign followed by a digit in the expected line is not taken
                // for a placeholder.
                QFAIL(qPrintable(QStringLiteral("line %1\n  expected: %2\n  actual:   %3")
                                     .arg(i + 1)
                                     .arg(expected.at(i), actual.at(i))));
            }
        }
        QCOMPARE(actual.size(), expected.size());
    }
};

QTEST_GUILESS_MAIN(TestProtoDescriptors)
#include "test_proto_descriptors.moc"
