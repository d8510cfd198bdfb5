#pragma once
// The designer's own pictures: the window icon, and the key of password protection,
// which widget styles do not carry.

#include <QIcon>

namespace DesignerPictures {

/// A red alarm bell over a network line.
QIcon applicationIcon();
/// A golden key.
QIcon keyIcon();

} // namespace DesignerPictures
