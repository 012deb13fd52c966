#pragma once
// The strip beside the document tabs: three selector buttons and three panel pages.
#include "base/language.h"
#include "editor/commandpanel.h"
#include "editor/documentkind.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;

class MyCommand : public QWidget
{
    Q_OBJECT
public:
    explicit MyCommand(QSplitter *splitter, QWidget *parent = nullptr);

    void showPanel(CommandPanel panel);
    // Opens the panel that suits a document of the kind.
    void showPanelForDocument(DocumentKind kind);
    CommandPanel currentPanel() const;
    // An open strip is at least as wide as its buttons and the widest of its
    // pages needs; the splitter gives it that much at once.
    void fitOpenPanel();

    QWidget *scriptWidget() const { return _widget_script; }
    QWidget *commandWidget() const { return _widget_command; }
    QWidget *uiWidget() const { return _widget_ui_control; }

    // The image resource of a selector button for the given language.
    static QString buttonImage(const QString &baseName, Language language);

signals:
    void reLoadFileFunctions();
    // Before a page is shown, so that a page built on first use is ready for it.
    void pageAboutToShow(CommandPanel panel);

public slots:
    void selectScriptWidget();
    void selectCommandWidget();
    void selectUiWidget();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    QWidget *_widget_ui_control;
    QWidget *_widget_script;
    QWidget *_widget_command;
    QPushButton *_button_recent_command;
    QPushButton *_button_script_function;
    QPushButton *_button_ui_control;

private:
    void setButtonImages(CommandPanel selected);
    // Shows the panel, or collapses the strip when it is the one on show.
    void togglePanel(CommandPanel panel);

    QSplitter *m_splitter;
    QList<int> m_savedSizes{1, 1};
    bool m_commandOpen = false;
    bool m_scriptOpen = false;
    bool m_uiOpen = false;
    DocumentKind m_lastDocumentKind = DocumentKind::Other;
    bool m_keepsWidth = false;
};
