#pragma once
// The designer's model objects for one run: the node clipboard, the drag manager,
// node classes, picture library, network, plan list, message list and the project.
// They are made in that order and freed project first, so that closing the project
// still finds the network and plans it clears; the two node buffers go last. The
// buffers, picture library, plan list and message list are also reachable through
// their globals (CopyPasteBuffer, DragManager, ResLib, PlansList, MessagesList)
// while this object lives.

#include <memory>

class TDragManager;
class TMessagesList;
class TNetwork;
class TNodesBuffer;
class TNodesClasses;
class TPlansList;
class TProject;
class TResLib;

class DesignerModel
{
public:
    DesignerModel();
    /// Frees the project (which closes it and deletes the working folder), then the
    /// network, plan list, message list, node classes, picture library, drag manager
    /// and clipboard.
    ~DesignerModel();
    DesignerModel(const DesignerModel &) = delete;
    DesignerModel &operator=(const DesignerModel &) = delete;

    TNodesClasses &NodesClasses() const { return *m_nodesClasses; }
    TResLib &ResLib() const { return *m_resLib; }
    TNetwork &Network() const { return *m_network; }
    TPlansList &PlansList() const { return *m_plansList; }
    TMessagesList &MessagesList() const { return *m_messagesList; }
    TProject &Project() const { return *m_project; }

private:
    std::unique_ptr<TNodesBuffer> m_copyPasteBuffer;
    std::unique_ptr<TDragManager> m_dragManager;
    std::unique_ptr<TNodesClasses> m_nodesClasses;
    std::unique_ptr<TResLib> m_resLib;
    std::unique_ptr<TNetwork> m_network;
    std::unique_ptr<TPlansList> m_plansList;
    std::unique_ptr<TMessagesList> m_messagesList;
    std::unique_ptr<TProject> m_project;
};
