/*
 * Checks NodeTexts, which turns a node into the texts the designer shows: column captions in table
 * and tile views, the hover hint, the selection panel and the address. Also checks NodeListModel,
 * which fills rows from a node container, filters them by class name, renames a node in place and
 * starts a drag. The fixture builds a controller and a bus unit, and under the bus unit a smoke
 * detector with two zones, a manual detector and an I/O unit, in that order, so the list rows are
 * smoke, manual, output. Expected texts are written out in full, so any change of wording or
 * markup shows here.
 */
#include "DesignerFixture.h"

#include "designer/ChildCommandLine.h"
#include "designer/DragMime.h"
#include "designer/NodeListModel.h"
#include "designer/NodeTexts.h"
#include "platform/IniDocument.h"
#include "support/StoredAddressCases.h"

#include <QMimeData>

#include <memory>

class NodeTextsTest : public DesignerTest
{
protected:
    // Writes 3 and 4 into two parameters of the smoke detector's file and reads it again; the
    // captions below show them as its zones 3, 4.
    void SetUp() override
    {
        DesignerTest::SetUp();
        bus = addBusUnit(addController(QStringLiteral("АСК")), 1, QStringLiteral("Шлейф"));
        smoke = addDetector(bus, 5, QStringLiteral("Дым 5"));
        Result<IniDocument> read = IniDocument::fromFile(smoke->FileName());
        ASSERT_TRUE(read) << qPrintable(read.errorText());
        IniDocument file = std::move(read).value();
        file.writeString(QStringLiteral("3003sub1"), QStringLiteral("ParameterValue"), QStringLiteral("3"));
        file.writeString(QStringLiteral("3003sub3"), QStringLiteral("ParameterValue"), QStringLiteral("4"));
        file.saveToFile(smoke->FileName());
        ASSERT_TRUE(smoke->LoadFromFile());
        manual = addDetector(bus, 6, QStringLiteral("Ручной 6"), 2);
        output = addIOUnit(bus, 12, QStringLiteral("БВВ 12"));
    }

    TParentAddrNode *bus = nullptr;
    TAddrNode *smoke = nullptr;
    TAddrNode *manual = nullptr;
    TAddrNode *output = nullptr;
};

