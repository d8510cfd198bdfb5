#pragma once
// The data a drag carries between the designer's windows. The MIME type tells
// the sources apart: nodes from a structure window's list (the nodes themselves
// wait in the drag manager) or a device template from the components box (named
// by its section in templates.ini). Both name the process that started the drag,
// so that a drag from another designer is never taken for one of ours.

#include "designer/DropDecision.h"

#include <QString>

class QMimeData;
class TNodeTypeData;
class TNodesClasses;

namespace DragMime {

inline const QString kNodesType = QStringLiteral("application/x-planora-structure-nodes");
inline const QString kTemplateType = QStringLiteral("application/x-planora-device-template");

/// The data of a drag of the drag manager's nodes.
QMimeData *forNodes();
/// The data of a drag of a device template.
QMimeData *forTemplate(const TNodeTypeData &type);

/// Where the data came from; Other for anything not started by this process.
DragSource sourceOf(const QMimeData *data);
/// The template a palette drag carries, looked up in the catalogue; null when it
/// is none or no longer in the catalogue.
TNodeTypeData *templateOf(const QMimeData *data, const TNodesClasses &classes);

} // namespace DragMime
