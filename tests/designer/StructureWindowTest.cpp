// Structure windows driven offscreen through their commands, dialogs and drops,
// with every change checked in the node files.
#include "ModalDialogs.h"
#include "StructureWindowFixture.h"

#include "controls/TWinSpinEdit.h"
#include "designer/DragMime.h"
#include "designer/windows/AddressChooser.h"
#include "designer/windows/NodeListDelegate.h"
#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmGroup.h"
#include "designer/windows/TfrmGroupRename.h"
#include "platform/Paths.h"
#include "platform/ui/PortMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

namespace {

using C = StructureCommand;

// Collects each node's Name() in the container's own order, so a comparison checks the order as
// well as the members; an empty container gives an empty list.
QStringList namesOf(const TAddrNodeContainer &list)
{
    QStringList names;
    for (const TAddrNode *node : list)
        names << node->Name();
    return names;
}

// Gives the absolute folder that holds the node's file, without the file name. The move and paste
// tests compare these folders to see where node files ended up.
QString folderOf(const TAddrNode *node)
{
    return QFileInfo(node->FileName()).absolutePath();
}

} // namespace

// Every test starts on the same network: one controller at address 1 with two bus units. bus1
// holds detectors at addresses 1, 2 and 3, bus2 holds none, and one structure window is open.
class StructureWindow : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        // The nodes are added before the window opens, so its first tree already shows them. Tests
        // that add nodes later call Refresh(true) before they use them.
        controller = addController(1);
        bus1 = addBusUnit(controller, 1);
        bus2 = addBusUnit(controller, 2);
        d1 = addDetector(bus1, 1);
        d2 = addDetector(bus1, 2);
        // Only d3 gets its own type text. In Rename_SeveralByTheTemplate this makes its renamed
        // prefix differ from d1's: "ИПР-15" against "ИПК-5".
        d3 = addDetector(bus1, 3, QStringLiteral("ИПР"));
        window = openWindow();
    }

    /// A mouse-down on the node's item, as it starts a drag from the list. The drag takes
    /// the release: a release on an item that was selected would start renaming it once
    /// the double-click time has passed, which a slow machine reaches within the test.
    void pressOn(TfrmStructure *from, TAddrNode *node, Qt::MouseButton button, Qt::KeyboardModifiers keys = {})
    {
        // Nodes are found through the list's own model, so the node must be shown in the current
        // list for the row to mean anything.
        QAbstractItemView *view = from->listView();
        // The point is the centre of the item's rectangle, in viewport coordinates, as visualRect
        // gives them.
        const QPoint point = view->visualRect(from->listModel().index(from->listModel().rowOf(node), 0)).center();
        // The same button is passed as the event's button and as the held buttons. Only the press
        // is built and sent; no release follows.
        QMouseEvent press(QEvent::MouseButtonPress, point, view->viewport()->mapToGlobal(point), button, button, keys);
        QApplication::sendEvent(view->viewport(), &press);
    }

    /// Drops the data on the list of `to` at that point.
    static void dropOn(TfrmStructure *to, const QPoint &point, const QMimeData *data)
    {
        // The point is read in the list viewport's coordinates, the same ones visualRect and
        // emptySpot use.
        dropAt(to->listView()->viewport(), point, data);
    }

    /// A point of the list below every item.
    static QPoint emptySpot(TfrmStructure *on)
    {
        QWidget *viewport = on->listView()->viewport();
        // Five pixels inside the viewport's bottom-right corner; a 400×300 viewport gives (395,
        // 295). The spot is free of items only while the list is short enough not to reach that
        // corner.
        return {viewport->width() - 5, viewport->height() - 5};
    }

    // Set in SetUp for every test. The detectors are the three children of bus1, and window is the
    // one opened last in SetUp.
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus1 = nullptr;
    TParentAddrNode *bus2 = nullptr;
    TAddrNode *d1 = nullptr;
    TAddrNode *d2 = nullptr;
    TAddrNode *d3 = nullptr;
    TfrmStructure *window = nullptr;
};

// The window opens focused on the network, with nothing selected.
TEST_F(StructureWindow, Opens_OnTheNetworkWithTheTreeExpanded)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Структура сети"));
    EXPECT_EQ(window->GetCurrentContainer(), &network());
    // Network, controller, two bus units with their two groups each.
    EXPECT_EQ(window->treeModel().nodeCount(), 8);
    // Tree positions run in depth order: network 0, controller 1, bus1 2 with its groups at 3 and
    // 4, then bus2 5 with its groups at 6 and 7.
    EXPECT_TRUE(window->structureTree()->isExpanded(window->treeModel().indexAtPosition(2)));
    EXPECT_EQ(window->listModel().nodes(), std::vector<TAddrNode *>{controller});
    EXPECT_TRUE(window->infoText().contains(QStringLiteral("Нет выделенных объектов")));
    // With no selection, Addressing has nothing to work on and is disabled.
    EXPECT_FALSE(window->action(C::Addressing)->isEnabled());
    EXPECT_EQ(window->viewStyle(), ListViewStyle::Icons);
}

