#include "base/luajsontools.h"

#include "base/commonfunctions.h"
#include "base/platform/platformpaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

#include <lua.hpp>

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <vector>

const char *const luaConfigScriptName = "configCatchColor.lua";

namespace
{

QTextCodec *utf8()
{
    return QTextCodec::codecForName("UTF-8");
}

QString luaMessage(lua_State *state)
{
    size_t length = 0;
    const char *message = lua_tolstring(state, -1, &length);
    if (!message)
        return QStringLiteral("(error object is not a string)");
    return QString::fromUtf8(message, int(length));
}

int clampToInt(lua_Integer value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// Calls the global function name with line; on success stores its result in
// result. The stack is left as it was either way.
bool callIndentFunction(lua_State *state, const char *name, const QByteArray &line, int &result)
{
    // A raw read cannot raise an error outside protected mode.
    lua_pushstring(state, name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    lua_pushlstring(state, line.constData(), size_t(line.size()));
    if (lua_pcall(state, 1, 1, 0) != 0) {
        qDebug().noquote() << luaMessage(state);
        lua_pop(state, 1);
        return false;
    }
    result = clampToInt(lua_tointeger(state, -1));
    lua_pop(state, 1);
    return true;
}

// ---- Lua ----

// The number of '=' in a long bracket "[==[" (or "]==]" when bracket is ']')
// starting at i, or -1 when none starts there.
int longBracketLevel(const QString &text, int i, QChar bracket)
{
    if (i >= text.size() || text.at(i) != bracket)
        return -1;
    int j = i + 1;
    while (j < text.size() && text.at(j) == QLatin1Char('='))
        ++j;
    return j < text.size() && text.at(j) == bracket ? j - i - 1 : -1;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Whether Lua's loader skips the first line of text ("#!/usr/bin/lua").
bool skipsFirstLine(const QString &text)
{
    return text.startsWith(QLatin1Char('#'));
}

// For each '\n'-separated line of Lua text, whether it begins inside a string
// or comment (a long bracket, or a quoted string continued by a backslash):
// there its leading blanks belong to the value. Scanned as the Lua lexer
// scans, a lone CR ending a line too.
std::vector<bool> linesBeginningInText(const QString &text)
{
    std::vector<bool> inside{false};
    const int n = text.size();
    int i = 0;
    // The first line of a file is skipped when it starts with '#'.
    if (skipsFirstLine(text))
        while (i < n && !isLineBreak(text.at(i)))
            ++i;
    // Steps over one character, noting where a line begins.
    auto step = [&](bool inText) {
        if (text.at(i) == QLatin1Char('\n'))
            inside.push_back(inText);
        ++i;
    };
    // Steps over a line break, CRLF and LFCR as one as the lexer takes them.
    auto stepLineBreak = [&](bool inText) {
        const QChar first = text.at(i);
        step(inText);
        if (i < n && isLineBreak(text.at(i)) && text.at(i) != first)
            step(inText);
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            i += 2;
            if (longBracketLevel(text, i, QLatin1Char('[')) < 0) {
                while (i < n && !isLineBreak(text.at(i)))
                    ++i;
                continue;
            }
        }
        const int level = longBracketLevel(text, i, QLatin1Char('['));
        if (level >= 0) {
            i += level + 2;
            while (i < n && longBracketLevel(text, i, QLatin1Char(']')) != level)
                step(true);
            i = qMin(n, i + level + 2);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < n && text.at(i) != c && !isLineBreak(text.at(i))) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    ++i;
                    if (isLineBreak(text.at(i))) {
                        stepLineBreak(true);
                        continue;
                    }
                }
                ++i;
            }
            if (i < n && text.at(i) == c)
                ++i;
        } else {
            step(false);
        }
    }
    return inside;
}

// ---- JSON ----

const char *const extraRootMessage = "The document root must not follow by other values.";

enum class TokenType { EndOfStream, Comment, Other };

// Steps over one token the way the JSON reader tokenises, so that the location
// reported after the root value matches the reader's own positions.
class JsonTokenizer
{
public:
    JsonTokenizer(const char *begin, const char *end) : current_(begin), end_(end) {}

    const char *position() const { return current_; }
    const char *tokenStart() const { return start_; }

    TokenType next(char &first)
    {
        while (current_ != end_ &&
               (*current_ == ' ' || *current_ == '\t' || *current_ == '\r' || *current_ == '\n'))
            ++current_;
        start_ = current_;
        // Only the end ends the text: the reader stops at a NUL byte, and what
        // follows one must not pass unseen.
        if (current_ == end_) {
            first = 0;
            return TokenType::EndOfStream;
        }
        const char c = getNextChar();
        first = c;
        switch (c) {
        case '"':
            readString();
            return TokenType::Other;
        case '/':
            return readComment() ? TokenType::Comment : TokenType::Other;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '-':
            readNumber();
            return TokenType::Other;
        case 't':
            match("rue", 3);
            return TokenType::Other;
        case 'f':
            match("alse", 4);
            return TokenType::Other;
        case 'n':
            match("ull", 3);
            return TokenType::Other;
        default:
            return TokenType::Other;
        }
    }

    TokenType nextSkippingComments(char &first)
    {
        TokenType type;
        do
            type = next(first);
        while (type == TokenType::Comment);
        return type;
    }

private:
    char getNextChar() { return current_ == end_ ? 0 : *current_++; }