TEST_F(NodeTextsTest, Captions_ByColumnAndView)
{
    struct Row
    {
        const char *name;
        TAddrNode *node;
        bool tile;
        QStringList columns;
    };
    // Tile captions prefix the address and the zones with a label, a colon and two spaces, while
    // table captions give bare values. Two zones take the plural label and one zone the singular,
    // and a node without zones gets an empty fourth column.
    const Row rows[] = {
        {"two zones, tile", smoke, true,
         {QStringLiteral("Дым 5"), QStringLiteral("Vivor:  5"), QStringLiteral("Дымовой"), QStringLiteral("Зоны:  3, 4")}},
        {"two zones, table", smoke, false,
         {QStringLiteral("Дым 5"), QStringLiteral("5"), QStringLiteral("Дымовой"), QStringLiteral("3, 4")}},
        {"one zone, tile", manual, true,
         {QStringLiteral("Ручной 6"), QStringLiteral("Vivor:  6"), QStringLiteral("Ручной"), QStringLiteral("Зона:  1")}},
        {"no zone, tile", output, true,
         {QStringLiteral("БВВ 12"), QStringLiteral("Vivor:  12"), QStringLiteral("Блок <ввода>"), QString()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (int column = 0; column < NodeTexts::ColumnCount; ++column)
            EXPECT_EQ(NodeTexts::caption(*row.node, column, row.tile), row.columns[column]) << column;
    }
    // The count of tile lines equals the number of non-empty captions: four with zones, three
    // without.
    EXPECT_EQ(NodeTexts::tileDetailCount(*smoke), 4);
    EXPECT_EQ(NodeTexts::tileDetailCount(*output), 3);
}

TEST_F(NodeTextsTest, Hint_NameAddressTypeAndZonesOnLines)
{
    // One labelled line per item. The I/O unit has no zone line, and its type name stays raw here,
    // angle brackets included.
    EXPECT_EQ(NodeTexts::hint(*smoke), QStringLiteral("Дым 5\nVivor:  5\nТип:  Дымовой\nЗоны:  3, 4"));
    EXPECT_EQ(NodeTexts::hint(*manual), QStringLiteral("Ручной 6\nVivor:  6\nТип:  Ручной\nЗона:  1"));
    EXPECT_EQ(NodeTexts::hint(*output), QStringLiteral("БВВ 12\nVivor:  12\nТип:  Блок <ввода>"));
}

TEST_F(NodeTextsTest, InfoPanel_BySelectionCountWithNodeTextsEscaped)
{
    // No selection and a selection of more than one node each give a fixed text; only a single
    // selected node shows its details.
    EXPECT_EQ(NodeTexts::infoPanel(0, nullptr),
              QStringLiteral("<b><font color='#808080'>Нет выделенных объектов</font></b>"));
    EXPECT_EQ(NodeTexts::infoPanel(2, smoke),
              QStringLiteral("<b><font color='#606060'>Выделено объектов: </font>2</b>"));
    EXPECT_EQ(NodeTexts::infoPanel(1, smoke),
              QStringLiteral("<b><font color='#606060'>Vivor: </font>5<br><font color='#606060'>Тип: </font>Дымовой"
                             "<br><font color='#606060'>Зоны: </font>3, 4"));
    EXPECT_EQ(NodeTexts::infoPanel(1, manual),
              QStringLiteral("<b><font color='#606060'>Vivor: </font>6<br><font color='#606060'>Тип: </font>Ручной"
                             "<br><font color='#606060'>Зона: </font>1"));
    // A type name is shown as written, not read as markup.
    EXPECT_EQ(NodeTexts::infoPanel(1, output),
              QStringLiteral("<b><font color='#606060'>Vivor: </font>12<br><font color='#606060'>Тип: </font>"
                             "Блок &lt;ввода&gt;"));
}

// A node whose file gives no address showed the number its 8-bit field held (44 for
// 300) as if it were its address; it shows "?" wherever the designer shows an address.
TEST_F(NodeTextsTest, NodeWithoutAddress_ShowsAQuestionMarkForItsAddress)
{
    // Each stored text either gives an address, shown as its number, or none, shown as ?. Only the
    // info panel adds a red note saying the address in the file does not read.
    for (const StoredAddressCase &row : storedAddressCases()) {
        SCOPED_TRACE(row.name);
        storeAddressText(smoke->FileName(), row.text);
        ASSERT_TRUE(smoke->LoadFromFile());
        const QString address = row.address ? QString::number(*row.address) : QStringLiteral("?");

        EXPECT_EQ(NodeTexts::address(*smoke), address);
        EXPECT_EQ(NodeTexts::caption(*smoke, NodeTexts::AddressColumn, false), address);
        EXPECT_EQ(NodeTexts::caption(*smoke, NodeTexts::AddressColumn, true), QStringLiteral("Vivor:  ") + address);
        EXPECT_EQ(NodeTexts::hint(*smoke), QStringLiteral("Дым 5\nVivor:  ") + address
                                               + QStringLiteral("\nТип:  Дымовой\nЗоны:  3, 4"));
        EXPECT_EQ(NodeTexts::infoPanel(1, smoke),
                  QStringLiteral("<b><font color='#606060'>Vivor: </font>") + address
                      + (row.address ? QString() : QStringLiteral(" <font color='#c00000'>(в файле узла не читается)</font>"))
                      + QStringLiteral("<br><font color='#606060'>Тип: </font>Дымовой<br><font color='#606060'>Зоны: "
                                       "</font>3, 4"));
        // The child program's display name carries the same address text.
        EXPECT_EQ(ChildCommandLine::displayName(*smoke), QStringLiteral("Дым 5 (") + address + u')');
    }
}

TEST_F(NodeTextsTest, ListModel_FilterShowsExactlyThatClass)
{
    // The filter is a class name matched exactly, case included: empty shows every row, TDetector
    // shows the two detectors, and lower-case tdetector shows none. A null container leaves no
    // rows.
    NodeListModel list;
    const struct
    {
        QString filter;
        std::vector<TAddrNode *> rows;
    } cases[] = {
        {{}, {smoke, manual, output}},
        {QStringLiteral("TDetector"), {smoke, manual}},
        {QStringLiteral("TIOUnit"), {output}},
        {QStringLiteral("tdetector"), {}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(qPrintable(each.filter));
        list.fill(bus->Children(), each.filter);
        EXPECT_EQ(list.nodes(), each.rows);
    }
    list.fill(nullptr, {});
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(NodeTextsTest, ListModel_TileDetailsFollowTheView)
{
    NodeListModel list;
    list.fill(bus->Children(), {});
    // Switching the view changes what column 1 shows: the labelled address in tile view, the bare
    // number in table view.
    list.setViewStyle(ListViewStyle::Tile, nullptr);
    EXPECT_EQ(list.data(list.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Vivor:  5"));
    EXPECT_EQ(list.data(list.index(0, 0), NodeListModel::TileDetailRole).toStringList(),
              (QStringList{QStringLiteral("Дым 5"), QStringLiteral("Vivor:  5"), QStringLiteral("Дымовой"),
                           QStringLiteral("Зоны:  3, 4")}));
    // Row 2 is the I/O unit, whose tile has three lines.
    EXPECT_EQ(list.data(list.index(2, 0), NodeListModel::TileDetailCountRole).toInt(), 3);
    list.setViewStyle(ListViewStyle::Table, nullptr);
    EXPECT_EQ(list.data(list.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("5"));
}

TEST_F(NodeTextsTest, InPlaceRename_StoresTheFirst32CharactersInTheNodeFile)
{
    NodeListModel list;
    list.fill(bus->Children(), {});
    TAddrNode *renamed = nullptr;
    QObject::connect(&list, &NodeListModel::nodeRenamed, [&renamed](TAddrNode *node) { renamed = node; });
    const QString forty = QStringLiteral("Извещатель коридора второго этажа, ось 1");
    // The 40 characters make the cut at 32 visible.
    ASSERT_EQ(forty.size(), 40);

    // The edit goes into the node's name and into the name stored in its file, read through the
    // fixture's fileName(), and nodeRenamed reports the node.
    ASSERT_TRUE(list.setData(list.index(0, 0), forty, Qt::EditRole));

    EXPECT_EQ(smoke->Name(), forty.left(32));
    EXPECT_EQ(fileName(smoke), forty.left(32));
    EXPECT_EQ(renamed, smoke);
}

TEST_F(NodeTextsTest, InPlaceRename_RefusesCharactersANodeFileCannotHold)
{
    NodeListModel list;
    list.fill(bus->Children(), {});
    // One character that the file cannot hold refuses the whole edit and leaves the stored name as
    // it was.
    EXPECT_FALSE(list.setData(list.index(0, 0), QStringLiteral("Дым \u2603"), Qt::EditRole));
    EXPECT_EQ(fileName(smoke), QStringLiteral("Дым 5"));
}

TEST_F(NodeTextsTest, ListModel_DragStartTakesUpTheRowsNodesTopToBottom)
{
    NodeListModel list;
    list.fill(bus->Children(), {});
    // A stale buffer entry that the drag start must replace.
    DragManager->Buffer->Add(bus); // left from an earlier drag

    // The indexes come out of order and name row 0 twice, at columns 3 and 0. The buffer must hold
    // each node once, top to bottom, with nothing left from before.
    const std::unique_ptr<QMimeData> data(
        list.mimeData({list.index(2, 0), list.index(0, 3), list.index(0, 0)}));

    EXPECT_EQ(DragMime::sourceOf(data.get()), DragSource::StructureList);
    EXPECT_EQ(std::vector<TAddrNode *>(DragManager->Buffer->begin(), DragManager->Buffer->end()),
              (std::vector<TAddrNode *>{smoke, output}));
    // The buffer also records the container the rows came from.
    EXPECT_EQ(DragManager->Buffer->SourceContainer, bus->Children());
    // The tool tip is drawn as the text it is, whatever the name holds.
    smoke->SetName(QStringLiteral("<b>Дым</b>"));
    // Markup in a name appears escaped in the tool tip.
    EXPECT_TRUE(list.data(list.index(0, 0), Qt::ToolTipRole).toString().contains(QStringLiteral("&lt;b&gt;Дым")));
}