TEST_F(StructureWindow, Selection_DrivesTheCommandsAndTheInfoPanel)
{
    // Focusing bus1 with a group name lists only that group's nodes, here the three detectors.
    focus(window, bus1->Children(), QStringLiteral("TDetector"));
    EXPECT_EQ(window->listModel().rowCount(), 3);
    // With two nodes selected, the info panel shows only the count. ChangeAddress is disabled for
    // two nodes and enabled again once a single node is selected.
    select(window, {d1, d3});
    EXPECT_EQ(window->infoText(), QStringLiteral("<b><font color='#606060'>Выделено объектов: </font>2</b>"));
    EXPECT_FALSE(window->action(C::ChangeAddress)->isEnabled());
    EXPECT_TRUE(window->action(C::Group)->isEnabled());
    EXPECT_TRUE(window->action(C::Addressing)->isEnabled());
    select(window, {d1});
    EXPECT_TRUE(window->infoText().startsWith(QStringLiteral("<b><font color='#606060'>Vivor: </font>1<br>")));
    EXPECT_TRUE(window->action(C::ChangeAddress)->isEnabled());
}

TEST_F(StructureWindow, AddNodes_FromThePaletteOntoTheListWithTheDialog)
{
    focus(window, bus2->Children(), QStringLiteral("TDetector"));
    // The MIME data comes from a palette template, as the drag from the palette would carry it.
    const std::unique_ptr<QMimeData> data(DragMime::forTemplate(*type(2, QStringLiteral("ИПД"))));
    // The handler is set up before the drop, because the drop opens this dialog and only returns
    // once the dialog is answered.
    whenShown<TfrmAddNode>([](TfrmAddNode *dialog) {
        dialog->wseNumber->SetValue(3);
        dialog->edtName->setText(QStringLiteral("Дым"));
        // The chosen number and address decide the names. Three nodes starting at address 5 give
        // "Дым 5", "Дым 6" and "Дым 7": the name followed by consecutive addresses.
        dialog->address->cbxAddress->setCurrentIndex(4); // address 5
        dialog->btnAdd->click();
    });

    dropOn(window, emptySpot(window), data.get());

    ASSERT_EQ(namesOf(*bus2->Children()), (QStringList{"Дым 5", "Дым 6", "Дым 7"}));
    EXPECT_EQ(fileValue(bus2->Children()->First(), QStringLiteral("3001")), QStringLiteral("Дым 5"));
    // The last new node has the value 7 under 3000sub8, the same key the ChangeAddress test reads
    // the address from.
    EXPECT_EQ(fileValue(bus2->Children()->Last(), QStringLiteral("3000sub8")), QStringLiteral("7"));
    EXPECT_EQ(window->listModel().rowCount(), 3);
    // Both windows must be enabled again once the dialog closes. A disabled structure window
    // refuses to close, as Close_RefusedWhileACommandWorksOnNodes shows.
    EXPECT_TRUE(m_main->isEnabled());
    EXPECT_TRUE(window->isEnabled());
}

// Dropped in the empty space under the first icon, the new detector went in front
// of the first one, where the insert mark stood, instead of at the end.
TEST_F(StructureWindow, AddNodes_DroppedBelowTheIcons_AppendsWhereTheMarkStands)
{
    focus(window, bus1->Children(), QStringLiteral("TDetector"));
    // The point is only empty below the first icon in the icon view. The two checks after it make
    // sure the point is inside the viewport and off every item.
    ASSERT_EQ(window->viewStyle(), ListViewStyle::Icons);
    QAbstractItemView *list = window->listView();
    const QRect first = list->visualRect(window->listModel().index(0, 0));
    const QPoint belowFirst(first.left() + 2, first.bottom() + 40);
    ASSERT_LT(belowFirst.y(), list->viewport()->height());
    ASSERT_FALSE(list->indexAt(belowFirst).isValid()) << "an empty spot";
    const std::unique_ptr<QMimeData> data(DragMime::forTemplate(*type(2, QStringLiteral("ИПД"))));
    whenShown<TfrmAddNode>([](TfrmAddNode *dialog) {
        dialog->edtName->setText(QStringLiteral("Новый"));
        dialog->btnAdd->click();
    });

    dropOn(window, belowFirst, data.get());

    // With three detectors in rows 0 to 2, the mark stands after row 2, the last item. The new
    // node must therefore be the fourth and last child.
    EXPECT_EQ(window->dropInfo().insertRow, 2) << "the mark after the last item";
    EXPECT_EQ(window->dropInfo().insertKind, DropInfo::After);
    ASSERT_EQ(bus1->Children()->Count(), 4);
    EXPECT_TRUE(bus1->Children()->Last()->Name().startsWith(QStringLiteral("Новый")));
}

