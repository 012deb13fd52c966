#include "widgets/mymessagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPair>
#include <QPushButton>

namespace
{
MyMessageBox::Responder &responderSlot()
{
    static MyMessageBox::Responder responder;
    return responder;
}

QString buttonStyle(const QString &name)
{
    return QStringLiteral(
               "QPushButton#%1{border-image:url(:/images/images/button_back_icon.png);color:#a1a2a3;"
               "border:1px solid black;}"
               "QPushButton#%1:hover{border-image:url(:/images/images/button_hover_icon.png)}"
               "QPushButton#%1:pressed,QPushButton#%1:open{border-image:url(:/images/images/"
               "button_click_icon.png)}")
        .arg(name);
}
} // namespace

MyMessageBox::MyMessageBox(QWidget *parent) : QDialog(parent)
{
    resize(296, 63);
    m_grid = new QGridLayout(this);
    m_grid->setObjectName("gridLayout");
    m_content = new QLabel(this);
    m_content->setObjectName("_label_content");
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setStyleSheet("color:#a1a2a3");
    // Texts come from files, devices and web replies: never interpret them as markup.
    m_content->setTextFormat(Qt::PlainText);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_grid->addWidget(m_content, 0, 0, 1, 1);
    m_buttonRow = new QHBoxLayout();
    m_grid->addLayout(m_buttonRow, 1, 0, 1, 1);
}

MyMessageBox::~MyMessageBox() = default;

void MyMessageBox::setResponder(Responder responder)
{
    responderSlot() = std::move(responder);
}

bool MyMessageBox::hasResponder()
{
    return bool(responderSlot());
}

namespace
{
// The paths in a line: runs that start with "/" at the start of a word (or
// after "(", "[", ":" or a quote) and end before a blank, less the closing
// punctuation that follows them.
QList<QPair<int, int>> pathSpans(const QString &text)
{
    static const QString openers = QStringLiteral(" ([:\"'\u201c\uff1a\uff08");
    static const QString closers = QStringLiteral(")]?,;:.!\"'\u201d\u3002\uff0c\uff1f\uff09");
    QList<QPair<int, int>> spans;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('/') || (i > 0 && !openers.contains(text.at(i - 1))))
            continue;
        int end = i + 1;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        while (end > i + 1 && closers.contains(text.at(end - 1)))
            --end;
        if (text.mid(i + 1, end - i - 1).contains(QLatin1Char('/')))
            spans.append(qMakePair(i, end));
        i = end;
    }
    return spans;
}
} // namespace

QString MyMessageBox::wrapText(const QString &text)
{
    // A line break of the text itself starts a new count.
    if (text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = wrapText(line);
        return lines.join(QLatin1Char('\n'));
    }
    // Lines of 30 characters, then 29; a word or a path name that would be cut
    // moves to the next line when the line has a space or a "/" to break after.
    // A path that does not fit in what is left of a line starts a line of its
    // own and is broken only after its slashes.
    const QList<QPair<int, int>> paths = pathSpans(text);
    QString wrapped;
    int start = 0;
    int width = 30;
    // The paths come in order, and each line starts past the one before: those that
    // ended before a line's start are done with.
    int nextPath = 0;
    while (text.length() - start > width) {
        int at = start + width;
        // Keep a surrogate pair on one line.
        if (text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate())
            ++at;
        if (at >= text.length())
            break;
        const QPair<int, int> *inPath = nullptr;
        bool pathStarts = false;
        while (nextPath < paths.size() && paths.at(nextPath).second <= start)
            ++nextPath;
        for (int k = nextPath; k < paths.size() && paths.at(k).first < at; ++k) {
            const QPair<int, int> &path = paths.at(k);
            if (path.first > start && path.first < at && path.second > at) {
                at = path.first;
                pathStarts = true;
                break;
            }
            if (path.first <= at - 1 && at < path.second)
                inPath = &path;
        }
        if (pathStarts) {
            // The path goes to the next line whole.
        } else if (inPath) {
            const int slash = text.lastIndexOf(QLatin1Char('/'), at - 1);
            // A name longer than a line is still cut: the width holds.
            if (slash > start && slash >= inPath->first)
                at = slash + 1;
        } else if (text.at(at) == QLatin1Char(' ')) {
            ++at; // the space ends this line rather than starting the next
        } else if (text.at(at - 1) != QLatin1Char(' ') && text.at(at - 1) != QLatin1Char('/')) {
            const int space = text.lastIndexOf(QLatin1Char(' '), at - 1);
            const int slash = text.lastIndexOf(QLatin1Char('/'), at - 1);
            const int last = qMax(space, slash);
            if (last > start)
                at = last + 1;
        }
        if (at >= text.length())
            break;
        wrapped += text.midRef(start, at - start);
        wrapped += QLatin1Char('\n');
        start = at;
        width = 29;
    }
    wrapped += text.midRef(start);
    return wrapped;
}

static_assert(MyMessageBox::Ok == QMessageBox::Ok && MyMessageBox::Yes == QMessageBox::Yes &&
                  MyMessageBox::No == QMessageBox::No && MyMessageBox::Cancel == QMessageBox::Cancel,
              "the answers are the toolkit's standard-button codes");

int MyMessageBox::resultFor(Answer answer, int buttons)
{
    if (answer == AnsweredYesOrOk)
        return (buttons & Yes) ? Yes : Ok;
    if (answer == AnsweredNo)
        return (buttons & No) ? No : Cancel;
    return (buttons & Cancel) ? Cancel : No;
}

QPushButton *MyMessageBox::addButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setStyleSheet(buttonStyle(objectName));
    button->setText(text);
    button->setMaximumWidth(70);
    m_buttonRow->addWidget(button);
    return button;
}

int MyMessageBox::showMessage(QWidget *parent, const QString &title, const QString &text, int buttons,
                              int defaultButton)
{
    if (responderSlot())
        return responderSlot()(parent, title, text, buttons, defaultButton);

    auto *box = new MyMessageBox(parent);
    const QString wrapped = wrapText(text);
    box->setStyleSheet("border-image:url(:/images/images/content_back.png)");
    if (buttons & (Yes | Ok)) {
        box->m_yes = box->addButton("_button_yes", (buttons & Ok) ? tr("ok") : tr("yes"));
        connect(box->m_yes, &QPushButton::clicked, box, &MyMessageBox::ok);
    }
    if (buttons & No) {
        box->m_no = box->addButton("_button_no", tr("no"));
        connect(box->m_no, &QPushButton::clicked, box, &MyMessageBox::no);
    }
    if (buttons & Cancel) {
        box->m_cancel = box->addButton("_button_cancel", tr("cancel"));
        connect(box->m_cancel, &QPushButton::clicked, box, &MyMessageBox::cancel);
    }
    box->m_content->setText(wrapped);
    box->setWindowTitle(title);

    // The default is what the caller names: a question whose Yes destroys
    // something defaults to the answer that keeps it, so Enter must reach that one.
    QPushButton *def = defaultButton == No ? box->m_no : defaultButton == Cancel ? box->m_cancel : box->m_yes;
    if (def) {
        def->setDefault(true);
        // Return goes to the button with the focus, which is otherwise the first one.
        def->setFocus();
    }

    box->exec();
    const int result = resultFor(box->m_answer, buttons);
    delete box;
    return result;
}

void MyMessageBox::ok()
{
    m_answer = AnsweredYesOrOk;
    close();
}

void MyMessageBox::cancel()
{
    m_answer = AnsweredCancel;
    close();
}

void MyMessageBox::no()
{
    m_answer = AnsweredNo;
    close();
}
