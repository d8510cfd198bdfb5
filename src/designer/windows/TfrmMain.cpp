/*
 * Builds the designer's main strip and routes its commands: project commands pass to
 * ProjectCommands, which is given this window as its ProjectWindows for captions and for opening
 * and closing the project's windows. Child windows come from the factories handed to
 * setChildWindows; listed windows report themselves through AddWindowItem, RemoveWindowItem and
 * CheckWindowItem, and each report rebuilds the Window menu from WindowList. The constructor hands
 * the project its progress window, password prompt and event pump, and the destructor takes them
 * back. Dialogs opened by a command belong to whichever designer window was active.
 */
#include "designer/windows/TfrmMain.h"

#include "designer/DesignerModel.h"
#include "designer/DesignerTexts.h"
#include "designer/windows/ButtonImages.h"
#include "designer/windows/DesignerPictures.h"
#include "designer/windows/TListedForm.h"
#include "designer/windows/TfrmAbout.h"
#include "designer/windows/TfrmInnerProgress.h"
#include "designer/windows/TfrmProgress.h"
#include "platform/DocumentOpener.h"
#include "designer/windows/TfrmNewPassword.h"
#include "designer/windows/TfrmProjectPassword.h"
#include "model/TProject.h"
#include "platform/ui/DialogOwner.h"
#include "platform/ui/PortMenus.h"
#include "platform/ui/WindowPlacement.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace planora {

TfrmMain::TfrmMain(DesignerModel &model)
    : m_model(model), m_commands(model.Project(), model.Network(), *this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(DesignerTexts::kTitle);
    setWindowIcon(DesignerPictures::applicationIcon());
    // The menu comes before the tool bar, whose buttons reuse the menu's actions, and both come
    // before fitStrip, which sizes the strip from their heights.
    createMenu();
    createToolBar();
    fitStrip();

    // The inner progress window gets this window only as the form it disables while shown, not as
    // a parent.
    m_frmInnerProgress = std::make_unique<TfrmInnerProgress>(this);
    m_frmProgress = std::make_unique<TfrmProgress>(*this);
    m_desktopOpener = std::make_unique<DesktopDocumentOpener>();
    m_documentOpener = m_desktopOpener.get();
    m_frmNewPassword = std::make_unique<TfrmNewPassword>();
    m_frmProjectPassword = std::make_unique<TfrmProjectPassword>();
    m_frmAbout = std::make_unique<TfrmAbout>();
    // The project reports progress, asks for passwords and pumps events through these, all owned
    // by this window.
    m_model.Project().setInnerProgress(m_frmInnerProgress.get());
    m_model.Project().setPasswordPrompt(m_frmProjectPassword.get());
    m_model.Project().setEventPump(&m_eventPump);
}

void TfrmMain::setDocumentOpener(DocumentOpener *opener)
{
    // Null puts the desktop opener back, so m_documentOpener never ends up null.
    m_documentOpener = opener ? opener : m_desktopOpener.get();
}

TfrmMain::~TfrmMain()
{
    // The project drops its pointers to the progress window, password prompt and pump before they
    // are destroyed with this window.
    m_model.Project().setInnerProgress(nullptr);
    m_model.Project().setPasswordPrompt(nullptr);
    m_model.Project().setEventPump(nullptr);
    // Listed windows take their menu items away as they go; they go while the list
    // still exists.
    for (TListedForm *form : listedWindows("TListedForm"))
        delete form;
}

void TfrmMain::setChildWindows(ChildWindows windows)
{
    m_childWindows = std::move(windows);
    // The messages command starts disabled in createMenu and is enabled only while a messages
    // dialog is given.
    mnuMain_AlarmMessages->setEnabled(m_childWindows.alarmMessages != nullptr);
}

// --- Project commands -------------------------------------------------------------

bool TfrmMain::NewProject()
{
    return m_commands.NewProject();
}

bool TfrmMain::OpenProject()
{
    return m_commands.OpenProject();
}

bool TfrmMain::SaveProject(bool saveAs)
{
    return m_commands.SaveProject(saveAs);
}

bool TfrmMain::QuerySave()
{
    return m_commands.QuerySave();
}

