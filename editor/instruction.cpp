/*
 * Shows one function's call form, parameters and example in a tooltip window with a copy button.
 * The constructor builds the empty labels; setInstruction() fills them, measures the wrapped text
 * and fixes the window's size to it. The example label also serves as storage: copy() reads the
 * code back from it, then announces the name and category remembered by the last setInstruction().
 */
#include "editor/instruction.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Flattens a three-column Markdown table by four replacements whose order matters. The heading
// "|name|type|note|" with its rule line and the row "|x|int|left|" become "name : " and "x : int ,
// left ".
QString formatParamTable(const QString &text)
{
    QString out = text;
    // Of the heading only the first cell is kept. The match ends at the rule's closing bar, so the
    // line break before the first row survives for the next pattern to find.
    out.replace(QRegularExpression(QStringLiteral("\\|([^|]+)(?:\\|[^|]+){2}\\|\\s+(?:\\|:-:){3}\\|")),
                QStringLiteral("\\1 : "));
    out.replace(QRegularExpression(QStringLiteral("[\\n\\r]\\|([^|]+)\\|")), QStringLiteral("\n\\1 : "));
    // Relies on the colon just put after the first cell: "x : int|left|" becomes "x : int|,
    // left|".
    out.replace(QRegularExpression(QStringLiteral(":\\s*([^|:]+\\|)")), QStringLiteral(": \\1, "));
    // Has to come last, since the patterns above find the cells by their bars.
    out.replace(QRegularExpression(QStringLiteral("\\|")), QStringLiteral(" "));
    return out;
}

Instruction::Instruction(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    // The ToolTip type makes this a window of its own even with a parent, so its geometry is in
    // screen coordinates.
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::ToolTip);
    setMouseTracking(true);

    setObjectName(QStringLiteral("Instruction"));
    resize(398, 282);
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout = new QVBoxLayout();
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    // The labels stack in the order of these calls, with the button added below them.
    auto makeLabel = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        m_verticalLayout->addWidget(label);
        return label;
    };
    m_contentLexer = makeLabel("_content_lexer");
    m_contentInstruction = makeLabel("_content_instruction");
    m_contentExample = makeLabel("_content_example");
    m_buttonCopy = new QPushButton(this);
    m_buttonCopy->setObjectName(QStringLiteral("_button_copy"));
    // This height is the 30 that setInstruction() adds to the labels' heights; change both
    // together.
    m_buttonCopy->setMinimumHeight(30);
    m_buttonCopy->setMaximumHeight(30);
    m_buttonCopy->setFlat(true);
    m_buttonCopy->setAutoRepeat(false);
    m_buttonCopy->setAutoExclusive(false);
    m_buttonCopy->setAutoDefault(true);
    m_buttonCopy->setDefault(true);
    m_verticalLayout->addWidget(m_buttonCopy);
    m_gridLayout->addLayout(m_verticalLayout, 0, 0, 1, 1);
    retranslateUi();

    setStyleSheet(QStringLiteral("background-color:white;color:black"));
    for (QLabel *label : {m_contentLexer, m_contentInstruction, m_contentExample}) {
        label->setStyleSheet(QStringLiteral("background-color:white;color:black;font-size:12px;"
                                            "border-bottom:1px solid black;border-top:1px solid transparent;"
                                            "border-left:1px solid transparent;border-right:1px solid transparent;"));
        label->setWordWrap(true);
        label->setMargin(10);
    }
    m_buttonCopy->setStyleSheet(QStringLiteral("QPushButton#_button_copy{background-color:white;border:none;}"
                                               "QPushButton#_button_copy:hover{color:#0080ff;}"));
    connect(m_buttonCopy, &QPushButton::clicked, this, &Instruction::copy);
}

void Instruction::retranslateUi()
{
    setWindowTitle(tr("Instruction"));
    // The labels' headings are translated in setInstruction(), so a new language reaches them with
    // the next function shown.
    m_buttonCopy->setText(tr("copy the code"));
}

QRect Instruction::setInstruction(const QString &name, const QString &category, const QStringList &parts)
{
    // Too few parts leave the old content in place and return the present geometry. Parts 2, 3 and
    // 4 are shown; 0 and 1 are not read.
    if (parts.size() < 5)
        return geometry();
    m_command = name;
    m_block = category;
    const int w = width();
    // Twice the labels' margin of 10: a width of 398 is measured at 378.
    const int inner = w - 20;
    m_contentLexer->setText(tr("lexer:") + QLatin1Char('\n') + parts.at(2));
    const int h1 = m_contentLexer->heightForWidth(inner);
    m_contentInstruction->setText(formatParamTable(parts.at(3)));
    const int h2 = m_contentInstruction->heightForWidth(inner);
    m_contentExample->setText(tr("example:") + QLatin1Char('\n') + parts.at(4));
    const int h3 = m_contentExample->heightForWidth(inner);
    const QRect rect(geometry().topLeft(), QSize(w, h1 + h2 + h3 + 30));
    // The size is fixed first because setGeometry() obeys the limits, which still hold the
    // previous function's height.
    setFixedSize(rect.size());
    setGeometry(rect);
    return rect;
}

QString Instruction::command() const
{
    return m_command;
}

QString Instruction::block() const
{
    return m_block;
}

QString Instruction::example() const
{
    // Drops the heading that setInstruction() put on the first line, which must therefore stay one
    // line in every translation. "example:", "a=1", "b=2" gives the last two lines; an empty label
    // gives an empty string.
    QStringList lines = m_contentExample->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

void Instruction::copy()
{
    // The clipboard is filled before the signal, so receivers already find the code there.
    QApplication::clipboard()->setText(example(), QClipboard::Clipboard);
    emit copyCommand(m_command, m_block);
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void Instruction::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}
