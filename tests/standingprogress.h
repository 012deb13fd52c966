#pragma once
// The progress standing over the window, if any: it is not modal, so it is found
// among the visible top-level widgets.
#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

inline QProgressDialog *standingProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<QProgressDialog *>(widget);
        if (progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}