    void match(const char *pattern, int length)
    {
        if (end_ - current_ < length || std::memcmp(current_, pattern, size_t(length)) != 0)
            return;
        current_ += length;
    }

    void readString()
    {
        char c = 0;
        while (current_ != end_) {
            c = getNextChar();
            if (c == '\\')
                getNextChar();
            else if (c == '"')
                break;
        }
    }

    void readNumber()
    {
        const char *p = current_;
        char c = '0';
        while (c >= '0' && c <= '9')
            c = (current_ = p) < end_ ? *p++ : '\0';
        if (c == '.') {
            c = (current_ = p) < end_ ? *p++ : '\0';
            while (c >= '0' && c <= '9')
                c = (current_ = p) < end_ ? *p++ : '\0';
        }
        if (c == 'e' || c == 'E') {
            c = (current_ = p) < end_ ? *p++ : '\0';
            if (c == '+' || c == '-')
                c = (current_ = p) < end_ ? *p++ : '\0';
            while (c >= '0' && c <= '9')
                c = (current_ = p) < end_ ? *p++ : '\0';
        }
    }

    bool readComment()
    {
        const char *start = current_ - 1;
        const char c = getNextChar();
        if (c == '*') {
            while (current_ + 1 < end_) {
                const char d = getNextChar();
                if (d == '*' && *current_ == '/')
                    break;
            }
            // The reader also takes "/*" left open up to a final "/" as a
            // comment; written back it would no longer read, so it is not one.
            return getNextChar() == '/' && current_ - start >= 4 && current_[-2] == '*';
        }
        if (c == '/') {
            while (current_ != end_) {
                const char d = getNextChar();
                if (d == '\n')
                    break;
                if (d == '\r') {
                    if (current_ != end_ && *current_ == '\n')
                        getNextChar();
                    break;
                }
            }
            return true;
        }
        return false;
    }

    const char *current_;
    const char *end_;
    const char *start_ = nullptr;
};