bool TfrmMain::CloseProject()
{
    return m_commands.CloseProject();
}

bool TfrmMain::RecoverProject()
{
    return m_commands.RecoverProject();
}

bool TfrmMain::openFirstProject()
{
    return m_commands.openFirstProject();
}

QString TfrmMain::caption() const
{
    return windowTitle();
}

void TfrmMain::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TfrmMain::openProjectWindows()
{
    ShowComponentsBox();
    // trigger runs the same handlers as the menu items, so the project's windows open as a click
    // on those items would open them.
    mnuMain_NewPlanWnd->trigger();
    mnuMain_NewStructWnd->trigger();
}

bool TfrmMain::closeProjectWindows()
{
    CloseComponentsBox();
    // A listed window can refuse to close; if it is still in the list afterwards the remaining
    // windows stay open and false reports that the project windows are not all closed.
    for (TListedForm *form : listedWindows("TListedForm")) {
        form->close();
        if (m_windowList.contains(form))
            return false;
    }
    // Numbering starts over only once every listed window is gone.
    m_windowList.resetNumbers();
    return true;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // While an operation runs the window is disabled; a close from the window
    // manager then waits for the operation to end.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // CloseProject decides: false keeps the window; true ends the run, since closing the strip
    // quits the application.
    event->setAccepted(CloseProject());
    if (event->isAccepted())
        QCoreApplication::quit();
}

// --- Components box ---------------------------------------------------------------

void TfrmMain::ShowComponentsBox()
{
    try {
        if (m_childWindows.componentsBox) {
            // 24 is the box's image index and 0 its number, in the argument order openListedWindow
            // uses for the other factories.
            m_componentsBox = m_childWindows.componentsBox(*this, 24, 0);
            m_componentsBox->show();
        }
    } catch (...) {
        // The box is a convenience; the project stays usable without it.
    }
    // The check follows whether a box exists after the attempt, so a factory that throws before
    // any box was made leaves the item unchecked.
    mnuMain_ComponentsBox->setChecked(m_componentsBox != nullptr);
}

void TfrmMain::CloseComponentsBox()
{
    try {
        if (m_componentsBox)
            m_componentsBox->close();
    } catch (...) {
    }
    // The pointer and the check are cleared even when close threw.
    m_componentsBox = nullptr;
    mnuMain_ComponentsBox->setChecked(false);
}

// --- Window list ------------------------------------------------------------------

void TfrmMain::AddWindowItem(TListedForm *form)
{
    // remove and check below pass only a window's title, so the title a listed window had when
    // added is what finds its entry again.
    m_windowList.add(form, form->windowTitle(), form->ImageIndex());
    showWindowItems();
}

void TfrmMain::RemoveWindowItem(TListedForm *form)
{
    m_windowList.remove(form->windowTitle());
    // The components box is a listed window too; when it leaves, the box pointer and the menu
    // check are cleared with it.
    if (form == m_componentsBox) {
        m_componentsBox = nullptr;
        mnuMain_ComponentsBox->setChecked(false);
    }
    showWindowItems();
}

void TfrmMain::CheckWindowItem(TListedForm *form)
{
    m_windowList.check(form->windowTitle());
    showWindowItems();
}

void TfrmMain::lendMenuShortcuts(QWidget &window)
{
    // Every key the window already uses, on its own actions and on the actions of its children.
    QList<QKeySequence> ownKeys;
    for (const QAction *own : window.actions())
        ownKeys += own->shortcuts();
    for (const QAction *own : window.findChildren<QAction *>())
        ownKeys += own->shortcuts();
    for (QAction *command : m_menuCommands) {
        const QList<QKeySequence> keys = command->shortcuts();
        const bool taken = std::any_of(keys.begin(), keys.end(),
                                       [&ownKeys](const QKeySequence &key) { return ownKeys.contains(key); });
        // A command with a key of its window's is left out: two commands on one key would both be silent.
        if (!keys.isEmpty() && !taken)
            window.addAction(command);
    }
}

void TfrmMain::WindowItemClick(QObject *window)
{
    if (auto *form = qobject_cast<QWidget *>(window)) {
        if (form->isMinimized())
            form->showNormal();
        form->raise();
        form->activateWindow();
    }
}

