/*
 * Tests the tree model built over a dictionary read from the sample device file. It checks which
 * objects and sub-indices become nodes and in what order, and how captions and values are shown.
 * It checks how an edit of an object's user text goes back into the dictionary and raises
 * userTextEdited. It also checks per-node state and node ids, and what a rebuild does to them. The
 * fixture reads the sample and builds the tree before each test, and tests that need another root
 * name or another file call BuildTree again, which replaces every node.
 */
#include "configurator/DictionaryTreeModel.h"

#include "DeviceFileSample.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

class DictionaryTreeModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        readSample(dictionary);
        // An empty root name lets the root take the file's NodeName; a non-empty name wins, as a
        // later test checks.
        tree.BuildTree(&dictionary, QString());
    }

    // Reads the default role of column 0 for each node in the list's order, so a comparison checks
    // order as well as names.
    QStringList captions(const QList<QModelIndex> &nodes) const
    {
        QStringList list;
        for (const QModelIndex &node : nodes)
            list.append(tree.data(node).toString());
        return list;
    }
    // Finds the object in the dictionary, then its node; only meaningful for an index the tree
    // shows.
    QModelIndex nodeOf(quint16 index) const { return tree.FindNodeOfElement(dictionary.FindIndex(index)); }
    // Column 1 holds the value, column 0 the caption.
    QString value(const QModelIndex &node) const { return tree.data(node.siblingAtColumn(1)).toString(); }

    TDictionary dictionary;
    DictionaryTreeModel tree;
};

} // namespace

TEST_F(DictionaryTreeModelTest, Build_ShownObjectsAndSubIndicesInFileOrder)
{
    EXPECT_EQ(tree.data(tree.root()).toString(), "ИПР левый") << "the root is named by NodeName";
    // objectNodes gives only the top-level rows; a caption is the name, a colon and the user text,
    // so an object without user text ends in a colon.
    EXPECT_EQ(captions(tree.objectNodes()),
              (QStringList{"Задержка:вход 1", "Пороги:", "Название:", "Запись:", "Формула:", "Смещение:"}));
    // No count, no hidden sub-index, no sub-index 255; the hidden object and the
    // objects outside 0x2000..0x5FFF are not there at all.
    EXPECT_EQ(captions(tree.depthFirstNodes()),
              (QStringList{"Задержка:вход 1", "Пороги:", "Порог 1", "Порог 2", "Порог 4", "Название:", "Запись:",
                           "Версия", "Формула:", "Смещение:"}));
    // A fresh build leaves every node in NodeState::None.
    for (const QModelIndex &node : tree.depthFirstNodes())
        EXPECT_EQ(tree.data(node, DictionaryTreeModel::StateRole).toInt(), int(NodeState::None));
}

TEST_F(DictionaryTreeModelTest, Build_RootNameWinsAndChangedMarksOnlyFormulas)
{
    // 0x2000 is marked Changed before the rebuild, so its being clear afterwards shows that
    // BuildTree resets the flag and sets it again only where the test expects it, on 0x2005.
    dictionary.FindIndex(0x2000)->Changed = true;
    tree.BuildTree(&dictionary, "ИПР (3)");
    EXPECT_EQ(tree.data(tree.root()).toString(), "ИПР (3)");
    EXPECT_TRUE(dictionary.FindIndex(0x2005)->Changed);
    EXPECT_FALSE(dictionary.FindIndex(0x2000)->Changed);
    EXPECT_FALSE(dictionary.FindIndex(0x2001)->GetSub(1)->Changed);
}

TEST_F(DictionaryTreeModelTest, Build_FileWithoutShownObjects_GivesTheRootAlone)
{
    TDictionary low;
    readSample(low, QStringLiteral("[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n[1000]\nParameterName=Тип\n"
                                   "ObjectType=0x7\nDataType=0x0007\n"));
    // The file holds only 0x1000, outside the shown range, so the model has the root row alone and
    // the root has no children.
    tree.BuildTree(&low, QString());
    EXPECT_EQ(tree.rowCount(), 1);
    EXPECT_EQ(tree.rowCount(tree.root()), 0);
    EXPECT_TRUE(tree.depthFirstNodes().isEmpty());
}

TEST_F(DictionaryTreeModelTest, Values_FormattedExceptArraysRecordsAndRoot)
{
    // The stored hex text 0x2A is shown formatted, as 42.
    dictionary.FindIndex(0x2000)->ParameterValue = "0x2A";
    EXPECT_EQ(value(nodeOf(0x2000)), "42");
    EXPECT_EQ(value(nodeOf(0x2001)), "") << "array";
    EXPECT_EQ(value(nodeOf(0x2004)), "") << "record";
    EXPECT_EQ(value(tree.root()), "");
    // A sub-index shows its own value, while its array or record object shows none.
    EXPECT_EQ(value(tree.FindNodeOfElement(dictionary.FindIndex(0x2001)->GetSub(1))), "100");
}