// On X11 the context menu opened as the right button went down and took the
// mouse, so a right-button drag of nodes (whose drop asks copy or move, see
// Drag_RightButtonAsksCopyOrMove) could never start. Driven as the window system
// delivers the mouse; the offscreen desktop ends a drag as soon as it starts.
TEST_F(StructureWindow, RightButton_ClickOpensTheContextMenuAndAMoveStartsADrag)
{
    focus(window, bus1->Children(), QStringLiteral("TDetector"));
    window->activateWindow();
    // QTest sends the mouse through the window's handle, as the window system does, so the window
    // must be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAbstractItemView *list = window->listView();
    QWindow *handle = window->windowHandle();
    // Maps list viewport coordinates to window coordinates, which the QWindow overloads of QTest
    // expect.
    const auto inWindow = [&](const QPoint &point) { return list->viewport()->mapTo(window, point); };
    const QPoint onFirst = list->visualRect(window->listModel().index(0, 0)).center();

    // A click: the context menu, once the button is let go.
    QTest::mousePress(handle, Qt::RightButton, {}, inWindow(onFirst));
    // The menu may only open on release. If it opened on the press, it would take the mouse and
    // the right-button drag could never start.
    EXPECT_FALSE(window->contextMenu()->isVisible()) << "not while the button is down";
    QTest::mouseRelease(handle, Qt::RightButton, {}, inWindow(onFirst));
    // Polls instead of checking at once, since the menu shows after the release has been
    // processed.
    EXPECT_TRUE(waitFor([&] { return window->contextMenu()->isVisible(); }));
    window->contextMenu()->close();
    settle();

    // Pressed and moved: a drag of the node under the button starts, and no menu.
    DragManager->Buffer->Clear();
    // Twice the platform's start distance is surely past the drag threshold. The 2-pixel step
    // before it comes first.
    const QPoint away = onFirst + QPoint(2 * QApplication::startDragDistance(), 0);
    QTest::mousePress(handle, Qt::RightButton, {}, inWindow(onFirst));
    QTest::mouseMove(handle, inWindow(onFirst + QPoint(2, 0)));
    QTest::mouseMove(handle, inWindow(away));
    QTest::mouseRelease(handle, Qt::RightButton, {}, inWindow(away));
    settle();
    EXPECT_EQ(DragManager->Button, Qt::RightButton);
    ASSERT_EQ(DragManager->Buffer->Count(), 1) << "no drag started";
    // onFirst is the centre of row 0, which holds d1.
    EXPECT_EQ(DragManager->Buffer->First(), d1);
    EXPECT_FALSE(window->contextMenu()->isVisible()) << "a drag opens no context menu";
}

