#pragma once
// One lexer style (description, number, font, colour) and the two ways
// between a lexer and a map of such records.
#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

class QsciLexer;
class QSettings;

struct EditorStyle
{
    EditorStyle() = default;
    EditorStyle(const QString &name, int style, const QFont &font, const QColor &color)
        : name(name), style(style), font(font), color(color)
    {
    }

    QString name;
    int style = 0;
    QFont font;
    QColor color;
};

using EditorStyleMap = QMap<QString, EditorStyle>;

EditorStyleMap readLexerStyles(QsciLexer *lexer);
void applyEditorStyles(QsciLexer *lexer, const EditorStyleMap &styles);

// beginReadArray with its count bounded: a stored "size" is believed only as far as
// entries are present, and never beyond limit, so a damaged count costs nothing.
int beginBoundedReadArray(QSettings &settings, const QString &arrayName, int limit);

// The settings array form ("DESCRIPTION", "ID", "FONTNAME", "FONTSIZE", "COLOR").
EditorStyleMap readEditorStyleArray(QSettings &settings, const QString &arrayName);
void writeEditorStyleArray(QSettings &settings, const QString &arrayName, const EditorStyleMap &styles);