void TfrmMain::showWindowItems()
{
    // The Window menu is rebuilt from scratch on each report: each old item leaves both the group
    // and the menu before it is deleted.
    for (QAction *item : m_windowItems->actions()) {
        m_windowItems->removeAction(item);
        mnuMain_Window->removeAction(item);
        delete item;
    }
    for (const WindowList::Entry &entry : m_windowList.entries()) {
        // "&&" shows one "&": a caption's ampersand is no hot-key marker.
        auto *item = new QAction(QString(entry.caption).replace(u'&', QStringLiteral("&&")), m_windowItems);
        item->setIcon(ButtonImages::icon(entry.imageIndex));
        item->setCheckable(true);
        item->setChecked(entry.checked);
        // The raw pointer is captured; qobject_cast of null gives null, so clicking an entry whose
        // window is already gone does nothing in WindowItemClick.
        QObject *window = entry.window.data();
        connect(item, &QAction::triggered, this, [this, window] { WindowItemClick(window); });
        mnuMain_Window->addAction(item);
    }
    // The disabled "no windows" item shows only when WindowList says so.
    mnuMain_NoWindows->setVisible(m_windowList.placeholderVisible());
}

std::vector<TListedForm *> TfrmMain::listedWindows(const char *className) const
{
    std::vector<TListedForm *> forms;
    // WindowList picks windows by class name; the qobject_cast keeps just those that are
    // TListedForm, so the refresh methods below can call its Refresh members.
    for (QObject *window : m_windowList.windowsOfClass(className)) {
        if (auto *form = qobject_cast<TListedForm *>(window))
            forms.push_back(form);
    }
    return forms;
}

// --- Refresh fan-out --------------------------------------------------------------

void TfrmMain::RefreshStructureWindows(bool rebuild)
{
    // rebuild is passed through unchanged to every open structure window.
    for (TListedForm *form : listedWindows("TfrmStructure"))
        form->Refresh(rebuild);
}

void TfrmMain::RefreshNodeCaption(TAddrNode *node)
{
    for (TListedForm *form : listedWindows("TfrmStructure"))
        form->RefreshNodeCaption(node);
}

// Plan windows get the same fan-out as structure windows, picked by their own class name.
void TfrmMain::RefreshPlanWindows(bool rebuild)
{
    for (TListedForm *form : listedWindows("TfrmPlan"))
        form->Refresh(rebuild);
}

void TfrmMain::FillComPortMenus(PortMenus &menus)
{
    menus.fill();
}

// --- Handlers ---------------------------------------------------------------------

void TfrmMain::mnuMain_NewClick()
{
    NewProject();
}

void TfrmMain::mnuMain_OpenClick()
{
    OpenProject();
}

void TfrmMain::mnuMain_SaveClick()
{
    SaveProject(false);
}

void TfrmMain::mnuMain_SaveAsClick()
{
    SaveProject(true);
}

void TfrmMain::mnuMain_CloseClick()
{
    // Exit only closes the main window, so it goes through closeEvent and CloseProject like a
    // close from the window manager.
    close();
}

void TfrmMain::mnuMain_ComponentsBoxClick()
{
    // A visible box is closed; with no box, or a hidden one, ShowComponentsBox makes a new one
    // through the factory.
    if (m_componentsBox && m_componentsBox->isVisible())
        CloseComponentsBox();
    else
        ShowComponentsBox();
}

void TfrmMain::mnuMain_NewStructWndClick()
{
    openListedWindow(m_childWindows.structureWindow, 25, WindowList::Kind::Structure);
}

void TfrmMain::mnuMain_NewPlanWndClick()
{
    openListedWindow(m_childWindows.planWindow, 26, WindowList::Kind::Plan);
}

void TfrmMain::openListedWindow(const ListedFormFactory &factory, int imageIndex, WindowList::Kind kind)
{
    if (!factory)
        return;
    // A number is taken for the window's kind before the factory runs; a null result from the
    // factory shows nothing.
    if (TListedForm *form = factory(*this, imageIndex, m_windowList.takeNumber(kind)))
        form->show();
}

