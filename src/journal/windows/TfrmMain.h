#pragma once
// The journal reader's main window: the three journal pages with their grids, the
// message panel under them, the menus and tool bars, the port and baud-rate
// choice and the debug tool bar. It owns the journals, the request layer, the
// reader of the current layout and the grid styles; the read, the export and the
// message log are done by the journal library, this window shows and wires them.

#include "controls/MultiGridSurface.h"
#include "journal/ReaderJournals.h"
#include "journal/TLogReadersFactory.h"
#include "platform/ui/TerminalWindowOwner.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class DocumentOpener;
class PortMenus;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class SerialCapture;
class SystemSerialPort;
class TGridStyle;
class TMultiGrid;
class TWinSpinEdit;
class TfrmReadWizard;
class TfrmTerminal;

namespace chronika {

class TDataTransfer;
class TMsgsList;
class TProcessCtrl;
class TfrmProgress;

class TfrmMain : public QMainWindow, private TerminalWindowOwner
{
    Q_OBJECT

public:
    /// Creates the window in the order of FormCreate; arguments are the command
    /// line after the program path.
    TfrmMain(TProcessCtrl &processCtrl, DocumentOpener &opener, const QStringList &arguments,
             QWidget *parent = nullptr);
    ~TfrmMain() override;

    void SetDataDir(const QString &text);
    void SetLayoutType(int n);
    /// Reads both journals (the read command); false when nothing was read.
    bool ReadLogs();
    void ShowMessages(bool v);
    bool MessagesVisible() const;
    /// Exports the journal of the page shown (the Save command).
    void ExportToHtml(const QString &fileName);
    /// The journal Save exports: the one of the page shown.
    TLog *ExportTarget() const;

    /// The time written on exported pages (tests fix it).
    std::function<QDateTime()> ExportClock;

    // State of the window.
    const ReaderJournals &Journals() const { return m_journals; }
    TCustomLogReader *Reader() const { return m_reader.get(); }
    TDataTransfer *Transfer() const { return m_transfer.get(); }
    TMsgsList *Messages() const { return m_messages.get(); }
    const QString &DataDir() const { return m_dataDir; }
    const QString &DeviceName() const { return m_deviceName; }
    int LayoutType() const { return m_layoutType; }
    bool CaptionFixed() const { return m_captionFixed; }
    PortMenus *Ports() const { return m_portMenus; }
    SystemSerialPort *Port() const { return m_port; }
    TfrmProgress *Progress() const { return frmProgress; }
    TfrmTerminal *Terminal() const { return frmTerminal.get(); }
    TfrmReadWizard *Wizard() const { return frmReadWizard; }

    // Controls.
    QAction *mnuMain_Save = nullptr;
    QAction *mnuMain_Exit = nullptr;
    QAction *mnuMain_Msgs = nullptr;
    QAction *mnuMain_Terminal = nullptr;
    QAction *mnuMain_ReadLogs = nullptr;
    QAction *mnuMain_ClearMsgs = nullptr;
    QMenu *mnuMain_Connection = nullptr;
    QToolBar *tlbMain = nullptr;
    QToolBar *tlbComPort = nullptr;
    QToolBar *tlbDebug = nullptr;
    TWinSpinEdit *wseCtrlr = nullptr;
    TWinSpinEdit *wseBus = nullptr;
    TWinSpinEdit *wseNode = nullptr;
    TWinSpinEdit *wseLogType = nullptr;
    QTabWidget *lmdpcLog = nullptr;
    QWidget *lmdtsCommon = nullptr;
    QWidget *lmdtsFire = nullptr;
    QWidget *lmdtsMain = nullptr;
    TMultiGrid *mgdCommonLog = nullptr;
    TMultiGrid *mgdFireLog = nullptr;
    TMultiGrid *mgdMainLog = nullptr;
    QSplitter *splMsgs = nullptr;
    QWidget *pnlMsgs = nullptr;
    TMultiGrid *mgdMsgs = nullptr;
    QPushButton *btnMsgsClose = nullptr;
    QPushButton *btnMsgsClear = nullptr;
    QTimer tmrStartUp;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createToolBars();
    void createPages();
    void createMessagePanel();
    TMultiGrid *createJournalGrid(QWidget *page, const QList<int> &widths, bool rowSelect);
    void fitTimeAndDateColumns(TMultiGrid *grid);
    void FormCreate(const QStringList &arguments);
    void applyCommandLine(const QStringList &arguments);
    void FitGridColumns(TMultiGrid *grid);
    void pnlMsgsResize();

    void mnuMain_ReadLogsClick();
    void mnuMain_SaveClick();
    void mnuMain_TerminalClick();
    void mnuMain_MsgsClick();
    void mnuMain_ClearMsgsClick();
    void tmrStartUpTimer();
    void SetDebugControls(bool debug);

    // TerminalWindowOwner
    void terminalWindowShown(bool shown) override;

    TProcessCtrl &m_processCtrl;
    DocumentOpener &m_opener;
    SystemSerialPort *m_port;
    SerialCapture *m_capture;
    PortMenus *m_portMenus = nullptr;
    std::unique_ptr<TDataTransfer> m_transfer;
    ReaderJournals m_journals;
    std::unique_ptr<MultiGridSurface> m_messagesSurface;
    std::unique_ptr<TMsgsList> m_messages;
    std::unique_ptr<TGridStyle> m_mainGridStyle;
    std::unique_ptr<TGridStyle> m_exportGridStyle;
    TLogReadersFactory m_factory;
    std::unique_ptr<TCustomLogReader> m_reader;
    QString m_dataDir;
    QString m_deviceName;
    int m_layoutType = 1;
    bool m_captionFixed = false;

    TfrmProgress *frmProgress = nullptr;
    /// A window of its own, deleted with this one.
    std::unique_ptr<TfrmTerminal> frmTerminal;
    TfrmReadWizard *frmReadWizard = nullptr;
};

} // namespace chronika