TEST_F(DictionaryTreeModelTest, MessageObject_SubIndexNamesItsObjectToo)
{
    EXPECT_EQ(tree.MessageObjectText(nodeOf(0x2000)), "Задержка:вход 1");
    // A sub-index's message text is its object's caption, a backslash and its own name.
    EXPECT_EQ(tree.MessageObjectText(tree.FindNodeOfElement(dictionary.FindIndex(0x2001)->GetSub(2))),
              "Пороги: \\ Порог 2");
}

TEST_F(DictionaryTreeModelTest, NextInDepthFirst_WalksIntoSubIndicesAndStopsAtTheLast)
{
    const QList<QModelIndex> nodes = tree.depthFirstNodes();
    // From the root the walk enters the first object; from the last node it returns that node
    // instead of an invalid index.
    EXPECT_EQ(tree.nextInDepthFirst(tree.root()), nodes.first());
    for (qsizetype i = 0; i + 1 < nodes.size(); ++i)
        EXPECT_EQ(tree.nextInDepthFirst(nodes[i]), nodes[i + 1]) << i;
    EXPECT_EQ(tree.nextInDepthFirst(nodes.last()), nodes.last());
}

TEST_F(DictionaryTreeModelTest, EditedText_BecomesTheUserTextOfObjectsOnly)
{
    const QModelIndex delay = nodeOf(0x2000);
    QSignalSpy edited(&tree, &DictionaryTreeModel::userTextEdited);
    // EditRole gives the user text alone, without the name and colon of the caption.
    EXPECT_EQ(tree.data(delay, Qt::EditRole).toString(), "вход 1") << "the editor shows the user text alone";

    // Column 1 of an object row still edits the user text; the caption follows and the signal
    // fires once.
    EXPECT_TRUE(tree.setData(delay.siblingAtColumn(1), "вход 2")) << "any column edits the user text";
    EXPECT_EQ(dictionary.FindIndex(0x2000)->UserText, "вход 2");
    EXPECT_EQ(tree.data(delay).toString(), "Задержка:вход 2");
    EXPECT_EQ(edited.count(), 1);

    // A device file keeps no user text for a sub-index or the root.
    const QModelIndex sub = tree.FindNodeOfElement(dictionary.FindIndex(0x2001)->GetSub(1));
    EXPECT_FALSE(tree.flags(sub).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(tree.setData(sub, "x"));
    EXPECT_FALSE(tree.flags(tree.root()).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(tree.flags(delay).testFlag(Qt::ItemIsEditable));
}

TEST_F(DictionaryTreeModelTest, NodeIds_OfAnEarlierTreeFindNothing)
{
    const QModelIndex delay = nodeOf(0x2000);
    const TreeNodeId id = tree.nodeId(delay);
    EXPECT_EQ(tree.indexOfNode(id), delay);
    // kNoNode maps to an invalid index.
    EXPECT_EQ(tree.indexOfNode(kNoNode), QModelIndex());

    // Rebuilding even the same dictionary numbers the nodes anew, so a kept id finds nothing.
    tree.BuildTree(&dictionary, QString());
    EXPECT_EQ(tree.indexOfNode(id), QModelIndex()) << "a rebuilt tree has new numbers";
    EXPECT_NE(tree.nodeId(nodeOf(0x2000)), id);
}

TEST_F(DictionaryTreeModelTest, State_IsKeptPerNode)
{
    const QModelIndex delay = nodeOf(0x2000);
    QSignalSpy changed(&tree, &QAbstractItemModel::dataChanged);
    // SetState emits dataChanged only when the state differs from the one stored.
    tree.SetState(delay, NodeState::Invalid);
    EXPECT_EQ(tree.nodeData(delay)->State, NodeState::Invalid);
    EXPECT_EQ(changed.count(), 1);
    tree.SetState(delay, NodeState::Invalid);
    EXPECT_EQ(changed.count(), 1) << "no change, no repaint";
}

TEST_F(DictionaryTreeModelTest, Headers_ParameterAndValue)
{
    EXPECT_EQ(tree.headerData(0, Qt::Horizontal).toString(), "Параметр");
    EXPECT_EQ(tree.headerData(1, Qt::Horizontal).toString(), "Значение");
    EXPECT_EQ(tree.columnCount(), 2);
}
