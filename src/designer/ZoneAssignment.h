#pragma once
// Which zone the zone command offers and what each selected node receives. The
// dialog's highest zone is that of the first selected node with a zone entry; a
// node whose own highest zone is lower gets at most its own, so no node file
// receives a zone its template does not allow.

#include <QString>
#include <QtGlobal>

#include <vector>

class TAddrNode;

namespace ZoneAssignment {

inline const QString kNothingSelected = QStringLiteral("Нет выделенных элементов");
inline const QString kNoZoneNode = QStringLiteral("Ни одиному из выделенных элементов нельзя назначить зону");

/// The first node, in the given order, with a zone entry; null when none has one.
TAddrNode *sourceNode(const std::vector<TAddrNode *> &selected);
/// The refusal for this selection, or empty when the zone dialog may open.
QString refusal(const std::vector<TAddrNode *> &selected);
/// The zone the node receives when `zone` was chosen: at most its own highest zone.
quint8 zoneFor(const TAddrNode &node, quint8 zone);

} // namespace ZoneAssignment
