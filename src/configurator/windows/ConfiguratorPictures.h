#pragma once
// The configurator's own pictures, drawn rather than shipped: the tool-bar and menu
// images, the tree's check marks, the access marks of the properties frame and the
// operation pictures of the progress window.

#include "configurator/OperationStages.h"

#include <QIcon>
#include <QPixmap>

namespace ConfiguratorPictures {

enum class Tool {
    Open, Save, SaveAs, Exit, Messages, ClearMessages, Expand, Collapse, Check, Terminal,
    Compare, ReadCurrent, ReadAll, WriteCurrent, WriteAll
};

QIcon toolIcon(Tool tool);
/// The tree's marks: a red exclamation mark for a wrong value, a green tick for a good one.
QPixmap invalidMark();
QPixmap validMark();
/// The 20 x 20 access marks: read or write, enabled or not.
QPixmap accessMark(bool write, bool enabled);
/// The 24 x 24 picture of a device operation in the progress window.
QPixmap operationPicture(DeviceOperation operation);
/// The program's icon.
QIcon applicationIcon();

} // namespace ConfiguratorPictures