// The reader lets any token after a comment pass for a separator, and a
// closing brace follow a separator after an empty key; written back, such
// text would read as other values or not at all. So the tokens of accepted
// text are walked once more against the plain grammar, one root value and
// comments between tokens. Returns the message for the first token out of
// place (at is behind it), nullptr when all is in place.
const char *misplacedToken(const char *begin, const char *end, const char *&at)
{
    enum class Expect { Value, ValueOrClose, KeyOrClose, Key, Colon, SeparatorOrClose, End };
    JsonTokenizer tokens(begin, end);
    std::vector<char> open;
    Expect expect = Expect::Value;
    for (;;) {
        char first = 0;
        const TokenType type = tokens.nextSkippingComments(first);
        at = tokens.position();
        const bool ended = type == TokenType::EndOfStream;
        const char closer = open.empty() ? 0 : open.back() == '{' ? '}' : ']';
        bool valueDone = false;
        switch (expect) {
        case Expect::End:
            return ended ? nullptr : extraRootMessage;
        case Expect::ValueOrClose:
            if (first == ']' && !ended) {
                open.pop_back();
                valueDone = true;
                break;
            }
            // fall through
        case Expect::Value:
            if (ended)
                return "Syntax error: value, object or array expected.";
            if (first == '{' || first == '[') {
                open.push_back(first);
                expect = first == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
            } else if (first == '"' || first == '-' || (first >= '0' && first <= '9') || first == 't' ||
                       first == 'f' || first == 'n') {
                valueDone = true;
            } else {
                return "Syntax error: value, object or array expected.";
            }
            break;
        case Expect::KeyOrClose:
            if (first == '}' && !ended) {
                open.pop_back();
                valueDone = true;
                break;
            }
            // fall through
        case Expect::Key:
            if (first != '"' || ended)
                return "Missing '}' or object member name";
            expect = Expect::Colon;
            break;
        case Expect::Colon:
            if (first != ':' || ended)
                return "Missing ':' after object member name";
            expect = Expect::Value;
            break;
        case Expect::SeparatorOrClose:
            if (!ended && first == ',') {
                expect = closer == '}' ? Expect::Key : Expect::Value;
            } else if (!ended && first == closer) {
                open.pop_back();
                valueDone = true;
            } else {
                return closer == '}' ? "Missing ',' or '}' in object declaration"
                                     : "Missing ',' or ']' in array declaration";
            }
            break;
        }
        if (valueDone)
            expect = open.empty() ? Expect::End : Expect::SeparatorOrClose;
    }
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif

std::string quoteString(const std::string &s);

// The second member of one object that has the name of an earlier one, in
// accepted text: the reader keeps only the last, so formatting would drop the
// first's text. Null when every name is once in its object.
const char *duplicateMember(const char *begin, const char *end, std::string &name)
{
    struct Open {
        bool object;
        bool keyNext;
        std::set<std::string> names;
    };
    std::vector<Open> open;
    JsonTokenizer tokens(begin, end);
    for (;;) {
        char first = 0;
        if (tokens.nextSkippingComments(first) == TokenType::EndOfStream)
            return nullptr;
        switch (first) {
        case '{':
        case '[':
            open.push_back({first == '{', first == '{', {}});
            break;
        case '}':
        case ']':
            if (!open.empty())
                open.pop_back();
            break;
        case ',':
            if (!open.empty() && open.back().object)
                open.back().keyNext = true;
            break;
        case '"':
            if (!open.empty() && open.back().object && open.back().keyNext) {
                open.back().keyNext = false;
                Json::Value key;
                Json::Reader reader;
                if (!reader.parse(tokens.tokenStart(), tokens.position(), key, false) || !key.isString())
                    break;
                name = key.asString();
                if (!open.back().names.insert(name).second)
                    return tokens.tokenStart();
            }
            break;
        default:
            break;
        }
    }
}

// Parses with the reader's default features and the one-root rule (and, when
// asked, every member name once in its object). Returns the reader's
// formatted messages (or an exception's text), empty on success.
QString parseJson(const QByteArray &bytes, Json::Value &root, bool namesOnce = false)
{
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    try {
        Json::Reader reader;
        bool ok = reader.parse(begin, end, root, true);
        if (ok) {
            const char *position = begin;
            if (const char *message = misplacedToken(begin, end, position)) {
                Json::Value at;
                at.setOffsetStart(position - begin);
                at.setOffsetLimit(position - begin);
                reader.pushError(at, message);
                ok = false;
            }
        }
        std::string name;
        const char *twice = ok && namesOnce ? duplicateMember(begin, end, name) : nullptr;
        if (twice) {
            Json::Value at;
            at.setOffsetStart(twice - begin);
            at.setOffsetLimit(twice - begin);
            reader.pushError(at, "The member name " + quoteString(name) +
                                     " is given twice in one object; the text is left as it is.");
            ok = false;
        }
        if (ok)
            return QString();
        const std::string messages = reader.getFormattedErrorMessages();
        return QString::fromUtf8(messages.data(), int(messages.size()));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown JSON parse failure");
    }
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The shortest digits that read back as the same double, laid out as "%.17g"
// would lay them out, with ".0" added to a whole number as the library does.
std::string formatDouble(double value)
{
    if (std::isnan(value))
        return "null";
    if (std::isinf(value))
        return value < 0 ? "-1e+9999" : "1e+9999";
    char sci[64];
    const auto r = std::to_chars(sci, sci + sizeof(sci), value, std::chars_format::scientific);
    const std::string s(sci, r.ptr);
    const std::size_t ePos = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (s[i] != '.')
            digits += s[i];
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string out;
    if (exponent < -4 || exponent >= 17) {
        out = s;
    } else {
        if (negative)
            out += '-';
        if (exponent < 0) {
            out += "0.";
            out.append(size_t(-exponent - 1), '0');
            out += digits;
        } else if (size_t(exponent) + 1 >= digits.size()) {
            out += digits;
            out.append(size_t(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, size_t(exponent) + 1);
            out += '.';
            out += digits.substr(size_t(exponent) + 1);
        }
    }
    if (out.find('.') == std::string::npos && out.find('e') == std::string::npos)
        out += ".0";
    return out;
}

// Quotes a string keeping UTF-8 text as it is; only control characters are
// escaped (and a lone surrogate, which has no UTF-8 form, as \uXXXX).
std::string quoteString(const char *begin, const char *end)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size_t(end - begin) + 2);
    out += '"';
    for (const char *p = begin; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == 0xED && end - p >= 3 && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) {
            const unsigned cp =
                (unsigned(c & 0x0F) << 12) | (unsigned(p[1] & 0x3F) << 6) | unsigned(p[2] & 0x3F);
            out += "\\u";
            out += hex[(cp >> 12) & 15];
            out += hex[(cp >> 8) & 15];
            out += hex[(cp >> 4) & 15];
            out += hex[cp & 15];
            p += 2;
        } else {
            out += char(c);
        }
    }
    out += '"';
    return out;
}

std::string quoteString(const std::string &s)
{
    return quoteString(s.data(), s.data() + s.size());
}

// The styled layout (three-space indent, short arrays on one line, comments
// written back) with text and numbers kept as they were read.
class StyledJsonWriter
{
public:
    // source: the text the values were read from, whose offsets they keep.
    StyledJsonWriter(const char *source, std::size_t size) : source_(source), sourceSize_(size) {}

    std::string write(const Json::Value &root)
    {
        document_.clear();
        addChildValues_ = false;
        indentString_.clear();
        writeCommentBeforeValue(root);
        writeValue(root);
        writeCommentAfterValueOnSameLine(root);
        document_ += '\n';
        return document_;
    }

private:
    void writeValue(const Json::Value &value)
    {
        switch (value.type()) {
        case Json::nullValue:
            pushValue("null");
            break;
        case Json::intValue:
            pushValue(std::to_string(value.asLargestInt()));
            break;
        case Json::uintValue:
            pushValue(std::to_string(value.asLargestUInt()));
            break;
        case Json::realValue: {
            // A whole number beyond 64 bits is read as a double, which keeps 17 digits.
            const std::string whole = integerText(value);
            pushValue(whole.empty() ? formatDouble(value.asDouble()) : whole);
            break;
        }
        case Json::stringValue: {
            const char *b = nullptr;
            const char *e = nullptr;
            if (value.getString(&b, &e))
                pushValue(quoteString(b, e));
            else
                pushValue("\"\"");
            break;
        }
        case Json::booleanValue:
            pushValue(value.asBool() ? "true" : "false");
            break;
        case Json::arrayValue:
            writeArrayValue(value);
            break;
        case Json::objectValue: {
            if (value.empty()) {
                pushValue("{}");
                break;
            }
            writeWithIndent("{");
            indent();
            for (auto it = value.begin(); it != value.end();) {
                const Json::Value &child = *it;
                writeCommentBeforeValue(child);
                writeWithIndent(quoteString(it.name()));
                document_ += " : ";
                writeValue(child);
                if (++it == value.end()) {
                    writeCommentAfterValueOnSameLine(child);
                    break;
                }
                document_ += ',';
                writeCommentAfterValueOnSameLine(child);
            }
            unindent();
            writeWithIndent("}");
            break;
        }
        }
    }

