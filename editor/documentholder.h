#pragma once
// Whoever holds the open documents, as the editor's dialogs see it: they work
// on its current document at the time they run.
class TextDocument;

class DocumentHolder
{
public:
    // The document in the current tab; null when none is open.
    virtual TextDocument *currentDocument() const = 0;

protected:
    ~DocumentHolder() = default;
};
