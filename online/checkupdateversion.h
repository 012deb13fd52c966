#pragma once
// The update-check dialog. The web exchange is not built yet: a check reports
// that it is not available instead of pretending to have asked.
#include <QDialog>

class ManageDebugInfo;
class QLabel;
class QPushButton;

class CheckUpdateVersion : public QDialog
{
    Q_OBJECT
public:
    CheckUpdateVersion(ManageDebugInfo *log, QWidget *parent = nullptr);

    void checkVersion(bool showResult);
    bool showResult() const { return m_showResult; }

    // The service address; LUMORA_UPDATE_URL replaces it (tests point it at 127.0.0.1).
    static QString serviceUrl();

public:
    QLabel *_label_content;
    QPushButton *_button_ok;
    QPushButton *_button_cancel;

private:
    ManageDebugInfo *m_log;
    bool m_showResult = false;
};
