#pragma once
// The designer's main window: a strip across the top of the screen with the main
// menu and the tool bar. It holds the project commands, opens structure windows,
// plan windows and the components box, lists every open child window in its Window
// menu, carries model changes to the open windows (the refresh fan-out) and owns the
// small dialogs of the designer.

#include "designer/ProcessEventsPump.h"
#include "designer/ProjectCommands.h"
#include "designer/ProjectWindows.h"
#include "designer/WindowList.h"
#include "designer/windows/TListedForm.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class DesignerModel;
class DocumentOpener;
class PortMenus;
class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QToolBar;
class TAddrNode;
class TfrmAbout;
class TfrmInnerProgress;
class TfrmNewPassword;
class TfrmProjectPassword;
class TfrmProgress;

namespace planora {

class TfrmMain : public QMainWindow, private ProjectWindows
{
    Q_OBJECT

public:
    /// Makes a listed child window (structure window, plan window, components box)
    /// with its image index and running number.
    using ListedFormFactory = std::function<TListedForm *(TfrmMain &mainForm, int imageIndex, unsigned number)>;
    struct ChildWindows
    {
        ListedFormFactory structureWindow;
        ListedFormFactory planWindow;
        ListedFormFactory componentsBox;
        /// "Тревожные сообщения...": the messages dialog, shown modally.
        QDialog *alarmMessages = nullptr;
    };

    explicit TfrmMain(DesignerModel &model);
    ~TfrmMain() override;

    DesignerModel &model() const { return m_model; }
    void setChildWindows(ChildWindows windows);

    // Project commands
    bool NewProject();
    bool OpenProject();
    bool SaveProject(bool saveAs);
    bool QuerySave();
    bool CloseProject();
    bool RecoverProject();
    /// The first project of a run: recovered from the working folder or new.
    bool openFirstProject();

    // Components box
    void ShowComponentsBox();
    void CloseComponentsBox();
    TListedForm *frmComponentsBox() const { return m_componentsBox; }

    // Window list, kept by the listed windows themselves
    void AddWindowItem(TListedForm *form);
    void RemoveWindowItem(TListedForm *form);
    void CheckWindowItem(TListedForm *form);
    const WindowList &windowList() const { return m_windowList; }
    /// The main menu's commands act from the listed window too, whichever of the
    /// designer's windows is active; a key the window gives a command of its own
    /// stays the window's.
    void lendMenuShortcuts(QWidget &window);

    // Refresh fan-out
    void RefreshStructureWindows(bool rebuild);
    void RefreshNodeCaption(TAddrNode *node);
    void RefreshPlanWindows(bool rebuild);

    /// Fills a device window's port menus and port button with the serial ports
    /// present: the port chosen before stays chosen while it exists.
    void FillComPortMenus(PortMenus &menus);

    // The dialogs the designer makes once and keeps for the run
    // (top-level windows of their own: a child of the main window would be disabled
    // with it while an operation runs).
    TfrmInnerProgress *frmInnerProgress() const { return m_frmInnerProgress.get(); }
    TfrmNewPassword *frmNewPassword() const { return m_frmNewPassword.get(); }
    TfrmProjectPassword *frmProjectPassword() const { return m_frmProjectPassword.get(); }
    TfrmAbout *frmAbout() const { return m_frmAbout.get(); }
    /// The progress log of device reads and writes.
    TfrmProgress *frmProgress() const { return m_frmProgress.get(); }
    /// What opens a written report: the desktop's default program, unless another is set.
    DocumentOpener &documentOpener() const { return *m_documentOpener; }
    /// Null: the desktop's opener again.
    void setDocumentOpener(DocumentOpener *opener);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // ProjectWindows
    QString caption() const override;
    void setCaption(const QString &caption) override;
    void openProjectWindows() override;
    bool closeProjectWindows() override;

    void mnuMain_NewClick();
    void mnuMain_OpenClick();
    void mnuMain_SaveClick();
    void mnuMain_SaveAsClick();
    void mnuMain_CloseClick();
    void mnuMain_ComponentsBoxClick();
    void mnuMain_NewStructWndClick();
    void mnuMain_NewPlanWndClick();
    void mnuMain_AlarmMessagesClick();
    void mnuMain_PasswordProtectionClick();
    void mnuMain_AboutClick();
    void WindowItemClick(QObject *window);
    /// The window a main-menu command was given in (its keys act from every listed
    /// window): the dialogs it opens belong to that window.
    QWidget &commandWindow();

    void createMenu();
    void createToolBar();
    void fitStrip();
    void showWindowItems();
    QAction *addCommand(QMenu *menu, const char *name, const QString &text, int imageIndex,
                        const QKeySequence &shortcut, void (TfrmMain::*handler)());
    void openListedWindow(const ListedFormFactory &factory, int imageIndex, WindowList::Kind kind);
    std::vector<TListedForm *> listedWindows(const char *className) const;

    DesignerModel &m_model;
    ProjectCommands m_commands;
    ProcessEventsPump m_eventPump;
    WindowList m_windowList;
    ChildWindows m_childWindows;
    QPointer<TListedForm> m_componentsBox;

    QMenu *mnuMain_Window = nullptr;
    QAction *mnuMain_New = nullptr;
    QAction *mnuMain_Open = nullptr;
    QAction *mnuMain_Save = nullptr;
    QAction *mnuMain_SaveAs = nullptr;
    QAction *mnuMain_Close = nullptr;
    QAction *mnuMain_ComponentsBox = nullptr;
    QAction *mnuMain_NewStructWnd = nullptr;
    QAction *mnuMain_NewPlanWnd = nullptr;
    QAction *mnuMain_AlarmMessages = nullptr;
    QAction *mnuMain_PasswordProtection = nullptr;
    QAction *mnuMain_NoWindows = nullptr;
    QAction *mnuMain_HelpHelp = nullptr;
    QAction *mnuMain_About = nullptr;
    QActionGroup *m_windowItems = nullptr;
    /// The main menu's commands, in menu order.
    std::vector<QAction *> m_menuCommands;
    QToolBar *tlbMain = nullptr;

    std::unique_ptr<TfrmInnerProgress> m_frmInnerProgress;
    std::unique_ptr<TfrmNewPassword> m_frmNewPassword;
    std::unique_ptr<TfrmProjectPassword> m_frmProjectPassword;
    std::unique_ptr<TfrmAbout> m_frmAbout;
    std::unique_ptr<TfrmProgress> m_frmProgress;
    std::unique_ptr<DocumentOpener> m_desktopOpener;
    DocumentOpener *m_documentOpener = nullptr;
};

} // namespace planora
