#pragma once
// Copy and removal of whole folder trees. Linked folders are never followed.
#include <QString>

// Copies the visible content of source into target (created one level when
// missing); editable text files are converted to UTF-8 in the copy. Refuses a
// target that lies inside the source. True when every entry was copied.
bool copyDirectory(const QString &source, const QString &target, bool overwrite);
// Removes exactly the named folder with its visible content (links are removed,
// never what they point to); its parents are left alone. True when it is gone.
bool removeDirectory(const QString &folder);