// A long name ran into its neighbour and pushed its icon off the grid; on a
// desktop with a larger font than ours even "Коридор-1 этаж" did.
TEST_F(StructureWindow, IconView_LongNamesStayInTheirGridCells)
{
    d1->SetName(QStringLiteral("Коридор-1 этаж"));
    d2->SetName(QStringLiteral("КоридорВторогоЭтажаУЛестницы"));
    focus(window, bus1->Children(), QStringLiteral("TDetector"));
    QAbstractItemView *list = window->listView();
    QFont large = list->font();
    // A 1.5-times font, rounded down by integer division: 10 points become 15, and 9 become 13.
    large.setPointSize(large.pointSize() * 3 / 2);
    list->setFont(large);
    // The style is set again after the font change, so the icon view lays itself out with the
    // larger font.
    window->setViewStyle(ListViewStyle::Icons);
    settle();

    // The cast holds only while the icon view is a QListView, which has a grid size.
    const QSize grid = static_cast<QListView *>(list)->gridSize();
    std::vector<QRect> cells;
    for (int row = 0; row < window->listModel().rowCount(); ++row)
        cells.push_back(list->visualRect(window->listModel().index(row, 0)));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(cells[i].width(), grid.width());
        EXPECT_LE(cells[i].height(), grid.height());
        if (i > 0) {
            // Neighbouring cells sit exactly one grid width apart. This holds while all the icons
            // fit in one row.
            EXPECT_EQ(cells[i].left() - cells[i - 1].left(), grid.width()) << "on the grid";
        }
    }

    // What stands under the icons: whole words where they fit, two lines at most,
    // none wider than the cell.
    const int width = NodeListDelegate::iconCell(large).width() - 8;
    // Splits the caption at QChar::LineSeparator, giving one entry for each line drawn under the
    // icon.
    const auto linesOf = [&](const QString &name) {
        return NodeListDelegate::iconCaption(name, large, width).split(QChar::LineSeparator);
    };
    EXPECT_EQ(linesOf(QStringLiteral("ИПК 3")), QStringList{QStringLiteral("ИПК 3")});
    // Joining the lines with a space gives back the name, which shows that the wrap fell at the
    // space between the whole words.
    EXPECT_EQ(linesOf(QStringLiteral("Коридор-1 этаж")).join(u' '), QStringLiteral("Коридор-1 этаж"));
    const QStringList cut = linesOf(QStringLiteral("КоридорВторогоЭтажаУЛестницыНаВыходе"));
    // A name with no space cannot be wrapped at a word. It is cut to the delegate's line limit,
    // and its last line ends in U+2026.
    EXPECT_EQ(cut.size(), NodeListDelegate::kIconNameLines);
    EXPECT_TRUE(cut.last().endsWith(QChar(0x2026))) << "cut short with an ellipsis";
    // Each line is measured in the same large font and must fit the width the caption was built
    // for.
    for (const QString &line : cut)
        EXPECT_LE(QFontMetrics(large).horizontalAdvance(line), width);
}

// A device path chosen as the port widened the port button, and "Записать АСПС"
// fell into the tool bar's overflow at the window's smallest width.
TEST_F(StructureWindow, LongPortName_LeavesEveryCommandOnTheToolBar)
{
    // The smallest width is where a button falls into the overflow first.
    window->resize(window->minimumWidth(), window->height());
    auto *toolBar = window->findChild<QToolBar *>();
    ASSERT_NE(toolBar, nullptr);
    // One short port name and one device path, which is longer.
    for (const char *port : {"ttyUSB0", "/dev/pts/12"}) {
        SCOPED_TRACE(port);
        window->portMenus()->usePortAsGiven(QString::fromLatin1(port));
        settle();
        for (C command : {C::ReadSelected, C::ReadSystem, C::WriteSelected, C::WriteSystem}) {
            // A button that has moved into the tool bar's overflow is not visible, so isVisible
            // tells which commands stay on the bar.
            QWidget *button = toolBar->widgetForAction(window->action(command));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << window->action(command)->text().toStdString() << " is in the overflow";
        }
    }
}

TEST_F(StructureWindow, AddNodes_RefusedAtTheWrongLevel)
{
    // At the controller's level the detector template is refused with a message, and the
    // controller keeps its two bus units.
    focus(window, controller->Children());
    const std::unique_ptr<QMimeData> data(DragMime::forTemplate(*type(2, QStringLiteral("ИПД"))));
    dropOn(window, emptySpot(window), data.get());
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Компонент \"ИПД\" невозможно добавить выбранному к компоненту. "
                                         "Необходимо использовать промежуточные компоненты")});
    EXPECT_EQ(controller->Children()->Count(), 2);
}

TEST_F(StructureWindow, AddNodes_FromThePaletteOntoTheTreesNetworkNode)
{
    const std::unique_ptr<QMimeData> data(DragMime::forTemplate(*type(0, QStringLiteral("АСКПТ"))));
    whenShown<TfrmAddNode>([](TfrmAddNode *dialog) { dialog->btnAdd->click(); });
    // Position 0 of the tree is the network node.
    dropAt(window->structureTree()->viewport(), treePoint(window, 0), data.get());

    ASSERT_EQ(network().Count(), 2);
    EXPECT_EQ(network().Last()->TypeName(), QStringLiteral("АСКПТ"));
    // A new controller is a new tree node, although its template groups nothing.
    EXPECT_EQ(window->treeModel().nodeCount(), 9);
}

