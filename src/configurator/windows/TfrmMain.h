#pragma once
// The configurator's main window: the object tree of one device file on the left,
// the property frames of the selected node on the right, the message log below,
// menus and tool bars for the file, the view, the device operations and the port.
// It decides little itself: loading, checking and saving are DeviceDocument's, the
// device operations DeviceOperations', the command line CommandLine's; the session
// (DeviceSession) holds them with the port and the formula engine, as a batch run's
// does. The window is the interactive configurator: a batch line runs with BatchRun
// and no main window.

#include "configurator/CommandLine.h"
#include "configurator/DeviceDocument.h"
#include "configurator/DeviceSession.h"
#include "configurator/FormulaEditorHost.h"
#include "configurator/OperationHost.h"
#include "configurator/windows/FrameHost.h"
#include "platform/ui/TerminalWindowOwner.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeView;
class QVBoxLayout;
class PermanentReading;
class PortMenus;
class TframeData;
class TframeFormulaEditor;
class TMultiGrid;
class TWinSpinEdit;
class TfrmTerminal;

namespace tunexa {

class DeviceOperations;
class MessagesGrid;
class TDataTransfer;
class TframeDefaultData;
class TframeDefaultEditor;
class TframeDictionaryData;
class TframeParameterName;
class TfrmProgress;
class TProcessCtrl;

class TfrmMain : public QMainWindow,
                 public FrameHost,
                 public OperationHost,
                 public FormulaEditorHost,
                 public TerminalWindowOwner
{
    Q_OBJECT

public:
    explicit TfrmMain(TProcessCtrl &process, QWidget *parent = nullptr);
    ~TfrmMain() override;

    /// The start-up: the port menus, the command line, the argument database with the
    /// formula engine and the device operations, the frames, then the file. False when
    /// the program must end at once (no database: code 6; no file chosen: code 0).
    bool FormCreate(const CommandLine &commandLine);

    TDataTransfer *Transfer() const { return &m_session->Transfer(); }
    /// The device operations, there once the argument database is open.
    DeviceOperations *Operations() const { return m_session->Operations(); }
    TfrmProgress *Progress() const { return frmProgress.get(); }
    TfrmTerminal *Terminal() const { return frmTerminal.get(); }
    QModelIndex FocusedNode() const;
    /// The object of the focused node; nullptr for the root.
    TElement *FocusedElement() const;
    bool MessagesVisible() const;
    void ShowMessages(bool visible);
    void EnableReadCurrent(bool enabled);
    void EnableWriteCurrent(bool enabled);
    /// Shows the frames of the node again (after a read changed its values).
    void vtvDictionaryFocusChanged(const QModelIndex &node);

    // FrameHost
    DeviceDocument &Document() override { return m_document; }
    TProcessCtrl &Process() override { return m_process; }
    bool ProgrammaticChange() const override { return m_programmaticChange; }
    void SetProgrammaticChange(bool on) override { m_programmaticChange = on; }
    void SetEditPending(bool on) override { m_document.EditPending = on; }
    void SetModified(bool modified) override;
    void CommitPending() override;
    bool ValidateCurrent() override;
    QWidget *CurrentEditor() const override { return m_currentEditor; }
    bool CanRestoreDefault() const override;
    void FocusNextNode() override;

    // OperationHost
    void commitPending() override { CommitPending(); }
    bool validateElement(TElement &element) override;
    bool checkAll() override { return m_document.CheckAll(); }
    void showMessages() override { ShowMessages(true); }
    void repaintTree() override;
    void setElementState(const TElement &element, NodeState state) override;

    // FormulaEditorHost
    bool programmaticChange() const override { return m_programmaticChange; }
    void formulaEdited() override;
    void repaintElement(const TElement &element) override;

    // TerminalWindowOwner
    void terminalWindowShown(bool shown) override;

    // Frames
    bool InitFrames();
    void DeinitFrames();
    void ShowFrame(TframeData *frame);
    void HideControl(QWidget *control);
    void HideFrames();
    void ShowDictionary(TDictionary *dictionary);
    void ShowElement(TElement *element);

    // Files
    void LoadFile(const QString &name);
    void FillComPortMenus();

    // Menu and tool-bar commands
    void mnuMain_OpenClick();
    void mnuMain_SaveClick();
    void mnuMain_SaveAsClick();
    void mnuMain_CheckClick();
    void mnuMain_TerminalClick();
    void mnuMain_ReadCurrentClick();
    void mnuMain_WriteCurrentClick();
    void mnuMain_ReadVisibleClick();
    void mnuMain_WriteVisibleClick();
    void mnuMain_CompareVisibleClick();
    void mgdMsgsDblClick();
    void Copy1Click();
    void CheckBox2Click();

    QString FileToOpen;
    bool CaptionFixed = false;

    // Menus; each tool button shares its menu item's action.
    QMenu *mnuMain_File;
    QAction *mnuMain_Open;
    QAction *mnuMain_Save;
    QAction *mnuMain_SaveAs;
    QAction *mnuMain_Exit;
    QMenu *mnuMain_View;
    QAction *mnuMain_Expand;
    QAction *mnuMain_Collapse;
    QAction *mnuMain_Msgs;
    QAction *mnuMain_Terminal;
    QMenu *mnuMain_Action;
    QAction *mnuMain_Check;
    QAction *mnuMain_ClearMsgs;
    QAction *mnuMain_CompareVisible;
    QAction *mnuMain_ReadCurrent;
    QAction *mnuMain_ReadVisible;
    QAction *mnuMain_WriteCurrent;
    QAction *mnuMain_WriteVisible;
    QMenu *mnuMain_Connection;
    PortMenus *Ports;

    QToolBar *tlbMain;
    QToolBar *tlbComPort;
    QToolBar *tlbDebug;
    QCheckBox *CheckBox2;
    TWinSpinEdit *wseCtrlr;
    TWinSpinEdit *wseBus;
    TWinSpinEdit *wseNode;

    QSplitter *splMsgs;
    QSplitter *splMain;
    QTreeView *vtvDictionary;
    QScrollArea *scrMain;
    QWidget *pnlMsgs;
    TMultiGrid *mgdMsgs;
    QPushButton *btnMsgsClose;
    QPushButton *btnMsgsClear;

    TframeParameterName *frameParameterName;
    TframeDefaultData *frameDefaultData;
    TframeDefaultEditor *frameDefaultEditor;
    TframeDictionaryData *frameDictionaryData;
    TframeFormulaEditor *frameFormulaEditor;

    /// The debug bar's permanent reading (CheckBox2) with its 777 ms timer.
    PermanentReading *PermanentReadingTimer1;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createPanes();
    void applyCommandLine(const CommandLine &line);
    void applyDialogMode(bool on);
    void applyDebugMode(bool on);
    void treeRebuilt();
    void currentNodeChanged(const QModelIndex &current, const QModelIndex &previous);
    void focusChanged(QWidget *old, QWidget *now);
    void fitMessageColumns();
    void showFileCaption();
    /// Asks whether to save a modified file; false when the caller must stop.
    bool askToSave();
    /// Runs one device operation unless one is running; false when none ran.
    bool runOperation(const std::function<void()> &operation);
    /// Save As and the device operations need a file open.
    void updateFileCommands();
    QModelIndex nodeOf(const TElement &element) const;
    std::vector<TframeData *> frames() const;

    TProcessCtrl &m_process;
    std::unique_ptr<DeviceSession> m_session;
    /// The session's document.
    DeviceDocument &m_document;
    /// The tool bar's place of CheckBox2, shown with it.
    QAction *m_permanentReadingItem = nullptr;
    std::unique_ptr<MessagesGrid> m_messagesGrid;
    std::unique_ptr<TfrmTerminal> frmTerminal;
    std::unique_ptr<TfrmProgress> frmProgress;
    QWidget *m_framesHolder;
    QVBoxLayout *m_framesLayout;
    QPointer<QWidget> m_currentEditor;
    QPersistentModelIndex m_lastFocused;
    bool m_programmaticChange = false;
    bool m_readCurrentAllowed = false;
    bool m_writeCurrentAllowed = false;
    bool m_framesInitialised = false;
};

} // namespace tunexa
