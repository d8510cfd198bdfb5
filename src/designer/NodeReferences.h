#pragma once
// Everything outside the tree that refers to nodes of the open network: the
// clipboard, the drag buffer and the devices placed on plans. A node is dropped
// from all of them before it is freed, and they are emptied before a whole
// network goes.

class TAddrNode;

namespace NodeReferences {

/// Drops the node and every node below it from the clipboard, the drag buffer and
/// every plan. Buffers and plans that do not exist (yet) are passed over.
void forget(const TAddrNode *node);
/// Empties the clipboard and the drag buffer, as before a project closes.
void forgetAll();

} // namespace NodeReferences
