#include "online/checkupdateversion.h"

#include "app/commonfunctions.h"
#include "app/managedebuginfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CheckUpdateVersion::CheckUpdateVersion(ManageDebugInfo *log, QWidget *parent)
    : QDialog(parent), m_log(log)
{
    setObjectName("CheckUpdateVersion");
    setWindowTitle(tr("CheckUpdateVersion"));
    resize(425, 111);
    QGridLayout *grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    QHBoxLayout *top = new QHBoxLayout();
    _label_content = new QLabel(tr("find a new version"), this);
    _label_content->setObjectName("_label_content");
    top->addStretch();
    top->addWidget(_label_content);
    top->addStretch();
    QHBoxLayout *bottom = new QHBoxLayout();
    _button_ok = new QPushButton(this);
    _button_ok->setObjectName("_button_ok");
    _button_cancel = new QPushButton(this);
    _button_cancel->setObjectName("_button_cancel");
    bottom->addStretch();
    bottom->addWidget(_button_ok);
    bottom->addStretch();
    bottom->addWidget(_button_cancel);
    bottom->addStretch();
    grid->addLayout(top, 0, 0);
    grid->addLayout(bottom, 1, 0);
    setButtonStyle(_button_ok, "_button_ok");
    setButtonStyle(_button_cancel, "_button_cancel");
    connect(_button_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString CheckUpdateVersion::serviceUrl()
{
    return qEnvironmentVariable("LUMORA_UPDATE_URL");
}

void CheckUpdateVersion::checkVersion(bool showResult)
{
    m_showResult = showResult;
    _label_content->setText(tr("is checking now"));
    _button_cancel->setText(tr("cancel"));
    _button_ok->setText(tr("update right now"));
    _button_ok->setEnabled(false);
    if (m_log)
        m_log->inputString(tr("checking for a new version is not available yet"));
}
