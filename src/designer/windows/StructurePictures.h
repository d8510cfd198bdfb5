#pragma once
// The pictures of the structure window: its commands, the info panel's pictures
// for no selection and for several selected nodes, and the duplicate-address
// warning. The desktop's icon theme where it has the picture, else the widget
// style's own.

#include "designer/StructureCommandState.h"

#include <QIcon>

namespace StructurePictures {

QIcon command(StructureCommand command);
/// The view button's picture.
QIcon views();
/// 32 x 32: image 0 stands for an empty selection, image 1 for several nodes.
QPixmap info(int image);
QIcon warning();
QIcon close();

} // namespace StructurePictures