TEST_F(StructureWindow, Remove_AsksAndDeletesNodesWithTheirFiles)
{
    focus(window, bus1->Children());
    select(window, {d1, d3});
    const QString file1 = d1->FileName();
    const QString file3 = d3->FileName();
    // Answers are used in order. The first removal gets No and changes nothing; the second gets
    // Yes.
    dialogs().answers = {DialogService::Answer::No, DialogService::Answer::Yes};

    window->action(C::RemoveNode)->trigger();
    EXPECT_EQ(bus1->Children()->Count(), 3);
    // The selection is made again before the second try.
    select(window, {d1, d3});
    window->action(C::RemoveNode)->trigger();

    EXPECT_EQ(namesOf(*bus1->Children()), QStringList{d2->Name()});
    // Removing a node deletes its file from disk as well.
    EXPECT_FALSE(QFileInfo::exists(file1));
    EXPECT_FALSE(QFileInfo::exists(file3));
    EXPECT_EQ(window->listModel().nodes(), std::vector<TAddrNode *>{d2});
    EXPECT_EQ(shownTexts(), (QStringList{"Удалить?", "Удалить?"}));
}

TEST_F(StructureWindow, Rename_OneInPlaceAndTheOtherWindowsFollow)
{
    // The second window is opened first, so that it is there to follow the rename.
    TfrmStructure *other = openWindow();
    focus(window, controller->Children());
    select(window, {bus1});
    // RenameNode with one node selected opens an in-place editor, a QLineEdit in the list's
    // viewport.
    window->action(C::RenameNode)->trigger();
    auto *editor = window->listView()->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Северный шлейф"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return commits the edit. settle() then lets the other window's tree catch up.
    QApplication::sendEvent(editor, &enter);
    settle();

    EXPECT_EQ(fileValue(bus1, QStringLiteral("3001")), QStringLiteral("Северный шлейф"));
    // In the other window, position 2 of the tree is bus1.
    EXPECT_EQ(other->treeModel().nodeData(other->treeModel().indexAtPosition(2))->Caption,
              QStringLiteral("Северный шлейф"));
}

TEST_F(StructureWindow, Rename_SeveralByTheTemplate)
{
    focus(window, bus1->Children());
    // The selection is made in the order d3, d1, but numbering follows the list from top to
    // bottom. d1 gets the start value 5 and d3 gets 5 + 10 = 15, while d2, not selected, keeps
    // "ИПК 2".
    select(window, {d3, d1});
    whenShown<TfrmGroupRename>([](TfrmGroupRename *dialog) {
        dialog->edtTemplate->setText(QStringLiteral("\\t-\\c"));
        dialog->wseBegin->SetValue(5);
        dialog->wseStep->SetValue(10);
        dialog->btnOk->click();
    });
    window->action(C::RenameNode)->trigger();

    // Top to bottom: d1 first.
    EXPECT_EQ(fileValue(d1, QStringLiteral("3001")), QStringLiteral("ИПК-5"));
    EXPECT_EQ(fileValue(d3, QStringLiteral("3001")), QStringLiteral("ИПР-15"));
    EXPECT_EQ(fileValue(d2, QStringLiteral("3001")), QStringLiteral("ИПК 2"));
}

TEST_F(StructureWindow, GroupRename_EscapeButtonsReplaceTheSelection)
{
    // The dialog is used directly, without being shown; only its editing buttons are tested.
    TfrmGroupRename &dialog = *m_dialogs->frmGroupRename;
    dialog.edtTemplate->setText(QStringLiteral("Имя-XX"));
    // The selection runs from index 4 for 2 characters, covering "XX". The address button replaces
    // it with "\a" and leaves the cursor after it, at 6.
    dialog.edtTemplate->setSelection(4, 2);
    dialog.btnAddress->click();
    EXPECT_EQ(dialog.edtTemplate->text(), QStringLiteral("Имя-\\a"));
    EXPECT_EQ(dialog.edtTemplate->cursorPosition(), 6);
    // The backslash button inserts at the cursor, after "\a", and gives a doubled backslash.
    dialog.btnBackslash->click();
    EXPECT_EQ(dialog.edtTemplate->text(), QStringLiteral("Имя-\\a\\\\"));
}

TEST_F(StructureWindow, Zone_EachSelectedNodeUpToItsOwnHighest)
{
    focus(window, bus1->Children());
    select(window, {d1, d2});
    whenShown<TfrmGroup>([this](TfrmGroup *dialog) {
        // The spin box's maximum must equal d1's own zone limit.
        EXPECT_EQ(dialog->wseGroup->MaxValue(), d1->ZoneLimit());
        dialog->wseGroup->SetValue(7);
        dialog->btnOk->click();
    });
    window->action(C::Group)->trigger();

    // Both selected detectors get the same zone text from one dialog.
    EXPECT_EQ(d1->GetZonesText(), d2->GetZonesText());
    EXPECT_TRUE(d1->GetZonesText().startsWith(QStringLiteral("7")));
    EXPECT_EQ(fileValue(d2, QStringLiteral("3003sub1")), QStringLiteral("7"));
}

