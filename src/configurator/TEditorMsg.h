#pragma once
// One entry of the configurator's message log: its kind, the tree node it is about
// (if any), the text, and what the text is about (a caption, a file name, "-").

#include "configurator/MessageLog.h"
#include "configurator/TreeNodeId.h"

#include <QString>

namespace tunexa {

class TEditorMsg
{
public:
    TEditorMsg(quint8 kind, TreeNodeId node, QString text, QString objectText)
        : Kind(kind), Node(node), Text(std::move(text)), ObjectText(std::move(objectText))
    {
    }

    /// A MessageKind, or any other value for a plain message.
    quint8 Kind;
    /// kNoNode, or a node that may no longer be in the tree.
    TreeNodeId Node;
    QString Text;
    QString ObjectText;
};

} // namespace tunexa