    void writeArrayValue(const Json::Value &value)
    {
        const Json::ArrayIndex size = value.size();
        if (size == 0) {
            pushValue("[]");
            return;
        }
        if (isMultilineArray(value)) {
            writeWithIndent("[");
            indent();
            const bool hasChildValue = !childValues_.empty();
            Json::ArrayIndex index = 0;
            for (;;) {
                const Json::Value &child = value[index];
                writeCommentBeforeValue(child);
                if (hasChildValue) {
                    writeWithIndent(childValues_[index]);
                } else {
                    writeIndent();
                    writeValue(child);
                }
                if (++index == size) {
                    writeCommentAfterValueOnSameLine(child);
                    break;
                }
                document_ += ',';
                writeCommentAfterValueOnSameLine(child);
            }
            unindent();
            writeWithIndent("]");
        } else {
            document_ += "[ ";
            for (Json::ArrayIndex index = 0; index < size; ++index) {
                if (index > 0)
                    document_ += ", ";
                document_ += childValues_[index];
            }
            document_ += " ]";
        }
    }

    bool isMultilineArray(const Json::Value &value)
    {
        const Json::ArrayIndex size = value.size();
        bool isMultiLine = size * 3 >= rightMargin_;
        childValues_.clear();
        for (Json::ArrayIndex index = 0; index < size && !isMultiLine; ++index) {
            const Json::Value &child = value[index];
            isMultiLine = (child.isArray() || child.isObject()) && !child.empty();
        }
        if (!isMultiLine) {
            childValues_.reserve(size);
            addChildValues_ = true;
            std::size_t lineLength = 4 + (size - 1) * 2;
            for (Json::ArrayIndex index = 0; index < size; ++index) {
                if (hasCommentForValue(value[index]))
                    isMultiLine = true;
                writeValue(value[index]);
                lineLength += childValues_[index].length();
            }
            addChildValues_ = false;
            isMultiLine = isMultiLine || lineLength >= rightMargin_;
        }
        return isMultiLine;
    }

    void pushValue(const std::string &value)
    {
        if (addChildValues_)
            childValues_.push_back(value);
        else
            document_ += value;
    }

    void writeIndent()
    {
        if (!document_.empty()) {
            const char last = document_.back();
            if (last == ' ')
                return;
            if (last != '\n')
                document_ += '\n';
        }
        document_ += indentString_;
    }

    void writeWithIndent(const std::string &value)
    {
        writeIndent();
        document_ += value;
    }

    void indent() { indentString_.append(3, ' '); }
    void unindent() { indentString_.resize(indentString_.size() - 3); }

    void writeCommentBeforeValue(const Json::Value &value)
    {
        if (!value.hasComment(Json::commentBefore))
            return;
        document_ += '\n';
        writeIndent();
        const std::string comment = value.getComment(Json::commentBefore);
        for (std::size_t i = 0; i < comment.size(); ++i) {
            document_ += comment[i];
            if (comment[i] == '\n' && i + 1 < comment.size() && comment[i + 1] == '/')
                writeIndent();
        }
        document_ += '\n';
    }

    void writeCommentAfterValueOnSameLine(const Json::Value &value)
    {
        if (value.hasComment(Json::commentAfterOnSameLine)) {
            // A trailing blank would pass for an indent already written and pull
            // the next token onto the comment's line, inside the comment.
            std::string comment = value.getComment(Json::commentAfterOnSameLine);
            while (!comment.empty() && (comment.back() == ' ' || comment.back() == '\t'))
                comment.pop_back();
            document_ += " " + comment;
        }
        if (value.hasComment(Json::commentAfter)) {
            document_ += '\n';
            document_ += value.getComment(Json::commentAfter);
            document_ += '\n';
        }
    }

    static bool hasCommentForValue(const Json::Value &value)
    {
        return value.hasComment(Json::commentBefore) || value.hasComment(Json::commentAfterOnSameLine) ||
               value.hasComment(Json::commentAfter);
    }

    // The value's text when it was written as a whole number, else empty.
    std::string integerText(const Json::Value &value) const
    {
        const std::size_t start = std::size_t(value.getOffsetStart());
        const std::size_t limit = std::size_t(value.getOffsetLimit());
        if (!source_ || limit <= start || limit > sourceSize_)
            return std::string();
        std::string text(source_ + start, source_ + limit);
        const std::size_t digits = text[0] == '-' ? 1 : 0;
        if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
            return std::string();
        return text;
    }