TEST_F(StructureWindow, Zone_RefusedWithoutANodeThatHasZones)
{
    focus(window, controller->Children());
    select(window, {bus1});
    window->action(C::Group)->trigger();
    // A bus unit has no zones, so the only selected node cannot take one and the command is
    // refused.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ни одиному из выделенных элементов нельзя назначить зону")});
}

TEST_F(StructureWindow, ChangeAddress_OffersFreeAddressesOfTheNodesRange)
{
    focus(window, bus1->Children());
    select(window, {d2});
    whenShown<TfrmChangeAddress>([](TfrmChangeAddress *dialog) {
        // The detectors hold addresses 1 to 3, and d2's own address 2 is not in the list, so the
        // first free addresses offered are 4 and 5. Index 1 picks 5.
        EXPECT_EQ(dialog->address->offered().mid(0, 2), (QList<int>{4, 5}));
        dialog->address->cbxAddress->setCurrentIndex(1);
        dialog->btnOk->click();
    });
    window->action(C::ChangeAddress)->trigger();

    EXPECT_EQ(d2->Address(), 5);
    EXPECT_EQ(fileValue(d2, QStringLiteral("3000sub8")), QStringLiteral("5"));
    // Row 1 is d2; column 1 shows its address.
    EXPECT_EQ(window->listModel().data(window->listModel().index(1, 1), Qt::DisplayRole).toString(),
              QStringLiteral("5"));
}

TEST_F(StructureWindow, ChangeAddress_NoFreeAddressIsSaidPlainly)
{
    // Fill the controllers' range 1-32 of the network.
    for (quint8 address = 2; address <= 32; ++address)
        addController(address);
    // Refresh(true) makes the window list the 31 controllers added after it opened.
    window->Refresh(true);
    // The window is still focused on the network, so the controller is in its list.
    select(window, {controller});
    window->action(C::ChangeAddress)->trigger();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Нет свободных адресов для компонента \"") + controller->Name()
                                        + u'"'});
    // After the refusal, the address is unchanged.
    EXPECT_EQ(controller->Address(), 1);
}

TEST_F(StructureWindow, Addressing_PacksTheLoopsAddressesIntoTheFiles)
{
    // Addresses become 40, 30 and 3. Packing goes by list order, not by address: d1 gets 1 even
    // though its address was higher than d2's, and d3 keeps 3.
    d1->SetAddress(40);
    d2->SetAddress(30);
    // Even with the TIOUnit group focused, the question names bus1, the loop being addressed.
    focus(window, bus1->Children(), QStringLiteral("TIOUnit"));
    // A single Yes answers the one confirmation.
    dialogs().answers = {DialogService::Answer::Yes};
    window->action(C::Addressing)->trigger();

    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Выполнить автоматическую адресацию в шлейфе \"")
                                        + bus1->Name() + QStringLiteral("\"?")});
    EXPECT_EQ(fileValue(d1, QStringLiteral("3000sub8")), QStringLiteral("1"));
    EXPECT_EQ(fileValue(d2, QStringLiteral("3000sub8")), QStringLiteral("2"));
    EXPECT_EQ(d3->Address(), 3);
}

TEST_F(StructureWindow, CopyPaste_IntoAnotherBusUnitWithNewFiles)
{
    focus(window, bus1->Children());
    select(window, {d1, d2});
    // Copying leaves the nodes in place and fills the buffer.
    window->action(C::Copy)->trigger();
    focus(window, bus2->Children());
    EXPECT_TRUE(window->action(C::Paste)->isEnabled());
    window->action(C::Paste)->trigger();
    // Pasting twice gives four copies in bus2, each with a new file.
    window->action(C::Paste)->trigger();

    ASSERT_EQ(bus2->Children()->Count(), 4);
    const QStringList files = QDir(folderOf(controller)).entryList(QDir::Files);
    // Controller, two bus units, three detectors and four copies.
    EXPECT_EQ(files.size(), 10);
    EXPECT_EQ(fileValue(bus2->Children()->Last(), QStringLiteral("3001")), d2->Name());
    // The second paste brings in the same names again, which sets the duplicate warning.
    EXPECT_TRUE(window->duplicateWarningShown());
    // After a copy, the buffer keeps its two nodes once they are pasted. After a cut it is
    // emptied, as CutPaste shows.
    EXPECT_EQ(CopyPasteBuffer->Count(), 2);
}

