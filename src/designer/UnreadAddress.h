#pragma once
// A node whose node file gives no address (300, "abc", no key at all) must reach no
// device: the number its 8-bit field holds would name another device on the same
// line. Every exchange the designer starts for a node addresses it by its own
// address and those of its bus unit and controller: the configurator's batch read
// and write, the node editor, the journals and the topology read. Each asks here
// before anything is started, and stays refused until the user gives the node an
// address ("Изменить адрес...", automatic addressing).

#include <QString>

class TAddrNode;

namespace UnreadAddress {

/// The first of the node, its bus unit and its controller whose file gives no
/// address; null when the node's device address reads whole.
const TAddrNode *on(const TAddrNode &node);

/// The progress-log line of a device run refused for the node (it begins with
/// " - " and names the node); empty when the run may go on.
QString runRefusal(const TAddrNode &node);

/// The information box of an exchange refused for the node; empty when it may run.
QString commandRefusal(const TAddrNode &node);

} // namespace UnreadAddress
