#pragma once
// The pages of the command strip beside the document tabs.
#include <QMetaType>

enum class CommandPanel {
    // The strip is collapsed to its buttons.
    None = 0,
    // The functions of the current file.
    FileFunctions = 1,
    // The function reference of sys.db, open at start.
    Reference = 2,
    UiControls = 3,
};
Q_DECLARE_METATYPE(CommandPanel)
