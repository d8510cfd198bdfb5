#pragma once
// Listing a folder in the order Windows gives names: its file systems keep a
// folder sorted by names compared as upper-case UTF-16 units, so "10.bmp" comes
// before "9.bmp", and "_c.bmp" after "B.bmp". Pictures numbered by their place in
// a folder keep their numbers only in that order, never in readdir order.

#include <QString>
#include <QStringList>

namespace FolderListing {

/// True when `a` comes before `b` in a Windows folder listing.
bool windowsNameLess(const QString &a, const QString &b);

/// The regular files of `folder` (hidden ones too) whose names end in `extension`
/// (".bmp"; letter case ignored), in Windows listing order; names only.
QStringList filesWithExtension(const QString &folder, const QString &extension);

} // namespace FolderListing
