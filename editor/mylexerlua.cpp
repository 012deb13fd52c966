/*
 * Gives the Lua highlighter its word lists and manages the snippets. The map read from the
 * resource goes to setCustomKeywords, which stores it for expandKeyword and puts the names into
 * the completion list attached to the lexer. If the list is attached later, addSnippetNamesToApis
 * has to be called again.
 */
#include "editor/mylexerlua.h"

#include <QDomDocument>
#include <QFile>
#include <QVariant>
#include <Qsci/qsciapis.h>

namespace
{
// Words are separated by blanks. Adjacent literals are joined with nothing between them, so each
// piece but the last must end in a blank or two words merge.
const char kKeywords[] = "and break do else elseif end false for function if in local nil not or repeat "
                         "return then true until while";
const char kBasicFunctions[] =
    "_G _VERSION _ALERT _ERRORMESSAGE _INPUT _PROMPT _OUTPUT _STDERR _STDIN _STDOUT call dostring foreach "
    "foreachi getn globals newtype require sort tinsert tremove assert collectgarbage dofile error load "
    "loadfile "
    "print rawequal rawlen select tonumber tostring type G getfenv getmetatable ipairs loadlib next pairs "
    "pcall "
    "rawegal rawget rawset setfenv setmetatable xpcall string table math coroutine io os debug";
const char kStringTableMath[] =
    "abs acos asin atan atan2 ceil cos deg exp floor format frexp gsub ldexp log log10 max min mod rad "
    "random "
    "randomseed sin sqrt strbyte strchar strfind strlen strlower strrep strsub strupper tan string.byte "
    "string.char string.dump string.find string.len string.lower string.rep string.sub string.upper "
    "string.format string.gfind string.gsub table.concat table.foreach table.foreachi table.getn table.sort "
    "table.insert table.remove table.setn math.abs math.acos math.asin math.atan math.atan2 math.ceil "
    "math.cos "
    "math.deg math.exp math.floor math.frexp math.ldexp math.log math.log10 math.max math.min math.mod "
    "math.pi "
    "math.rad math.random math.randomseed math.sin math.sqrt math.tan";
const char kSystem[] =
    "openfile closefile readfrom writeto appendto remove rename flush seek tmpfile tmpname read write clock "
    "date "
    "difftime execute exit getenv setlocale time coroutine.create coroutine.resume coroutine.status "
    "coroutine.wrap coroutine.yield io.close io.flush io.input io.lines io.open io.output io.read io.tmpfile "
    "io.type io.write io.stdin io.stdout io.stderr os.clock os.date os.difftime os.execute os.exit os.getenv "
    "os.remove os.rename os.setlocale os.time os.tmpname";
// Separate from the XML map: a snippet added there expands and completes, but belongs to keyword
// set 5 only if it is named here too.
const char kSnippetNames[] = "ifi ife whilet fori forip forpa repeatun";
} // namespace

CustomKeywordMap parseCustomKeywords(const QByteArray &xml)
{
    CustomKeywordMap map;
    QDomDocument doc;
    if (!doc.setContent(xml))
        return map;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("customKeywords"))
        return map;
    for (QDomElement item = root.firstChildElement(QStringLiteral("customKeyword")); !item.isNull();
         item = item.nextSiblingElement()) {
        const QDomElement name = item.firstChildElement(QStringLiteral("name"));
        const QDomElement detail = item.firstChildElement(QStringLiteral("detail"));
        // An entry lacking either part is skipped without giving up the rest.
        if (name.isNull() || detail.isNull())
            continue;
        // A repeated name replaces the earlier template. Trimming strips the ends only; line
        // breaks and indentation inside a template stay.
        map[name.text().trimmed().toUtf8().toStdString()] = detail.text().trimmed().toUtf8().toStdString();
    }
    return map;
}

CustomKeywordMap loadCustomKeywords()
{
    QFile file(QStringLiteral(":/luaCustomKeywords.xml"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return CustomKeywordMap();
    return parseCustomKeywords(file.readAll());
}

MyLexerLua::MyLexerLua(QObject *parent) : QsciLexerLua(parent) {}

// The arrays are static, so the returned pointers stay valid; a null pointer means the set has no
// words.
const char *MyLexerLua::keywords(int set) const
{
    switch (set) {
    case 1:
        return kKeywords;
    case 2:
        return kBasicFunctions;
    case 3:
        return kStringTableMath;
    case 4:
        return kSystem;
    case 5:
        return kSnippetNames;
    default:
        return nullptr;
    }
}

// The map is stored first because addSnippetNamesToApis reads it. On a list already marked, a new
// map changes the expansions but not the completion names.
void MyLexerLua::setCustomKeywords(const CustomKeywordMap &map)
{
    m_custom = map;
    addSnippetNamesToApis();
}

const CustomKeywordMap &MyLexerLua::customKeywords() const
{
    return m_custom;
}

// An unknown word comes back unchanged, so the result alone does not tell whether a template was
// found.
std::string MyLexerLua::expandKeyword(std::string word) const
{
    const auto it = m_custom.find(word);
    if (it == m_custom.end())
        return word;
    return it->second;
}

namespace
{
// The mark sits on the list and not on the lexer, so lexers sharing one list do not add the names
// twice.
const char kSnippetNamesAdded[] = "lumoraSnippetNames";
} // namespace

void MyLexerLua::addSnippetNames(QsciAPIs *apis, const CustomKeywordMap &map)
{
    for (const auto &entry : map)
        apis->add(QString::fromStdString(entry.first));
    apis->setProperty(kSnippetNamesAdded, true);
}

void MyLexerLua::addSnippetNamesToApis()
{
    // Null when no list is attached or it is of another type.
    auto *apis = qobject_cast<QsciAPIs *>(this->apis());
    // A list that has the names already may still be preparing on its own
    // thread: it must not be changed then.
    if (!apis || m_custom.empty() || apis->property(kSnippetNamesAdded).toBool())
        return;
    addSnippetNames(apis, m_custom);
    // Names count for completion only once prepared, so this follows the adding.
    apis->prepare();
}
