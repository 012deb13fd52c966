#pragma once
// The log console: time-stamped lines in a read-only editor, bounded in size.
#include <QObject>
#include <QPointer>

class TextDocument;

class ManageDebugInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxLines = 100000;
    static constexpr int trimLines = 50000;

    explicit ManageDebugInfo(TextDocument *editor, QObject *parent = nullptr);
    ~ManageDebugInfo() override;

    TextDocument *editor() const;
    void clear();
    bool isEmpty() const;

public slots:
    void inputString(const QString &text);

private:
    QPointer<TextDocument> m_editor;
};