    static constexpr std::size_t rightMargin_ = 74;
    const char *source_ = nullptr;
    std::size_t sourceSize_ = 0;
    std::vector<std::string> childValues_;
    std::string document_;
    std::string indentString_;
    bool addChildValues_ = false;
};

// ---- editing JSON text in place ----

int skipJsonSpace(const QByteArray &text, int i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}

// Behind the string that opens at i, or -1.
int jsonStringEnd(const QByteArray &text, int i)
{
    if (i >= text.size() || text[i] != '"')
        return -1;
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return -1;
}

// Behind the value that starts at i, or -1.
int jsonValueEnd(const QByteArray &text, int i)
{
    if (i >= text.size())
        return -1;
    if (text[i] == '"')
        return jsonStringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '"') {
                i = jsonStringEnd(text, i);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return -1;
    }
    const int start = i;
    while (i < text.size() && !QByteArray(",}] \t\r\n").contains(text[i]))
        ++i;
    return i > start ? i : -1;
}

QString jsonStringValue(const QByteArray &quoted)
{
    const QJsonDocument document = parseJsonKeepingMarks('[' + quoted + ']');
    return document.isArray() ? document.array().at(0).toString() : QString();
}

// ---- reading JSON text that may name a key twice ----

// Of a key named twice in an object the toolkit's reader keeps one value, and
// loses the memory of each other one that is a non-empty object or array: every
// read of such a text leaks, and a file or a peer chooses the text. Such a
// dropped value is read as 0 padded with spaces to its length, so the document,
// and an error and its offset, stay as they were. Only a value that the reader
// takes on its own, at its depth, is replaced: an error inside one is still
// found where it is.

struct DroppedValue {
    int start;
    int end;
    int depth;              // of the containers around it
    int parent;             // the dropped value around it, or -1
    std::vector<int> inner; // the dropped values directly in it
};

bool isJsonStructure(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '"';
}

// Finds the dropped values of keys named twice. Where the text is not JSON the
// scan stops; what it found before stays (the reader stops at the same place
// or before).
class DroppedValueScan
{
public:
    explicit DroppedValueScan(const QByteArray &text) : text_(text) {}

    std::vector<DroppedValue> run()
    {
        value(skipJsonSpace(text_, 0), 0);
        return std::move(found_);
    }

private:
    // Deeper than the reader goes, it refuses the text anyway.
    static constexpr int maxDepth = 1100;

    // Behind the value at i, or -1.
    int value(int i, int depth)
    {
        if (i >= text_.size())
            return -1;
        if (text_[i] == '{')
            return object(i, depth);
        if (text_[i] == '[')
            return array(i, depth);
        if (text_[i] == '"')
            return jsonStringEnd(text_, i);
        // A number or a word: the reader judges it.
        const int start = i;
        while (i < text_.size() && !isJsonStructure(text_[i]))
            ++i;
        return i > start ? i : -1;
    }

    int array(int i, int depth)
    {
        if (depth >= maxDepth)
            return -1;
        i = skipJsonSpace(text_, i + 1);
        if (i < text_.size() && text_[i] == ']')
            return i + 1;
        for (;;) {
            i = value(i, depth + 1);
            if (i < 0)
                return -1;
            i = skipJsonSpace(text_, i);
            if (i >= text_.size())
                return -1;
            if (text_[i] == ']')
                return i + 1;
            if (text_[i] != ',')
                return -1;
            i = skipJsonSpace(text_, i + 1);
        }
    }

    int object(int i, int depth)
    {
        if (depth >= maxDepth)
            return -1;
        struct Member {
            int keyStart, keyEnd, valueStart, valueEnd;
        };
        std::vector<Member> members;
        i = skipJsonSpace(text_, i + 1);
        if (i < text_.size() && text_[i] == '}')
            return i + 1;
        for (;;) {
            const int keyStart = i;
            i = jsonStringEnd(text_, i);
            if (i < 0)
                return -1;
            const int keyEnd = i;
            i = skipJsonSpace(text_, i);
            if (i >= text_.size() || text_[i] != ':')
                return -1;
            const int valueStart = skipJsonSpace(text_, i + 1);
            i = value(valueStart, depth + 1);
            if (i < 0)
                return -1;
            members.push_back({keyStart, keyEnd, valueStart, i});
            i = skipJsonSpace(text_, i);
            if (i >= text_.size())
                return -1;
            if (text_[i] == '}')
                break;
            if (text_[i] != ',')
                return -1;
            i = skipJsonSpace(text_, i + 1);
        }
        if (members.size() > 1) {
            // Which value of a key it keeps depends on all the object's keys (it
            // sorts them): the reader is asked with each value replaced by its number.
            QByteArray keys("{");
            for (int m = 0; m < int(members.size()); ++m) {
                if (m > 0)
                    keys += ',';
                keys += text_.mid(members[m].keyStart, members[m].keyEnd - members[m].keyStart);
                keys += ':' + QByteArray::number(m);
            }
            keys += '}';
            QJsonParseError error;
            const QJsonObject kept = QJsonDocument::fromJson(keys, &error).object();
            if (error.error == QJsonParseError::NoError && kept.size() < int(members.size())) {
                std::vector<bool> stays(members.size());
                for (const QJsonValue &number : kept) {
                    const int m = number.toInt(-1);
                    if (m >= 0 && m < int(members.size()))
                        stays[m] = true;
                }
                for (int m = 0; m < int(members.size()); ++m) {
                    const char first = text_[members[m].valueStart];
                    if (!stays[m] && (first == '{' || first == '['))
                        found_.push_back({members[m].valueStart, members[m].valueEnd, depth + 1, -1, {}});
                }
            }
        }
        return i + 1;
    }

