#pragma once
// A designer with a new project of the shipped template set, its main window and
// the structure dialogs, for driving structure windows and the components box
// offscreen. Modal dialogs are answered through ModalDialogs.h, message boxes by
// the recording dialog service.

#include "DesignerFolder.h"

#include "designer/DesignerModel.h"
#include "designer/TDragManager.h"
#include "designer/TNodesBuffer.h"
#include "designer/windows/StructureDialogs.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmStructure.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "support/WaitFor.h"

#include <QDialog>

#include <memory>

class StructureWindowTest : public DesignerFolder
{
protected:
    void SetUp() override;
    void TearDown() override;

    TNetwork &network() const { return m_model->Network(); }
    TNodesClasses &classes() const { return m_model->NodesClasses(); }
    /// The shipped template of that class position with that name.
    TNodeTypeData *type(int classPosition, const QString &name) const;

    TParentAddrNode *addController(quint8 address);
    TParentAddrNode *addBusUnit(TParentAddrNode *controller, quint8 address);
    TAddrNode *addDetector(TParentAddrNode *busUnit, quint8 address, const QString &typeName = QStringLiteral("ИПК"));

    /// A new structure window, shown.
    TfrmStructure *openWindow();
    /// Focuses the tree node whose container is that one (its first node in tree order).
    static void focus(TfrmStructure *window, const TAddrNodeContainer *container, const QString &filter = {});
    static void select(TfrmStructure *window, const std::vector<TAddrNode *> &nodes);
    /// A drag that enters the widget at that point, moves there and drops its data;
    /// then the drop's deferred consequences run.
    static void dropAt(QWidget *target, const QPoint &point, const QMimeData *data);
    /// The centre of a tree node, by its place in tree order.
    static QPoint treePoint(TfrmStructure *window, int position);
    /// Runs what the window posted to run after an event (a drop's consequences) and the
    /// layouts that follow. Nothing here waits for time to pass: for a timer, use waitFor.
    static void settle();

    static QString fileValue(const TAddrNode *node, const QString &section);

    std::unique_ptr<DesignerModel> m_model;
    std::unique_ptr<planora::TfrmMain> m_main;
    std::unique_ptr<StructureDialogs> m_dialogs;
    unsigned m_windowCount = 0;
};
