/*
 * Builds and frees the designer's model objects, and publishes several of them through globals for
 * the object's lifetime.
 */
#include "designer/DesignerModel.h"

#include "designer/TDragManager.h"
#include "designer/TNodesBuffer.h"
#include "model/TMessagesList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TPlansList.h"
#include "model/TProject.h"
#include "model/TResLib.h"

// Members are built in declaration order, so every object the project receives by reference
// already exists; the globals are set only after all construction has succeeded.
DesignerModel::DesignerModel()
    : m_copyPasteBuffer(std::make_unique<TNodesBuffer>()),
      m_dragManager(std::make_unique<TDragManager>()),
      m_nodesClasses(std::make_unique<TNodesClasses>()),
      m_resLib(std::make_unique<TResLib>()),
      m_network(std::make_unique<TNetwork>()),
      m_plansList(std::make_unique<TPlansList>()),
      m_messagesList(std::make_unique<TMessagesList>()),
      m_project(std::make_unique<TProject>(*m_network, *m_nodesClasses, *m_resLib, *m_plansList, *m_messagesList))
{
    ::CopyPasteBuffer = m_copyPasteBuffer.get();
    ::DragManager = m_dragManager.get();
    ::ResLib = m_resLib.get();
    ::PlansList = m_plansList.get();
    ::MessagesList = m_messagesList.get();
}

DesignerModel::~DesignerModel()
{
    // The project goes first because it holds references to the network, classes, picture library,
    // plans and messages; each global is nulled right after its object is freed.
    m_project.reset();
    m_network.reset();
    m_plansList.reset();
    ::PlansList = nullptr;
    m_messagesList.reset();
    ::MessagesList = nullptr;
    m_nodesClasses.reset();
    m_resLib.reset();
    ::ResLib = nullptr;
    m_dragManager.reset();
    ::DragManager = nullptr;
    m_copyPasteBuffer.reset();
    ::CopyPasteBuffer = nullptr;
}
