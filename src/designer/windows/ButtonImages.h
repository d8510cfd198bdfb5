#pragma once
// The pictures of the designer's tool buttons and menu items by their image index,
// shared by the main window and the child windows: the desktop's icon theme where it
// has the picture, else the widget style's own.

#include <QIcon>

namespace ButtonImages {

/// The picture of that image index; an empty icon for an index without one.
QIcon icon(int imageIndex);

} // namespace ButtonImages
