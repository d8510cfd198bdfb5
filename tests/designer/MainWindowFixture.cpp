/*
 * Builds and tears down the main-window fixture: a model, the main window over it, and factories
 * that make plain listed windows with fixed captions for the structure windows and the components
 * box. The two helpers find an action by its object name and list the visible texts of the Window
 * menu.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>

void MainWindowTest::SetUp()
{
    DesignerFolder::SetUp();
    m_model = std::make_unique<DesignerModel>();
    m_main = std::make_unique<planora::TfrmMain>(*m_model);
    planora::TfrmMain::ChildWindows windows;
    windows.structureWindow = [](planora::TfrmMain &main, int image, unsigned number) {
        return new ListedWindow(main, QStringLiteral("Структура сети"), image, number);
    };
    windows.componentsBox = [](planora::TfrmMain &main, int image, unsigned number) {
        return new ListedWindow(main, QStringLiteral("Компоненты"), image, number);
    };
    m_main->setChildWindows(windows);
}

void MainWindowTest::TearDown()
{
    // Runs in the reverse order of SetUp: the window goes before the model it was built over, then
    // the folder.
    m_main.reset();
    m_model.reset();
    DesignerFolder::TearDown();
}

QAction *MainWindowTest::action(const char *name) const
{
    // Searches the window's children by object name; gives null when no action has that name.
    return m_main->findChild<QAction *>(QLatin1String(name));
}

QStringList MainWindowTest::windowMenu() const
{
    QStringList items;
    for (QAction *item : m_main->findChild<QMenu *>(QStringLiteral("mnuMain_Window"))->actions()) {
        // Hidden actions are left out, because the user does not see them.
        if (item->isVisible())
            items << item->text();
    }
    return items;
}
