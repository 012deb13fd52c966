#pragma once
// How the studio's dialogs build their parts: the dialog named and sized around a
// grid, its children named as the style sheets and the tests know them, and rows of
// buttons.
#include <QSize>

#include <initializer_list>
#include <utility>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

class DialogForm
{
public:
    // Names the dialog (unless it has a name already), sizes it, and gives it its grid.
    static QGridLayout *begin(QDialog *dialog, const char *name, const QSize &size);
    // The same, the grid with the spacing and margins of the device and online dialogs.
    static QGridLayout *beginSpaced(QDialog *dialog, const char *name, const QSize &size);
    // A new child of parent, named.
    template <typename T> static T *named(QWidget *parent, const char *name)
    {
        auto *child = new T(parent);
        child->setObjectName(name);
        return child;
    }
    // A new row, named, holding new buttons of dialog named as given, in that order.
    static QHBoxLayout *buttonRow(QDialog *dialog, const char *rowName,
                                  std::initializer_list<std::pair<QPushButton **, const char *>> buttons);
};
