#pragma once
// The studio's own style sheet on the whole application for as long as the
// object lives: the looks of widgets (widths, boxes, bars) depend on it.
#include <QApplication>
#include <QFile>

class StudioStyleSheet
{
public:
    StudioStyleSheet()
    {
        QFile style(QStringLiteral(":/style.qss"));
        if (style.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    }
    ~StudioStyleSheet() { qApp->setStyleSheet(QString()); }
    StudioStyleSheet(const StudioStyleSheet &) = delete;
    StudioStyleSheet &operator=(const StudioStyleSheet &) = delete;

    bool applied() const { return !qApp->styleSheet().isEmpty(); }
};
