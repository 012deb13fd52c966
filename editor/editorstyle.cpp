/*
 * Moves fonts and colours between a lexer, a map keyed by style description and a settings array.
 * Saving goes from lexer to map to array, loading the other way, and the style number in each
 * record leads back to the right style. Styles sharing a description share one map entry, where
 * the last one inserted wins.
 */
#include "editor/editorstyle.h"

#include <Qsci/qscilexer.h>
#include <QSettings>
#include <cmath>

EditorStyleMap readLexerStyles(QsciLexer *lexer)
{
    EditorStyleMap styles;
    if (!lexer)
        return styles;
    // The bit count gives the range of numbers: 5 bits mean styles 0 to 31.
    const int count = 1 << lexer->styleBitsNeeded();
    for (int s = 0; s < count; ++s) {
        // QScintilla describes unused style numbers with an empty string.
        const QString description = lexer->description(s);
        if (description.isEmpty())
            continue;
        styles.insert(description, EditorStyle(description, s, lexer->font(s), lexer->color(s)));
    }
    return styles;
}

void applyEditorStyles(QsciLexer *lexer, const EditorStyleMap &styles)
{
    if (!lexer)
        return;
    for (const EditorStyle &record : styles) {
        lexer->setFont(record.font, record.style);
        lexer->setColor(record.color, record.style);
    }
}

int beginBoundedReadArray(QSettings &settings, const QString &arrayName, int limit)
{
    // Each entry is a child group, so counting needs the group opened and closed again before the
    // array starts. A stored size of 1000 with 12 entries and limit 256 gives 12. The array stays
    // open, even for 0, and the caller must end it.
    settings.beginGroup(arrayName);
    const int present = settings.childGroups().size();
    settings.endGroup();
    return qBound(0, settings.beginReadArray(arrayName), qMin(present, limit));
}

EditorStyleMap readEditorStyleArray(QSettings &settings, const QString &arrayName)
{
    EditorStyleMap styles;
    // A lexer has no more than 256 styles.
    const int size = beginBoundedReadArray(settings, arrayName, 256);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QString description = settings.value("DESCRIPTION").toString();
        QFont font(settings.value("FONTNAME").toString(), settings.value("FONTSIZE").toInt(), QFont::Normal, false);
        styles.insert(description, EditorStyle(description, settings.value("ID").toInt(), font,
                                               QColor(settings.value("COLOR").toString())));
    }
    settings.endArray();
    return styles;
}

void writeEditorStyleArray(QSettings &settings, const QString &arrayName, const EditorStyleMap &styles)
{
    settings.beginWriteArray(arrayName);
    int i = 0;
    for (const EditorStyle &record : styles) {
        settings.setArrayIndex(i++);
        settings.setValue("DESCRIPTION", record.name);
        settings.setValue("ID", record.style);
        settings.setValue("FONTNAME", record.font.family());
        // Whole points only, as the reader uses toInt(): 10.5 is stored as 11.
        settings.setValue("FONTSIZE", int(std::lround(record.font.pointSizeF())));
        settings.setValue("COLOR", record.color.name());
    }
    settings.endArray();
}
