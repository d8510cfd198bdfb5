// The components box: its buttons, their pressed state and hint, and its options.
#include "ModalDialogs.h"
#include "StructureWindowFixture.h"

#include "designer/DragMime.h"
#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmComponentsBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

// Opens the components box through the main window; a failed cast stops SetUp with a fatal
// failure, so no test body runs on a null box.
class ComponentsBox : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        m_main->ShowComponentsBox();
        box = qobject_cast<TfrmComponentsBox *>(m_main->frmComponentsBox());
        ASSERT_TRUE(box);
    }

    // Sends only a press and no release, because the box reacts on mouse down; sendEvent delivers
    // it at once, without waiting on the event loop.
    static void press(QToolButton *button)
    {
        const QPoint centre = button->rect().center();
        QMouseEvent down(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &down);
    }

    // Button captions in the order the box lays the buttons out.
    QStringList captions() const
    {
        QStringList texts;
        for (const QToolButton *button : box->buttons())
            texts << button->text();
        return texts;
    }

    TfrmComponentsBox *box = nullptr;
};

TEST_F(ComponentsBox, Buttons_OnePerTemplateClassByClass)
{
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Компоненты"));
    // One button per template, grouped class by class in this order.
    EXPECT_EQ(captions(),
              (QStringList{"АСК", "АСКПТ", "БША", "БША-К", "ИПК", "ИПД", "ИПТ", "ИПР", "БВВ", "БВВП", "БСП"}));
    // Index 5 is the ИПД button, whose template is the one named ИПД in class 2.
    EXPECT_EQ(TfrmComponentsBox::templateOf(box->buttons()[5]), type(2, QStringLiteral("ИПД")));
    EXPECT_EQ(box->buttons()[0]->height(), 38);
    EXPECT_TRUE(box->buttons()[0]->toolTip().contains(QStringLiteral("Адресный станционный контроллер")));
}

// The hint panel cut a template's description after its first line.
TEST_F(ComponentsBox, HintPanel_ShowsTheWholeDescription)
{
    box->show();
    settle();
    QLabel *hint = box->hintLabel();
    // Buttons 0 and 8 are АСК and БВВ. heightForWidth gives the height the wrapped text needs at
    // the label's current width, so a shorter label would cut the text.
    for (QToolButton *button : {box->buttons()[0], box->buttons()[8]}) {
        SCOPED_TRACE(button->text().toStdString());
        press(button);
        settle();
        ASSERT_TRUE(hint->text().contains(TfrmComponentsBox::templateOf(button)->Description));
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "the text is cut";
        EXPECT_TRUE(hint->wordWrap());
    }
}

TEST_F(ComponentsBox, MouseDown_TogglesTheButtonAndTheHint)
{
    // Indices 5 and 7 are ИПД and ИПР in the caption order above.
    QToolButton *smoke = box->buttons()[5];
    QToolButton *manual = box->buttons()[7];
    press(smoke);
    EXPECT_TRUE(smoke->isChecked());
    EXPECT_TRUE(box->hintText().startsWith(QStringLiteral("ИПД\n\nИзвещатель пожарный дымовой")));
    // Pressing another button unchecks the first, and pressing a checked button again unchecks it
    // and restores the default hint.
    press(manual);
    EXPECT_FALSE(smoke->isChecked());
    EXPECT_TRUE(manual->isChecked());
    press(manual);
    EXPECT_FALSE(manual->isChecked());
    EXPECT_EQ(box->hintText(), QStringLiteral("Перетащите компонент в окно структуры сети"));
}

TEST_F(ComponentsBox, DropOnAList_RaisesTheButtonsButOnTheTreeNot)
{
    TParentAddrNode *controller = addController(1);
    TfrmStructure *window = openWindow();
    QToolButton *busButton = box->buttons()[2];
    press(busButton);
    ASSERT_TRUE(busButton->isChecked());

    // Onto the tree's controller node: the add dialog, cancelled.
    const std::unique_ptr<QMimeData> data(DragMime::forTemplate(*TfrmComponentsBox::templateOf(busButton)));
    // The handler is registered before the drop so that it cancels the add dialog the drop opens;
    // the button then stays pressed and the controller gets no child.
    whenShown<TfrmAddNode>([](TfrmAddNode *dialog) { dialog->btnCancel->click(); });
    dropAt(window->structureTree()->viewport(), treePoint(window, 1), data.get());
    EXPECT_TRUE(busButton->isChecked());
    EXPECT_TRUE(controller->Children()->IsEmpty());

    // Onto the list beside the controller: refused by level, and the buttons rise.
    QWidget *list = window->listView()->viewport();
    // A drop near the list viewport's bottom-right corner is refused, which unpresses the button
    // and shows exactly one message.
    dropAt(list, QPoint(list->width() - 4, list->height() - 4), data.get());
    EXPECT_FALSE(busButton->isChecked());
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(ComponentsBox, Options_SmallIconsAndHintPanel)
{
    box->SetLargeIcons(false);
    EXPECT_FALSE(box->largeIcons());
    // Small icons are 16×16 and make the buttons shorter than the 38 pixels of large ones.
    EXPECT_EQ(box->buttons()[0]->iconSize(), QSize(16, 16));
    EXPECT_LT(box->buttons()[0]->height(), 38);
    box->SetHintPanelVisible(false);
    EXPECT_FALSE(box->hintPanelVisible());
    // The popup menu's second action toggles the hint panel back on.
    QAction *hintItem = box->popupMenu()->actions()[1];
    EXPECT_EQ(hintItem->text(), QStringLiteral("Панель &информации"));
    hintItem->trigger();
    EXPECT_TRUE(box->hintPanelVisible());
}

TEST_F(ComponentsBox, ClosedByItsOwnCloseButton_OpensAnewFromTheMainWindow)
{
    // Closing the box destroys it; settle lets pending events run before the main window's pointer
    // is checked for null.
    box->close();
    settle();
    EXPECT_EQ(m_main->frmComponentsBox(), nullptr);
    m_main->ShowComponentsBox();
    EXPECT_NE(m_main->frmComponentsBox(), nullptr);
}