    const QByteArray &text_;
    std::vector<DroppedValue> found_;
};

// text with the dropped values that leak read as 0 (see above).
QByteArray withoutDroppedValues(const QByteArray &text)
{
    std::vector<DroppedValue> values = DroppedValueScan(text).run();
    if (values.empty())
        return text;
    // Outer before inner: they nest or lie apart.
    std::sort(values.begin(), values.end(), [](const DroppedValue &a, const DroppedValue &b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    std::vector<int> open;
    for (int v = 0; v < int(values.size()); ++v) {
        while (!open.empty() && values[open.back()].end <= values[v].start)
            open.pop_back();
        if (!open.empty()) {
            values[v].parent = open.back();
            values[open.back()].inner.push_back(v);
        }
        open.push_back(v);
    }
    // Inner before outer: each value is tried alone, at its depth, with the
    // values in it already read as 0, so every byte is read once.
    std::vector<bool> sound(values.size());
    for (int v = int(values.size()) - 1; v >= 0; --v) {
        const DroppedValue &value = values[v];
        QByteArray alone = QByteArray(value.depth, '[');
        int at = value.start;
        bool innerSound = true;
        for (const int inner : value.inner) {
            innerSound = innerSound && sound[inner];
            alone += text.mid(at, values[inner].start - at);
            alone += '0';
            at = values[inner].end;
        }
        if (!innerSound)
            continue;
        alone += text.mid(at, value.end - at);
        alone += QByteArray(value.depth, ']');
        QJsonParseError error;
        QJsonDocument::fromJson(alone, &error);
        sound[v] = error.error == QJsonParseError::NoError;
    }
    // A value inside one already replaced stays as it is.
    QByteArray result = text;
    std::vector<bool> replaced(values.size());
    std::vector<bool> covered(values.size());
    for (int v = 0; v < int(values.size()); ++v) {
        const DroppedValue &value = values[v];
        covered[v] = value.parent >= 0 && (replaced[value.parent] || covered[value.parent]);
        if (covered[v] || !sound[v])
            continue;
        replaced[v] = true;
        result[value.start] = '0';
        std::fill(result.begin() + value.start + 1, result.begin() + value.end, ' ');
    }
    return result;
}

// The toolkit's reader without its leak (see above).
QJsonDocument readJsonText(const QByteArray &text, QJsonParseError *error)
{
    return QJsonDocument::fromJson(withoutDroppedValues(text), error);
}

} // namespace

QJsonDocument parseJsonKeepingMarks(const QByteArray &text, QJsonParseError *error)
{
    // Inside strings the mark goes in as its escape, which the reader keeps.
    static const QByteArray mark("\xef\xbb\xbf");
    static const QByteArray escaped("\\ufeff");
    // Most files hold no mark at all: they are read as they are.
    if (!text.contains(mark))
        return readJsonText(text, error);
    QByteArray json;
    std::vector<int> escapedAt;
    bool inString = false;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString && c == '\\' && i + 1 < text.size()) {
            json += c;
            json += text[++i];
            continue;
        }
        if (c == '"')
            inString = !inString;
        if (inString && c == mark[0] && text.mid(i, 3) == mark) {
            escapedAt.push_back(json.size());
            json += escaped;
            i += 2;
            continue;
        }
        json += c;
    }
    if (escapedAt.empty())
        return readJsonText(text, error);
    QJsonDocument document = readJsonText(json, error);
    if (error && error->error != QJsonParseError::NoError) {
        int longer = 0;
        for (const int at : escapedAt) {
            if (at < error->offset)
                longer += int(escaped.size() - mark.size());
        }
        error->offset -= longer;
    }
    return document;
}

QString makeIndent(int level)
{
    if (level <= 0)
        return QString();
    return QString(level * 2, QChar(' '));
}

void setLuaPackagePath(lua_State *state, QTextCodec *codec)
{
    if (!state)
        return;
    if (!codec)
        codec = utf8();
    lua_getglobal(state, "package");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    lua_getfield(state, -1, "path");
    const char *oldPath = lua_tostring(state, -1);
    const QByteArray dir = codec->fromUnicode(executableDirectory());
    lua_pushfstring(state, "%s;%s/?.lua", oldPath ? oldPath : "", dir.constData());
    lua_setfield(state, -3, "path");
    lua_pop(state, 2);
}

bool queryIndentChange(QString &line, lua_State *state, int &decrease, int &increase)
{
    // Spaces and tabs in any order: a tab left after the spaces would be taken
    // off only by a second run, so formatting twice would differ from once.
    int start = 0;
    while (start < line.size() && (line.at(start) == QChar(' ') || line.at(start) == QChar('\t')))
        ++start;
    line.remove(0, start);
    if (line.simplified().isEmpty())
        return true;
    if (!state)
        return false;
    const QByteArray bytes = line.toUtf8();
    if (!callIndentFunction(state, "isdecindent", bytes, decrease))
        return false;
    return callIndentFunction(state, "isincindent", bytes, increase);
}