TEST_F(StructureWindow, CutPaste_MovesBusUnitsToAnotherControllersFolder)
{
    TParentAddrNode *other = addController(2);
    // The window must be refreshed before it can focus the new controller's children.
    window->Refresh(true);
    focus(window, controller->Children());
    select(window, {bus1});
    window->action(C::Cut)->trigger();
    focus(window, other->Children());
    window->action(C::Paste)->trigger();

    EXPECT_EQ(namesOf(*other->Children()), QStringList{bus1->Name()});
    EXPECT_EQ(folderOf(bus1), folderOf(other));
    // d3's file moved together with bus1, its parent.
    EXPECT_EQ(folderOf(d3), folderOf(other));
    EXPECT_TRUE(CopyPasteBuffer->IsEmpty());
    // With the buffer empty after the cut is pasted, Paste is disabled.
    EXPECT_FALSE(window->action(C::Paste)->isEnabled());
}

TEST_F(StructureWindow, Paste_OntoADetectorIsRefused)
{
    focus(window, bus1->Children());
    select(window, {d1});
    window->action(C::Copy)->trigger();
    select(window, {d2});
    // With a detector selected, the paste goes into it and is refused, as detectors sit at the
    // wrong level to take detectors.
    window->action(C::Paste)->trigger();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Невозможно совершить вставку в компонент \"") + d2->Name()
                                        + QStringLiteral("\" из-за несоответствия уровней иерархии")});
    EXPECT_EQ(bus1->Children()->Count(), 3);
}

TEST_F(StructureWindow, Drag_BetweenTwoWindowsMovesAndWithCtrlCopies)
{
    TParentAddrNode *otherController = addController(2);
    TParentAddrNode *farBus = addBusUnit(otherController, 1);
    // The new controller and bus must be in the tree before target can focus farBus.
    window->Refresh(true);
    TfrmStructure *target = openWindow();
    focus(window, bus1->Children());
    focus(target, farBus->Children());

    // A left drag of two detectors moves them, files and all, to the other controller.
    select(window, {d1, d2});
    // The press decides how the drag acts: a left button without Ctrl moves the nodes.
    pressOn(window, d1, Qt::LeftButton);
    // The MIME data is built from the selected indexes, as the drag would build it.
    std::unique_ptr<QMimeData> data(window->listModel().mimeData(window->listView()->selectionModel()->selectedIndexes()));
    dropOn(target, emptySpot(target), data.get());

    EXPECT_EQ(namesOf(*farBus->Children()), (QStringList{d1->Name(), d2->Name()}));
    EXPECT_EQ(folderOf(d1), folderOf(otherController));
    // Both moved nodes leave the source list, and only d3 is left.
    EXPECT_EQ(window->listModel().nodes(), std::vector<TAddrNode *>{d3});
    EXPECT_EQ(target->listModel().rowCount(), 2);

    // With Ctrl held at the mouse-down the drag copies.
    select(window, {d3});
    // Ctrl held at the press turns the same drag into a copy.
    pressOn(window, d3, Qt::LeftButton, Qt::ControlModifier);
    data.reset(window->listModel().mimeData(window->listView()->selectionModel()->selectedIndexes()));
    dropOn(target, emptySpot(target), data.get());

    EXPECT_EQ(farBus->Children()->Count(), 3);
    // bus1 keeps d3, and the copy gets a file of its own.
    EXPECT_EQ(bus1->Children()->Count(), 1);
    EXPECT_NE(farBus->Children()->Last()->FileName(), d3->FileName());
}

TEST_F(StructureWindow, Drag_RightButtonAsksCopyOrMove)
{
    TfrmStructure *target = openWindow();
    focus(window, bus1->Children());
    focus(target, bus2->Children());
    select(window, {d3});
    // A right-button press makes the drop ask for copy or move instead of acting at once.
    pressOn(window, d3, Qt::RightButton);
    const std::unique_ptr<QMimeData> data(
        window->listModel().mimeData(window->listView()->selectionModel()->selectedIndexes()));
    dropOn(target, emptySpot(target), data.get());

    QMenu *menu = target->dragDropMenu();
    // Polls, as the menu shows after the drop has returned.
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Копировать"));
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("&Отменить"));
    // Index 1 is the move, between the copy at 0 and the cancel at 3.
    menu->actions()[1]->trigger(); // "&Переместить"
    menu->close();

    // bus2 was empty, so after the move it holds d3 alone.
    EXPECT_EQ(namesOf(*bus2->Children()), QStringList{d3->Name()});
}