void TfrmMain::mnuMain_AlarmMessagesClick()
{
    if (!m_childWindows.alarmMessages)
        return;
    QDialog &dialog = *m_childWindows.alarmMessages;
    // The dialog is run as a dialog of the window the command came from, as commandWindow picks
    // it.
    DialogOwner::run(dialog, commandWindow(), [&] { return dialog.exec(); });
}

QWidget &TfrmMain::commandWindow()
{
    // With no active window the main window owns the dialog.
    QWidget *active = QApplication::activeWindow();
    return active ? *active : *this;
}

void TfrmMain::mnuMain_PasswordProtectionClick()
{
    // The password is taken only when the dialog was accepted; Cancel leaves the project's
    // password as it was.
    if (DialogOwner::run(*m_frmNewPassword, commandWindow(), [this] { return m_frmNewPassword->Execute(); }))
        m_model.Project().SetPassword(m_frmNewPassword->takePassword());
}

void TfrmMain::mnuMain_AboutClick()
{
    DialogOwner::run(*m_frmAbout, commandWindow(), [this] { return m_frmAbout->exec(); });
}

// --- Form -------------------------------------------------------------------------

QAction *TfrmMain::addCommand(QMenu *menu, const char *name, const QString &text, int imageIndex,
                              const QKeySequence &shortcut, void (TfrmMain::*handler)())
{
    QAction *action = menu->addAction(ButtonImages::icon(imageIndex), text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // A null handler gives an item with no slot, as the hidden help item has.
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    // Every command is recorded here, in menu order, so lendMenuShortcuts can offer it to the
    // listed windows.
    m_menuCommands.push_back(action);
    return action;
}

void TfrmMain::createMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    mnuMain_New = addCommand(file, "mnuMain_New", QStringLiteral("&Создать"), 0, QKeySequence(Qt::CTRL | Qt::Key_N),
                             &TfrmMain::mnuMain_NewClick);
    mnuMain_Open = addCommand(file, "mnuMain_Open", QStringLiteral("&Открыть..."), 1,
                              QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmMain::mnuMain_OpenClick);
    mnuMain_Save = addCommand(file, "mnuMain_Save", QStringLiteral("&Сохранить"), 2,
                              QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::mnuMain_SaveClick);
    mnuMain_SaveAs = addCommand(file, "mnuMain_SaveAs", QStringLiteral("Сохранить &как..."), 3,
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &TfrmMain::mnuMain_SaveAsClick);
    file->addSeparator();
    mnuMain_Close = addCommand(file, "mnuMain_Close", QStringLiteral("В&ыход"), 5, {}, &TfrmMain::mnuMain_CloseClick);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Вид"));
    mnuMain_ComponentsBox = addCommand(view, "mnuMain_ComponentsBox", QStringLiteral("&Компоненты"), 24,
                                       QKeySequence(Qt::Key_F10), &TfrmMain::mnuMain_ComponentsBoxClick);
    mnuMain_ComponentsBox->setCheckable(true);
    view->addSeparator();
    mnuMain_NewStructWnd = addCommand(view, "mnuMain_NewStructWnd", QStringLiteral("Новое окно &структуры"), 25,
                                      QKeySequence(Qt::Key_F11), &TfrmMain::mnuMain_NewStructWndClick);
    mnuMain_NewPlanWnd = addCommand(view, "mnuMain_NewPlanWnd", QStringLiteral("Новое окно &плана"), 26,
                                    QKeySequence(Qt::Key_F12), &TfrmMain::mnuMain_NewPlanWndClick);
    // Plans are kept with the project, but no plan window is opened from here.
    mnuMain_NewPlanWnd->setEnabled(false);

    QMenu *project = menuBar()->addMenu(QStringLiteral("&Проект"));
    project->setObjectName(QStringLiteral("mnMain_Project"));
    mnuMain_AlarmMessages = addCommand(project, "mnuMain_AlarmMessages", QStringLiteral("Тревожные соо&бщения..."),
                                       27, QKeySequence(Qt::CTRL | Qt::Key_M), &TfrmMain::mnuMain_AlarmMessagesClick);
    // Enabled by setChildWindows once a messages dialog is given.
    mnuMain_AlarmMessages->setEnabled(false);
    mnuMain_PasswordProtection = addCommand(project, "mnuMain_PasswordProtection",
                                            QStringLiteral("Защита &паролем..."), 28, QKeySequence(Qt::Key_F4),
                                            &TfrmMain::mnuMain_PasswordProtectionClick);

    mnuMain_Window = menuBar()->addMenu(QStringLiteral("&Окно"));
    mnuMain_Window->setObjectName(QStringLiteral("mnuMain_Window"));
    mnuMain_NoWindows = mnuMain_Window->addAction(DesignerTexts::kNoWindows);
    mnuMain_NoWindows->setObjectName(QStringLiteral("mnuMain_NoWindows"));
    // A placeholder only: disabled, so it never acts as a command.
    mnuMain_NoWindows->setEnabled(false);
    m_windowItems = new QActionGroup(this);
    // Exclusive: checking one window item unchecks the others.
    m_windowItems->setExclusive(true);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    mnuMain_HelpHelp = addCommand(help, "mnuMain_HelpHelp", QStringLiteral("&Помощь"), 21,
                                  QKeySequence(Qt::Key_F1), nullptr);
    // Hidden and disabled, yet still in m_menuCommands, so lendMenuShortcuts lends it to listed
    // windows with its F1 key.
    mnuMain_HelpHelp->setEnabled(false);
    mnuMain_HelpHelp->setVisible(false);
    mnuMain_About = addCommand(help, "mnuMain_About", QStringLiteral("&О программе"), 22,
                               QKeySequence(Qt::SHIFT | Qt::Key_F1), &TfrmMain::mnuMain_AboutClick);
}

