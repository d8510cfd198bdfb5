// The main window's Window menu as listed windows open, activate and close, and the
// components box toggled from the View menu and closed by its own close box.
#include "DesignerFolder.h"

#include "designer/DesignerModel.h"
#include "designer/windows/TListedForm.h"
#include "designer/windows/TfrmMain.h"

#include <QAction>
#include <QMenu>

namespace {

// A listed window as the structure windows and the components box are.
class ListedWindow : public TListedForm
{
public:
    using TListedForm::TListedForm;
    bool refuseClose = false;

protected:
    bool canClose() override { return !refuseClose; }
};

class TfrmMainWindowList : public DesignerFolder
{
protected:
    void SetUp() override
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
    void TearDown() override
    {
        m_main.reset();
        m_model.reset();
        DesignerFolder::TearDown();
    }

    QAction *action(const char *name) const { return m_main->findChild<QAction *>(QLatin1String(name)); }
    /// The Window menu's visible items as the user reads them.
    QStringList windowMenu() const
    {
        QStringList items;
        for (QAction *item : m_main->findChild<QMenu *>(QStringLiteral("mnuMain_Window"))->actions()) {
            if (item->isVisible())
                items << item->text();
        }
        return items;
    }
    ListedWindow *listed(int index) const
    {
        return static_cast<ListedWindow *>(m_main->windowList().entries().at(std::size_t(index)).window.data());
    }

    std::unique_ptr<DesignerModel> m_model;
    std::unique_ptr<planora::TfrmMain> m_main;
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
