#pragma once
// A structure window: the tree of the network's containers on the left, the nodes
// of the container focused there on the right in one of four views, a warning
// about repeated addresses above and a description of the selection below. It
// edits the network through the structure commands, the node clipboard and drag
// and drop, within itself and with other structure windows and the components
// box. Any number may be open; the main window's fan-out keeps them all current.

#include "designer/DropInfo.h"
#include "designer/ListViewStyle.h"
#include "designer/NodeCommands.h"
#include "designer/NodeListModel.h"
#include "designer/StructureCommandState.h"
#include "designer/StructureEditor.h"
#include "designer/StructureTreeModel.h"
#include "designer/ProcessEventsPump.h"
#include "designer/windows/MainWindowFanOut.h"
#include "designer/windows/ProgressGivingBack.h"
#include "designer/windows/TListedForm.h"

#include <QTimer>

#include <array>
#include <optional>

class InsertMark;
class NodeListDelegate;
class PortMenus;
class SerialCapture;
class SystemSerialPort;
class QAbstractItemView;
class QDropEvent;
class QFrame;
class QItemSelectionModel;
class QLabel;
class QListView;
class QMenu;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class TNodeTypeData;
class TNodesBuffer;
struct StructureDialogs;

class TfrmStructure : public TListedForm
{
    Q_OBJECT
public:
    TfrmStructure(planora::TfrmMain &mainForm, int imageIndex, unsigned number, StructureDialogs &dialogs);
    ~TfrmStructure() override;

    void BuildTree();
    /// With `rebuild` the tree is built again and the node at the focused node's
    /// position is focused; otherwise the list is refilled, unless a name is being
    /// edited in it.
    void Refresh(bool rebuild) override;
    void RefreshNodeCaption(TAddrNode *node) override;
    /// The container of the focused tree node; null when none is focused.
    TAddrNodeContainer *GetCurrentContainer() const;
    /// The controller the device commands start from: the topmost ancestor of the
    /// focused container's owner, else of the first selected node; null for none.
    TAddrNode *GetCurrentController() const;
    void ShowDuplicateAddresses();

    /// Adds components of the template to the container in front of `before`, after
    /// the level check and the add dialog.
    void AddNodes(const TNodeTypeData *type, TAddrNodeContainer *container, TAddrNode *before);
    void SetZones(quint8 zone);
    /// Pastes the buffer into the target node's children or, without a target, into
    /// the current list in front of `before`; false when it was refused.
    bool PasteNodes(TAddrNode *target, TAddrNode *before, TNodesBuffer &buffer);
    /// Pastes the drag buffer where the last drop went.
    bool DropNodes(const DropInfo &info);

    // Device reads and writes, one configurator run per node, logged in the progress
    // window; each is true when no node failed.
    bool ReadSystem();
    bool WriteSystem();
    bool ReadSelected();
    bool WriteSelected();
    bool ReadNodes(const std::vector<TAddrNode *> &nodes);
    bool WriteNodes(const std::vector<TAddrNode *> &nodes);
    /// Opens and closes the window's port: false when it cannot be opened.
    bool CheckPort();
    /// Reads the bus and device tables of an empty controller and creates the nodes
    /// they name, logged in the progress window; true when every level was read.
    bool ReadSimpleTopology(TAddrNode *controller);

    /// Writes the report of the current controller (mode 1 system, 2 formulas) and
    /// opens it with the desktop's program for it.
    void CreateReport(const QString &fileName, int mode);

    /// The window's port and the rate chosen in its menus.
    SystemSerialPort *port() const { return VaComm; }
    PortMenus *portMenus() const { return m_portMenus; }

    // What tests and the other windows reach.
    QAction *action(StructureCommand command) const { return m_actions[std::size_t(command)]; }
    QAction *contextAction(StructureCommand command) const { return m_contextActions[std::size_t(command)]; }
    QAction *viewAction(ListViewStyle style) const { return m_viewActions[std::size_t(style)]; }
    QAction *viewButtonAction() const { return m_viewButton; }
    QMenu *dragDropMenu() const { return pumDragDrop; }
    QMenu *contextMenu() const { return pumDataContext; }
    QTreeView *structureTree() const { return vtvStructure; }
    /// The view that shows the list now.
    QAbstractItemView *listView() const;
    NodeListModel &listModel() { return m_listModel; }
    StructureTreeModel &treeModel() { return m_treeModel; }
    ListViewStyle viewStyle() const { return m_listModel.viewStyle(); }
    /// The selected nodes, top to bottom.
    std::vector<TAddrNode *> selectedNodes() const;
    QString infoText() const;
    bool duplicateWarningShown() const;
    const DropInfo &dropInfo() const { return m_dropInfo; }

