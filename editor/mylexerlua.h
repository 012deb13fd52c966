#pragma once
// The Lua lexer with the studio's keyword sets and snippet templates.
#include <Qsci/qscilexerlua.h>

class QsciAPIs;

#include <map>
#include <string>

// Snippet name -> template, both UTF-8.
using CustomKeywordMap = std::map<std::string, std::string>;

// Reads ":/luaCustomKeywords.xml"; an unreadable or malformed file gives an empty map.
CustomKeywordMap loadCustomKeywords();
CustomKeywordMap parseCustomKeywords(const QByteArray &xml);

class MyLexerLua : public QsciLexerLua
{
    Q_OBJECT
public:
    explicit MyLexerLua(QObject *parent = nullptr);

    const char *keywords(int set) const override;
    void setCustomKeywords(const CustomKeywordMap &map);
    const CustomKeywordMap &customKeywords() const;
    // The template stored for word, or word itself.
    std::string expandKeyword(std::string word) const;
    // Puts the snippet names into the lexer's completion list when it lacks them.
    void addSnippetNamesToApis();
    // Adds the names of map to a list that is about to be prepared and marks it,
    // so that the names are not added again while its preparation runs.
    static void addSnippetNames(QsciAPIs *apis, const CustomKeywordMap &map);

private:
    CustomKeywordMap m_custom;
};