namespace
{
// Where a format state keeps the script's compiled chunk.
const char formatChunkKey[] = "lumora.formatChunk";
} // namespace

lua_State *openLuaFormatState(QString &error)
{
    const QString path = executableDirectory() + "/" + luaConfigScriptName;
    QString script;
    error = readFileText(path, script, utf8());
    if (!error.isEmpty())
        return nullptr;

    lua_State *state = luaL_newstate();
    if (!state) {
        error = QCoreApplication::translate("CommonFunctions", "sort code failed! ") +
                QStringLiteral("not enough memory");
        return nullptr;
    }
    luaL_openlibs(state);
    setLuaPackagePath(state, utf8());
    const QByteArray scriptBytes = script.toUtf8();
    if (luaL_loadstring(state, scriptBytes.constData()) != 0) {
        error = QCoreApplication::translate("CommonFunctions", "sort code failed! ") + luaMessage(state);
        qDebug().noquote() << error;
        lua_close(state);
        return nullptr;
    }
    lua_setfield(state, LUA_REGISTRYINDEX, formatChunkKey);
    return state;
}

QString formatLuaCode(const QString &text, QString &output)
{
    QString error;
    lua_State *state = openLuaFormatState(error);
    if (!state)
        return error;
    error = formatLuaCodeIn(state, text, output);
    lua_close(state);
    return error;
}

QString formatLuaCodeIn(lua_State *state, const QString &text, QString &output)
{
    const QStringList lines = text.split(QChar('\n'));
    // The chunk runs for every text: the script's locals start afresh.
    lua_settop(state, 0);
    lua_getfield(state, LUA_REGISTRYINDEX, formatChunkKey);
    if (lua_pcall(state, 0, LUA_MULTRET, 0) != 0) {
        const QString error =
            QCoreApplication::translate("CommonFunctions", "sort code failed! ") + luaMessage(state);
        qDebug().noquote() << error;
        lua_settop(state, 0);
        return error;
    }
    lua_settop(state, 0);

    // Lines that begin inside a string or comment are written as they are:
    // there the blanks are part of the value. They still go to the script,
    // which follows long brackets itself.
    const std::vector<bool> keep = linesBeginningInText(text);
    int level = 0;
    for (int index = 0; index < lines.size(); ++index) {
        // Lua's loader skips such a first line ("#!/usr/bin/lua"); it is no code to
        // indent. One with blanks before the '#' is no code either, and stays as it
        // is: without them it would be taken for the skipped line next time.
        if (index == 0 && skipsFirstLine(lines.at(0).trimmed())) {
            output += lines.at(index) + QChar('\n');
            continue;
        }
        QString line = lines.at(index);
        int decrease = 0;
        int increase = 0;
        queryIndentChange(line, state, decrease, increase);
        int at = level;
        if (decrease == 1 && (increase == 1 || increase == 0 || increase == -1)) {
            at = level > 0 ? level - 1 : 0;
            level = increase == 1 ? at + 1 : at;
        } else if (decrease == 0 && increase == 1) {
            level = level + 1;
        }
        if (keep.at(size_t(index)))
            output += lines.at(index);
        else
            output += makeIndent(at) + line;
        output += QChar('\n');
    }
    if (!output.isEmpty())
        output.chop(1);
    return QString();
}

QString checkLuaSyntax(const QString &fileName, lua_State *state, QString source)
{
    if (source.isEmpty()) {
        if (fileName.isEmpty() || !fileName.endsWith(QLatin1String(".lua"), Qt::CaseInsensitive))
            return QString();
        readFileText(fileName, source, utf8());
    }
    if (source.isEmpty() || !state)
        return QString();
    QByteArray bytes = source.toUtf8();
    // As Lua's loader does: a first line starting with '#' is skipped, its line
    // break kept so that the lines keep their numbers.
    if (skipsFirstLine(source)) {
        int end = 0;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        bytes.remove(0, end);
    }
    // "@" makes Lua name the chunk as a file: "name:line:", a long name cut at its start.
    const QByteArray chunkName =
        (fileName.startsWith(QLatin1Char('@')) || fileName.startsWith(QLatin1Char('='))
             ? fileName
             : QLatin1Char('@') + fileName)
            .toUtf8();
    QString error;
    if (luaL_loadbuffer(state, bytes.constData(), size_t(bytes.size()), chunkName.constData()) != 0)
        error = luaMessage(state);
    // The compiled chunk or the message: either way the caller's stack stays as it was.
    lua_pop(state, 1);
    return error;
}