    void setViewStyle(ListViewStyle style);
    /// Shows the context menu's state for the present selection, as it pops up.
    void pumDataContextPopup();

protected:
    /// Not while a command works on nodes: every designer window is disabled then, and
    /// this one may be the one running it.
    bool canClose() override { return isEnabled(); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createLayout();
    QAction *makeCommand(StructureCommand command, const QString &caption, const QKeySequence &shortcut,
                         const QString &hint, void (TfrmStructure::*handler)());

    /// The tree's column as wide as its widest caption, at least the pane's width.
    void fitTreeColumn();
    void vtvStructureFocusChanged();
    void fillList();
    void elvDataItemSelectionChanged();
    void showInfo(const std::vector<TAddrNode *> &selected);
    void openEditor(TAddrNode *node, int baudRate);

    void mnuStructure_OpenEditorClick();
    void mnuStructure_CutClick();
    void mnuStructure_CopyClick();
    void mnuStructure_PasteClick();
    void mnuStructure_RenameNodeClick();
    void mnuStructure_ChangeAddressClick();
    void mnuStructure_GroupClick();
    void mnuStructure_RemoveNodeClick();
    void mnuStructure_SelectAllClick();
    void mnuStructure_AddressingClick();
    void mnuStructure_LogClick();
    void mnuStructure_ReadSimpleTopologyClick();
    void mnuStructure_ReportClick();
    void mnuFormula_ReportClick();
    void reportClick(int mode);
    void mnuStructure_ReadSystemClick() { ReadSystem(); }
    void mnuStructure_WriteSystemClick() { WriteSystem(); }
    void mnuStructure_ReadSelectedClick() { ReadSelected(); }
    void mnuStructure_WriteSelectedClick() { WriteSelected(); }
    /// The frame of the four device commands: kind 0 read system, 1 write system,
    /// 2 read selected, 3 write selected.
    bool runDeviceCommand(int kind);
    void tlbViewClick();
    void takeUp(quint8 mode);
    TAddrNode *actedNode() const;

    // Drag and drop
    bool listDragEvent(QAbstractItemView *view, QEvent *event);
    bool treeDragEvent(QEvent *event);
    void elvDataDragDrop(QAbstractItemView *view, QDropEvent *event);
    void vtvStructureDragDrop(QDropEvent *event);
    void updateDropInfo(QAbstractItemView *view, const QPoint &position);
    void tmrHoverTimer();
    void releasePalette();

    void information(const QString &text);
    void error(const QString &text);

    StructureDialogs &m_dialogs;
    TNetwork &m_network;
    TNodesClasses &m_classes;
    MainWindowFanOut m_fanOut;
    ProcessEventsPump m_pump;
    ProgressGivingBack m_innerProgress;
    StructureEditor m_editor;
    NodeCommands m_nodeCommands;
    StructureTreeModel m_treeModel;
    NodeListModel m_listModel;

    std::array<QAction *, kStructureCommandCount> m_actions{};
    std::array<QAction *, kStructureCommandCount> m_contextActions{};
    std::array<QAction *, 4> m_viewActions{};
    QAction *m_viewButton = nullptr;

    QToolBar *tlbMain = nullptr;
    /// The window's own port (its port and rate travel to the configurator) and its menus.
    SystemSerialPort *VaComm = nullptr;
    PortMenus *m_portMenus = nullptr;
    /// Frames of the port, for the topology read.
    SerialCapture *VaCapture = nullptr;
    QMenu *pumView = nullptr;
    QMenu *pumDataContext = nullptr;
    QMenu *pumDragDrop = nullptr;
    QFrame *pnlDuplAddrInfo = nullptr;
    QTreeView *vtvStructure = nullptr;
    QStackedWidget *pnlData = nullptr;
    QListView *elvData = nullptr;
    QTreeView *elvDataReport = nullptr;
    QItemSelectionModel *m_listSelection = nullptr;
    NodeListDelegate *m_delegate = nullptr;
    InsertMark *m_listMark = nullptr;
    InsertMark *m_reportMark = nullptr;
    QLabel *imgInfo = nullptr;
    QLabel *htmllblInfo = nullptr;

    DropInfo m_dropInfo;
    QTimer tmrHover;
    /// The tree node last under a drag, by its place in tree order; -1 for none.
    int m_hoverNode = -1;
    bool m_treeDragActive = false;
    /// Where the right button went down in a list, until a drag starts from there.
    std::optional<QPoint> m_rightPress;
};
