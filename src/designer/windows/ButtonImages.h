#pragma once
// The pictures of the designer's tool buttons and menu items by their image index,
// shared by the main window and the child windows: the desktop's icon theme where it
// has the picture, else the widget style's own.

#include <QIcon>
#include <QStyle>

class PortMenus;
class QBoxLayout;

namespace ButtonImages {

/// The picture of that image index; an empty icon for an index without one.
QIcon icon(int imageIndex);
/// The desktop theme's picture of that name, else the widget style's fallback
/// (SP_CustomBase: the designer's own key picture).
QIcon themed(const char *themeName, QStyle::StandardPixmap fallback);
/// The port and rate buttons of a child window's tool bar, with their pictures,
/// added at the end of the layout.
void addPortButtons(PortMenus &menus, QBoxLayout *layout);

} // namespace ButtonImages
