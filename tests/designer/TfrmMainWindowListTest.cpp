// The main window's Window menu as listed windows open, activate and close, and the
// components box toggled from the View menu and closed by its own close box.
#include "MainWindowFixture.h"

#include <QAction>
#include <QTest>

namespace {

class TfrmMainWindowList : public MainWindowTest
{
protected:
    ListedWindow *listed(int index) const
    {
        return static_cast<ListedWindow *>(m_main->windowList().entries().at(std::size_t(index)).window.data());
    }
};

} // namespace

TEST_F(TfrmMainWindowList, StructureWindows_AreNumberedAndEachClosesItsOwnItem)
{
    EXPECT_EQ(windowMenu(), QStringList{QStringLiteral("(нет окон)")});
    for (int i = 0; i < 3; ++i)
        action("mnuMain_NewStructWnd")->trigger();
    EXPECT_EQ(windowMenu(), (QStringList{QStringLiteral("Структура сети"), QStringLiteral("Структура сети [2]"),
                                         QStringLiteral("Структура сети [3]")}));
    EXPECT_EQ(listed(1)->windowTitle(), QStringLiteral("Структура сети [2]"));
    EXPECT_EQ(listed(1)->ImageIndex(), 25);

    listed(1)->close();
    EXPECT_EQ(windowMenu(), (QStringList{QStringLiteral("Структура сети"), QStringLiteral("Структура сети [3]")}));

    listed(0)->close();
    listed(0)->close();
    EXPECT_EQ(windowMenu(), QStringList{QStringLiteral("(нет окон)")}) << "the placeholder returns with the last close";
}

TEST_F(TfrmMainWindowList, WindowThatRefusesToClose_KeepsItsItem)
{
    action("mnuMain_NewStructWnd")->trigger();
    listed(0)->refuseClose = true;
    listed(0)->close();
    EXPECT_EQ(windowMenu(), QStringList{QStringLiteral("Структура сети")});
    listed(0)->refuseClose = false;
}

TEST_F(TfrmMainWindowList, ComponentsBox_ClosedByItsOwnCloseBox_OpensAnewFromTheMenu)
{
    action("mnuMain_ComponentsBox")->trigger();
    ASSERT_NE(m_main->frmComponentsBox(), nullptr);
    EXPECT_TRUE(action("mnuMain_ComponentsBox")->isChecked());
    EXPECT_EQ(windowMenu(), QStringList{QStringLiteral("Компоненты")});
    EXPECT_EQ(m_main->frmComponentsBox()->ImageIndex(), 24);

    TListedForm *first = m_main->frmComponentsBox();
    first->close();
    EXPECT_EQ(m_main->frmComponentsBox(), nullptr);
    EXPECT_FALSE(action("mnuMain_ComponentsBox")->isChecked());

    action("mnuMain_ComponentsBox")->trigger();
    ASSERT_NE(m_main->frmComponentsBox(), nullptr);
    EXPECT_TRUE(m_main->frmComponentsBox()->isVisible());
    EXPECT_TRUE(action("mnuMain_ComponentsBox")->isChecked());

    action("mnuMain_ComponentsBox")->trigger();
    EXPECT_EQ(m_main->frmComponentsBox(), nullptr) << "the command toggles an open box shut";
    EXPECT_FALSE(action("mnuMain_ComponentsBox")->isChecked());
}

TEST_F(TfrmMainWindowList, NewPlanWindow_StaysDisabled)
{
    EXPECT_FALSE(action("mnuMain_NewPlanWnd")->isEnabled());
    action("mnuMain_NewPlanWnd")->trigger();
    EXPECT_EQ(windowMenu(), QStringList{QStringLiteral("(нет окон)")});
}

// The main menu's keys did nothing while a structure window was active; on the
// system's original desktop they act from every window of the designer.
TEST_F(TfrmMainWindowList, MainMenuKeys_ActFromAListedWindowUnlessItHasTheKeyItself)
{
    m_main->show();
    action("mnuMain_NewStructWnd")->trigger();
    QWidget *structure = listed(0);
    structure->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(structure));

    QTest::keyClick(structure, Qt::Key_F11);
    EXPECT_EQ(windowMenu(), (QStringList{QStringLiteral("Структура сети"), QStringLiteral("Структура сети [2]")}))
        << "F11 opened a structure window";
    structure->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(structure));
    QTest::keyClick(structure, Qt::Key_F10);
    EXPECT_NE(m_main->frmComponentsBox(), nullptr) << "F10 opened the components box";

    // While an operation runs the windows are disabled, and so are the keys.
    structure->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(structure));
    structure->setEnabled(false);
    QTest::keyClick(structure, Qt::Key_F11);
    EXPECT_EQ(windowMenu().size(), 3) << "no window opened by a disabled one";
    structure->setEnabled(true);

    // A window with a command of its own on F11: its command runs, not the main window's.
    auto *own = new ListedWindow(*m_main, QStringLiteral("Окно"), 26, 1);
    int ownRuns = 0;
    auto *ownCommand = new QAction(own);
    ownCommand->setShortcut(QKeySequence(Qt::Key_F11));
    QObject::connect(ownCommand, &QAction::triggered, [&ownRuns] { ++ownRuns; });
    own->addAction(ownCommand);
    own->show();
    own->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    const int windowsBefore = int(windowMenu().size());
    QTest::keyClick(own, Qt::Key_F11);
    EXPECT_EQ(ownRuns, 1);
    EXPECT_EQ(windowMenu().size(), windowsBefore);
}
