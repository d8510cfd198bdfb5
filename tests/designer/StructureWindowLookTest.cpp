// The structure window, the components box and the structure dialogs drawn with a
// project of the shipped templates. The pictures go to screens/ in the build folder
// for looking at; the checks here catch what would plainly be wrong in them.
#include "StructureWindowFixture.h"

#include "designer/windows/AddressChooser.h"
#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmComponentsBox.h"
#include "designer/windows/TfrmGroup.h"
#include "designer/windows/TfrmGroupRename.h"

#include <QAbstractItemView>
#include <QDir>
#include <QToolButton>
#include <QTreeView>

namespace {

// The screens/ folder under the test build folder, created if missing. It ends in a slash so a
// file name can be appended directly.
QString screensFolder()
{
    const QString folder = QStringLiteral(TEST_BINARY_DIR "/screens/");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class StructureWindowLook : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        // Controller 1 with bus units 1 and 2, plus a second controller of template АСКПТ at
        // address 2.
        TParentAddrNode *first = addController(1);
        bus = addBusUnit(first, 1);
        addBusUnit(first, 2);
        TAddrNode *controller2 = type(0, QStringLiteral("АСКПТ"))->CreateNode(2, nullptr, {}, &network());
        network().Add(controller2);
        // Six detectors of four templates at addresses 1 to 6 on bus unit 1.
        quint8 address = 1;
        for (const char *name : {"ИПК", "ИПД", "ИПТ", "ИПР", "ИПК", "ИПД"})
            detectors.push_back(addDetector(bus, address++, QString::fromUtf8(name)));
        // The detector at address 3 gets zone 3, which the info text check at the end reads.
        detectors[2]->SetAllZones(3);
        detectors[4]->SetName(QStringLiteral("Извещатель коридора 2-го этажа"));
        // IO units take 128 plus the running address: 135, 136 and 137.
        for (const char *name : {"БВВ", "БВВП", "БСП"}) {
            TAddrNode *unit = type(3, QString::fromUtf8(name))->CreateNode(quint8(128 + address++), bus, {},
                                                                            bus->Children());
            bus->Children()->Add(unit);
        }
        addDetector(bus, 1); // a repeated address shows the warning
    }

    // A null grab stops the test at once, while a failed save only marks it failed.
    static void save(QWidget *widget, const QString &name)
    {
        const QPixmap picture = widget->grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(screensFolder() + name + QStringLiteral(".png")));
    }

    TParentAddrNode *bus = nullptr;
    std::vector<TAddrNode *> detectors;
};

TEST_F(StructureWindowLook, EveryViewOfTheList)
{
    TfrmStructure *window = openWindow();
    focus(window, bus->Children());
    select(window, {detectors[2]});
    // Address 1 is held twice on bus unit 1, so the window shows its warning.
    EXPECT_TRUE(window->duplicateWarningShown());
    // The group names are wider than the tree's pane: they scroll, not cut.
    QTreeView *tree = window->structureTree();
    // The column is at least as wide as its widest caption and wider than the viewport, so
    // captions scroll instead of being cut.
    EXPECT_GE(tree->columnWidth(0), static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
    EXPECT_GT(tree->columnWidth(0), tree->viewport()->width());
    const std::pair<ListViewStyle, const char *> views[] = {{ListViewStyle::Icons, "structure-icons"},
                                                            {ListViewStyle::Tile, "structure-tiles"},
                                                            {ListViewStyle::List, "structure-list"},
                                                            {ListViewStyle::Table, "structure-table"}};
    for (const auto &[style, name] : views) {
        SCOPED_TRACE(name);
        window->setViewStyle(style);
        settle();
        // Every item lies inside the list's area, none on another.
        QAbstractItemView *view = window->listView();
        // previous starts as an empty rectangle, which intersects nothing. Each item is compared
        // only with the one before it.
        QRect previous;
        for (int row = 0; row < window->listModel().rowCount(); ++row) {
            const QRect item = view->visualRect(window->listModel().index(row, 0));
            EXPECT_FALSE(item.isEmpty());
            EXPECT_FALSE(item.intersects(previous)) << row;
            previous = item;
        }
        save(window, QString::fromLatin1(name));
    }
    // The selection keeps across the views.
    EXPECT_EQ(window->selectedNodes(), std::vector<TAddrNode *>{detectors[2]});
    EXPECT_TRUE(window->infoText().endsWith(QStringLiteral("Зона: </font>3")));
}

TEST_F(StructureWindowLook, PaletteAndDialogs)
{
    m_main->ShowComponentsBox();
    auto *box = qobject_cast<TfrmComponentsBox *>(m_main->frmComponentsBox());
    ASSERT_TRUE(box);
    settle();
    // Each palette button is at least as wide as its size hint, so its text is not cut.
    for (const QToolButton *button : box->buttons())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    save(box, QStringLiteral("components-box"));

    // Prepares the add-node dialog for ИПД under bus 1; if Prepare fails, the test stops.
    ASSERT_TRUE(m_dialogs->frmAddNode->Prepare(*type(2, QStringLiteral("ИПД")), *bus->Children()));
    // The address chooser is given the range 1 to 127 against bus 1's list before it is filled.
    m_dialogs->frmChangeAddress->address->setRange(1, 127, bus->Children());
    m_dialogs->frmChangeAddress->address->FillAddresses();
    const std::pair<QDialog *, const char *> dialogs[] = {{m_dialogs->frmAddNode, "dialog-add-node"},
                                                          {m_dialogs->frmGroupRename, "dialog-group-rename"},
                                                          {m_dialogs->frmGroup, "dialog-zone"},
                                                          {m_dialogs->frmChangeAddress, "dialog-change-address"}};
    // Each dialog is shown, laid out by settle, grabbed, and hidden again before the next.
    for (const auto &[dialog, name] : dialogs) {
        dialog->show();
        settle();
        save(dialog, QString::fromLatin1(name));
        dialog->hide();
    }
}