void TfrmMain::createToolBar()
{
    tlbMain = addToolBar(QStringLiteral("tlbMain"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setIconSize(QSize(24, 24));
    tlbMain->toggleViewAction()->setVisible(false);
    // No context menu on the strip, so no menu can hide the tool bar; its toggle action is hidden
    // as well.
    setContextMenuPolicy(Qt::NoContextMenu);

    // Each button shares its menu item's action, so it mirrors the item's state.
    const auto addButton = [this](QAction *action, const char *name, const QString &hint) {
        tlbMain->addAction(action);
        QWidget *button = tlbMain->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        // Every button gets the same fixed size whatever its icon or text.
        button->setFixedSize(31, 30);
    };
    addButton(mnuMain_New, "tlbNew", QStringLiteral("Создать"));
    addButton(mnuMain_Open, "tlbOpen", QStringLiteral("Открыть..."));
    addButton(mnuMain_Save, "tlbSave", QStringLiteral("Сохранить"));
    addButton(mnuMain_SaveAs, "tlbSaveAs", QStringLiteral("Сохранить как..."));
    tlbMain->addSeparator();
    addButton(mnuMain_ComponentsBox, "tlbComponents", QStringLiteral("Компоненты"));
    addButton(mnuMain_NewStructWnd, "tlbNewStructWnd", QStringLiteral("Новое окно структуры"));
    addButton(mnuMain_NewPlanWnd, "tlbNewPlanWnd", QStringLiteral("Новое окно плана"));
    tlbMain->addSeparator();
    addButton(mnuMain_AlarmMessages, "tbsMessages", QStringLiteral("Тревожные сообщения..."));
    addButton(mnuMain_PasswordProtection, "tlbPasswordProtection", QStringLiteral("Защита паролем..."));
    tlbMain->addSeparator();
    addButton(mnuMain_HelpHelp, "tlbHelp", QStringLiteral("Помощь"));
    addButton(mnuMain_About, "tlbAbout", QStringLiteral("О программе"));
}

void TfrmMain::fitStrip()
{
    // A strip across the top of the screen, just high enough for menu and tool bar.
    setFixedHeight(menuBar()->sizeHint().height() + tlbMain->sizeHint().height());
    // The height is fixed first, so spanTopOfScreen places a strip of its final height.
    WindowPlacement::spanTopOfScreen(*this);
}

} // namespace planora
