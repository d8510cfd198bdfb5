#pragma once
// The designer's own pictures: the window icon.

#include <QIcon>

namespace DesignerPictures {

/// A red alarm bell over a network line.
QIcon applicationIcon();

} // namespace DesignerPictures
