/*
 * Passes only the parent on to QObject; the other arguments go unused.
 */
#include "editor/managefile.h"

ManageFile::ManageFile(QWidget *tabParent, const QString &path, QObject *parent) : QObject(parent)
{
    Q_UNUSED(tabParent);
    Q_UNUSED(path);
}

ManageFile::~ManageFile() = default;
