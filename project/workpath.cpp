/*
 * Lets the user type or choose a folder and keeps the accepted text in m_path, which path()
 * returns. Each change of the field runs one handler that updates the tooltip, the cursor and the
 * width, whether the text was typed or came from the chooser. Only OK and Apply copy the field
 * into m_path. The text is taken as it stands; whether the folder exists is not checked here.
 */
#include "project/workpath.h"

#include "base/commonfunctions.h"
#include "widgets/dialogform.h"
#include "widgets/filechooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

WorkPath::WorkPath(QString &path, QWidget *parent) : QDialog(parent), m_path(path)
{
    setupUi();
    setWindowTitle(tr("work path setting"));
    // A long path shows its end, the part that tells folders apart; the whole
    // path is in the tooltip.
    connect(_line_edit_path, &QLineEdit::textChanged, this, [this](const QString &text) {
        _line_edit_path->setToolTip(text);
        _line_edit_path->setCursorPosition(text.length());
        fitPath();
    });
    // Set after the connection above, so the initial path also gets its tooltip, cursor position
    // and width.
    _line_edit_path->setText(m_path);
    // Enter takes the path typed; "modify" opens the chooser only when pressed.
    for (QPushButton *button : {_button_modify, _button_cancel, _button_apply})
        button->setAutoDefault(false);
    _button_ok->setDefault(true);

    label->setStyleSheet("color:#a1a2a3");
    _line_edit_path->setStyleSheet("border-image:url(:/images/images/search_back.png);color:black;");
    for (QPushButton *button : {_button_modify, _button_ok, _button_cancel, _button_apply})
        setButtonStyle(button, button->objectName());

    connect(_button_apply, SIGNAL(clicked()), this, SLOT(applyPath()));
    connect(_button_ok, SIGNAL(clicked()), this, SLOT(savePath()));
    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(_button_modify, SIGNAL(clicked()), this, SLOT(selectPath()));
}

WorkPath::~WorkPath() = default;

void WorkPath::setupUi()
{
    gridLayout = DialogForm::begin(this, "WorkPath", QSize(279, 123));
    label = DialogForm::named<QLabel>(this, "label");
    gridLayout->addWidget(label, 0, 0, 1, 1);

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    _line_edit_path = DialogForm::named<QLineEdit>(this, "_line_edit_path");
    horizontalLayout_2->addWidget(_line_edit_path);
    _button_modify = DialogForm::named<QPushButton>(this, "_button_modify");
    horizontalLayout_2->addWidget(_button_modify);
    gridLayout->addLayout(horizontalLayout_2, 1, 0, 1, 1);

    // The row receives the addresses of the button members and fills them in, so it has to come
    // before retranslateUi, which uses the buttons.
    gridLayout->addLayout(DialogForm::buttonRow(this, "horizontalLayout",
                                                {{&_button_ok, "_button_ok"},
                                                 {&_button_cancel, "_button_cancel"},
                                                 {&_button_apply, "_button_apply"}}),
                          2, 0, 1, 1);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void WorkPath::retranslateUi()
{
    setWindowTitle(tr("WorkPath"));
    label->setText(tr("work path"));
    _button_modify->setText(tr("modify"));
    _button_ok->setText(tr("ok"));
    _button_cancel->setText(tr("cancel"));
    _button_apply->setText(tr("apply"));
}

void WorkPath::fitPath()
{
    // The field is as wide as the path, up to the screen's width beside the
    // dialog's frame and the button.
    const QString text = _line_edit_path->text();
    int widest = 1200;
    // The 1200 above serves only when the dialog has no screen. On a screen 1920 wide with a
    // button of 80, the limit is 1920 - 160 = 1760.
    if (const QScreen *screen = this->screen())
        widest = screen->availableGeometry().width() - 2 * _button_modify->sizeHint().width();
    const QMargins margins = _line_edit_path->textMargins() + _line_edit_path->contentsMargins();
    const int wanted = _line_edit_path->fontMetrics().horizontalAdvance(text + QLatin1Char(' ')) +
                       margins.left() + margins.right() + 12;
    // With a limit of 1760, a wanted width of 150 gives 200, 900 stays 900 and 2500 gives 1760.
    // The inner qMax keeps the upper bound from falling below 200, as qBound needs its bounds in
    // order.
    _line_edit_path->setMinimumWidth(qBound(200, wanted, qMax(200, widest)));
}

void WorkPath::selectPath()
{
    const QString folder =
        FileChooser::existingDirectory(this, tr("select directory"), _line_edit_path->text());
    // An empty answer means no folder was chosen, and the typed text stays. A chosen folder only
    // changes the field; OK or Apply must still take it.
    if (!folder.isEmpty())
        _line_edit_path->setText(folder);
}

void WorkPath::savePath()
{
    m_path = _line_edit_path->text();
    accept();
}

// Stores the path without closing the dialog. A later cancel still ends as rejected although
// path() holds the applied text, so a caller has to ask isApplied() besides the dialog's result.
// The button is then disabled, and later edits are taken by OK.
void WorkPath::applyPath()
{
    m_path = _line_edit_path->text();
    applied = true;
    _button_apply->setEnabled(false);
}