TEST_F(StructureWindow, Drag_OntoItsOwnStartItemDoesNothing)
{
    focus(window, controller->Children());
    select(window, {bus1});
    pressOn(window, bus1, Qt::LeftButton);
    const std::unique_ptr<QMimeData> data(
        window->listModel().mimeData(window->listView()->selectionModel()->selectedIndexes()));
    // Row 0 of the controller's list is bus1, the node being dragged.
    const QPoint onItself = window->listView()->visualRect(window->listModel().index(0, 0)).center();
    dropOn(window, onItself, data.get());
    // Dropping a node onto itself shows no message and leaves the order as it was.
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(namesOf(*controller->Children()), (QStringList{bus1->Name(), bus2->Name()}));
}

TEST_F(StructureWindow, Refresh_RestoresTheFocusByPosition)
{
    focus(window, bus2->Children(), QStringLiteral("TDetector")); // position 6
    TfrmStructure *other = openWindow();
    focus(other, controller->Children());
    select(other, {bus1});
    dialogs().answers = {DialogService::Answer::Yes};
    // Removing bus1 removes three tree nodes: the bus itself and its two groups.
    other->action(C::RemoveNode)->trigger();

    // Bus 2's nodes moved up by three: position 6 is now past the end.
    EXPECT_EQ(window->treeModel().nodeCount(), 5);
    // Position 6 no longer exists among the 5 nodes, so the window falls back to the network. The
    // other window keeps its controller, which still exists.
    EXPECT_EQ(window->GetCurrentContainer(), &network());
    EXPECT_EQ(other->GetCurrentContainer(), controller->Children());
}

TEST_F(StructureWindow, Views_CycleByTheViewButtonAndKeepTakingDrops)
{
    // Every view style must keep taking drops and starting drags.
    for (ListViewStyle style : {ListViewStyle::Tile, ListViewStyle::Icons, ListViewStyle::List, ListViewStyle::Table}) {
        window->setViewStyle(style);
        EXPECT_TRUE(window->listView()->viewport()->acceptDrops()) << int(style);
        EXPECT_TRUE(window->listView()->dragEnabled()) << int(style);
    }
    window->setViewStyle(ListViewStyle::Icons);
    // From Icons, the view button steps to Table, then to Tile, then back to Icons.
    window->viewButtonAction()->trigger();
    EXPECT_EQ(window->viewStyle(), ListViewStyle::Table);
    window->viewButtonAction()->trigger();
    EXPECT_EQ(window->viewStyle(), ListViewStyle::Tile);
    window->viewButtonAction()->trigger();
    EXPECT_EQ(window->viewStyle(), ListViewStyle::Icons);
    // The list view is not offered in the menus; the view button leaves it alone.
    EXPECT_FALSE(window->viewAction(ListViewStyle::List)->isVisible());
    // List is not part of the cycle; pressing the button while in List leaves List in place.
    window->setViewStyle(ListViewStyle::List);
    window->viewButtonAction()->trigger();
    EXPECT_EQ(window->viewStyle(), ListViewStyle::List);
}

TEST_F(StructureWindow, TreeRefusesToCollapseTheNetwork)
{
    QTreeView *tree = window->structureTree();
    // Position 0, the network, stays expanded. Position 1, the controller, can be collapsed.
    tree->collapse(window->treeModel().indexAtPosition(0));
    EXPECT_TRUE(tree->isExpanded(window->treeModel().indexAtPosition(0)));
    tree->collapse(window->treeModel().indexAtPosition(1));
    EXPECT_FALSE(tree->isExpanded(window->treeModel().indexAtPosition(1)));
}

TEST_F(StructureWindow, HoverOverATreeNode_OpensItsListWhileDragging)
{
    const std::unique_ptr<QMimeData> data(DragMime::forNodes());
    QWidget *tree = window->structureTree()->viewport();
    const QPoint onBus = treePoint(window, 2);
    // The enter and move events are sent straight to the tree's viewport, at bus1's node.
    QDragEnterEvent enter(onBus, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    QDragMoveEvent move(onBus, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &move);
    // Nodes from a list are never dropped on the tree, but the hover opens the bus unit.
    EXPECT_FALSE(move.isAccepted());
    // Polls until the window's list shows bus1's children, since they open after the hover rather
    // than during the move event.
    EXPECT_TRUE(waitFor([this] { return window->GetCurrentContainer() == bus1->Children(); }));
}

TEST_F(StructureWindow, Close_RefusedWhileACommandWorksOnNodes)
{
    // While the window is disabled, close() leaves it open. Once it is enabled again, close()
    // succeeds.
    window->setEnabled(false);
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->setEnabled(true);
    EXPECT_TRUE(window->close());
}