QString checkJsonSyntax(const QString &fileName, QString text)
{
    if (text.isEmpty()) {
        if (fileName.isEmpty() || !fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            return QString();
        readFileText(fileName, text, utf8());
    }
    if (text.isEmpty())
        return QString();
    Json::Value root;
    const QString errors = parseJson(text.toUtf8(), root);
    if (errors.isEmpty())
        return QString();
    // The reader's "* Line l, Column c\n  message\n" blocks, in the "file:line:" form of the Lua check.
    static const QRegularExpression block(
        QStringLiteral("\\* Line (\\d+), Column (\\d+)\\n  ([^\\n]*)\\n(?:See Line (\\d+), Column (\\d+) for "
                       "detail\\.\\n)?"));
    QStringList lines;
    auto it = block.globalMatch(errors);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString line =
            QStringLiteral("%1:%2:%3: %4").arg(fileName, m.captured(1), m.captured(2), m.captured(3));
        if (!m.captured(4).isEmpty())
            line += QStringLiteral(" (see %1:%2)").arg(m.captured(4), m.captured(5));
        lines << line;
    }
    if (lines.isEmpty())
        lines << QStringLiteral("%1: %2").arg(fileName, errors.trimmed());
    return lines.join(QLatin1Char('\n'));
}

QString checkedFileName(const QString &path)
{
    const QString clean = QDir::fromNativeSeparators(path);
    const int rvn = clean.lastIndexOf(QLatin1String("/rvn/"));
    if (rvn <= 0)
        return path;
    const int project = clean.lastIndexOf(QLatin1Char('/'), rvn - 1);
    return clean.mid(project + 1);
}

QString formatJson(const QString &text, QString &output)
{
    if (text.isEmpty())
        return QString();
    Json::Value root;
    const QByteArray bytes = text.toUtf8();
    const QString errors = parseJson(bytes, root, true);
    if (!errors.isEmpty())
        return errors;
    try {
        const std::string styled = StyledJsonWriter(bytes.constData(), std::size_t(bytes.size())).write(root);
        output = QString::fromUtf8(styled.data(), int(styled.size()));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("format json failed");
    }
    return QString();
}

namespace
{
// One member of a JSON object, by its offsets in the object's text.
struct JsonMember {
    int keyBegin, keyEnd, valueBegin, valueEnd;
    // Where the blank before the key starts (behind '{' or ',').
    int leadBegin;
    QString name;
};

// The next member of an object from i on, which is left behind it.
bool nextJsonMember(const QByteArray &text, int &i, int leadBegin, JsonMember &m)
{
    m.leadBegin = leadBegin;
    m.keyBegin = i;
    m.keyEnd = jsonStringEnd(text, i);
    if (m.keyEnd < 0)
        return false;
    i = skipJsonSpace(text, m.keyEnd);
    if (i >= text.size() || text[i] != ':')
        return false;
    m.valueBegin = skipJsonSpace(text, i + 1);
    m.valueEnd = jsonValueEnd(text, m.valueBegin);
    if (m.valueEnd < 0)
        return false;
    m.name = jsonStringValue(text.mid(m.keyBegin, m.keyEnd - m.keyBegin));
    i = skipJsonSpace(text, m.valueEnd);
    return i < text.size();
}

// The members of the object that is the whole of text and where its closing brace
// is; false when text is no such object.
bool topLevelMembers(const QByteArray &text, std::vector<JsonMember> &members, int &close)
{
    // The manifest's reader takes one mark off and the JSON reader another.
    int i = 0;
    while (text.mid(i, 3) == "\xef\xbb\xbf")
        i += 3;
    i = skipJsonSpace(text, i);
    if (i >= text.size() || text[i] != '{')
        return false;
    int leadBegin = ++i;
    i = skipJsonSpace(text, i);
    close = i < text.size() && text[i] == '}' ? i : -1;
    while (close < 0) {
        JsonMember m;
        if (!nextJsonMember(text, i, leadBegin, m))
            return false;
        members.push_back(m);
        if (text[i] == '}')
            close = i;
        else if (text[i] != ',')
            return false;
        leadBegin = ++i;
        i = skipJsonSpace(text, i);
    }
    return skipJsonSpace(text, close + 1) == text.size();
}

QByteArray quotedJsonString(const QString &value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

// text with key added as the object's last member, laid out like the member before
// it; false when a key is named twice (the reader takes one value of such a key,
// and which one can change with the number of members).
bool withMemberAdded(const QByteArray &text, const std::vector<JsonMember> &members, int close,
                     const QString &key, const QByteArray &quoted, QByteArray &out)
{
    std::vector<QString> names;
    for (const JsonMember &m : members)
        names.push_back(m.name);
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        return false;
    out = text;
    if (members.empty()) {
        out.insert(close, quotedJsonString(key) + ':' + quoted);
        return true;
    }
    const JsonMember &last = members.back();
    const QByteArray lead = text.mid(last.leadBegin, last.keyBegin - last.leadBegin);
    const QByteArray colon = text.mid(last.keyEnd, last.valueBegin - last.keyEnd);
    out.insert(last.valueEnd, ',' + lead + quotedJsonString(key) + colon + quoted);
    return true;
}
} // namespace

bool withTopLevelString(const QByteArray &text, const QString &key, const QString &value, QByteArray &out)
{
    std::vector<JsonMember> members;
    int close = -1;
    if (!topLevelMembers(text, members, close))
        return false;
    const QByteArray quoted = quotedJsonString(value);
    if (std::none_of(members.cbegin(), members.cend(), [&](const JsonMember &m) { return m.name == key; }))
        return withMemberAdded(text, members, close, key, quoted, out);
    QByteArray result = text;
    // From the end, so that the offsets before stay right.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->name == key)
            result.replace(it->valueBegin, it->valueEnd - it->valueBegin, quoted);
    }
    out = result;
    return true;
}
