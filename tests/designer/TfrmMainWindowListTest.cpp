// The main window's Window menu as listed windows open, activate and close, and the
// components box toggled from the View menu and closed by its own close box.
#include "MainWindowFixture.h"

#include <QAction>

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
