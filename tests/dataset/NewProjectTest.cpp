// A new project made from the built template archive, as the designer makes one:
// one node of every template added where the level and quantity rules allow it,
// saved, closed and opened again.
#include "BuiltTemplateSet.h"

#include "model/TAddrNodeContainer.h"
#include "dictionary/TDictionary.h"
#include "model/TMessagesList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "model/TPlansList.h"
#include "model/TProject.h"
#include "model/TResLib.h"

#include <algorithm>

namespace {

class NewProjectTest : public BuiltTemplateSet
{
protected:
    void SetUp() override
    {
        BuiltTemplateSet::SetUp();
        m_resLib = std::make_unique<TResLib>();
        m_project = std::make_unique<TProject>(m_network, m_classes, *m_resLib, m_plans, m_messages);
    }

    void TearDown() override
    {
        m_project.reset();
        BuiltTemplateSet::TearDown();
    }

    /// How many nodes of the template the add dialog would still offer in the container:
    /// none when the template does not stand one level below the container's owner.
    static int addable(const TNodeTypeData &type, TAddrNodeContainer &container)
    {
        if (container.GetOwnerLevel() + 1 != type.Level)
            return 0;
        const int ofType = type.MaxObjects - container.CountOfType(type.TypeNumber, type.ClassName);
        const int ofClass = type.ClassMaxObjects - container.CountOfClass(type.ClassName);
        const int addresses = std::min(type.MaxAddr - type.MinAddr + 1,
                                       container.CountFreeAddresses(type.MinAddr, type.MaxAddr));
        return std::min({ofType, ofClass, addresses});
    }

    /// Adds one node of the template at the first free address of its range, named by
    /// the template, as the add dialog does with its defaults.
    TAddrNode *addNode(const TNodeTypeData &type, TAddrNodeContainer &container)
    {
        EXPECT_GT(addable(type, container), 0) << qPrintable(type.SectionName);
        int address = type.MinAddr;
        while (address < type.MaxAddr && !container.IsAddressFree(quint8(address)))
            ++address;
        TAddrNode *node = type.CreateNode(quint8(address), container.Owner(), type.Name, &container);
        EXPECT_NE(node, nullptr) << qPrintable(type.SectionName);
        if (node)
            container.Add(node);
        return node;
    }

    std::vector<const TNodeTypeData *> templatesOf(int position) const
    {
        std::vector<const TNodeTypeData *> types;
        for (int i = 0; i < m_classes.GetClassTypes(position)->Count(); ++i)
            types.push_back(m_classes.GetClassTypes(position)->Items(i));
        return types;
    }

    /// Every node in tree order with what it took from its template.
    QStringList describeNetwork()
    {
        QStringList lines;
        std::function<void(TAddrNodeContainer *)> walk = [&](TAddrNodeContainer *nodes) {
            for (int i = 0; i < nodes->Count(); ++i) {
                TAddrNode *node = nodes->Items(i);
                lines << QStringLiteral("%1 %2 %3 %4 type %5/%6 icon %7 range %8-%9 zones [%10] base %11 file %12")
                             .arg(node->Level())
                             .arg(node->ClassName(), node->Name())
                             .arg(node->Address())
                             .arg(node->TypeName())
                             .arg(node->TypeNumber())
                             .arg(node->IconIndex())
                             .arg(node->MinAddr())
                             .arg(node->MaxAddr())
                             .arg(node->GetZonesText(), Paths::fileNamePart(node->ArgsBase()),
                                  node->GetNodeDir() + Paths::fileNamePart(node->FileName()));
                if (auto *parent = dynamic_cast<TParentAddrNode *>(node))
                    walk(parent->Children());
            }
        };
        walk(&m_network);
        return lines;
    }

    TNetwork m_network;
    TNodesClasses m_classes;
    std::unique_ptr<TResLib> m_resLib;
    TPlansList m_plans;
    TMessagesList m_messages;
    std::unique_ptr<TProject> m_project;
    QTemporaryDir m_outside;
};

TEST_F(NewProjectTest, TakesOneNodeOfEveryTemplate_AndOpensAgainAsSaved)
{
    m_project->New();
    ASSERT_TRUE(m_project->IsOpen());
    ASSERT_GT(m_resLib->largeIcons()->count(), 0);
    ASSERT_NE(m_resLib->stateIcons(), nullptr);

    // The controllers at network level; under the first, one bus unit of each type;
    // under its first bus unit, one detector and one input/output unit of each type.
    std::vector<TAddrNode *> added;
    for (const TNodeTypeData *type : templatesOf(0))
        added.push_back(addNode(*type, m_network));
    ASSERT_FALSE(added.empty());
    auto *controller = dynamic_cast<TParentAddrNode *>(m_network.Items(0));
    ASSERT_NE(controller, nullptr);
    for (const TNodeTypeData *type : templatesOf(1))
        added.push_back(addNode(*type, *controller->Children()));
    auto *busUnit = dynamic_cast<TParentAddrNode *>(controller->Children()->Items(0));
    ASSERT_NE(busUnit, nullptr);
    for (int position : {2, 3})
        for (const TNodeTypeData *type : templatesOf(position))
            added.push_back(addNode(*type, *busUnit->Children()));
    ASSERT_FALSE(HasFailure());

    // Each node file is its template's dictionary with the designer's own objects.
    for (TAddrNode *node : added) {
        SCOPED_TRACE(qPrintable(node->FileName()));
        const TNodeTypeData *type = m_classes.FindNodeType(node->TypeNumber(), node->Level(), node->Address());
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(node->TypeName(), type->Name);
        EXPECT_EQ(node->IconIndex(), type->IconIndex);
        EXPECT_NE(m_resLib->GetBitmap(node->IconIndex()), nullptr);
        EXPECT_EQ(node->HasZone(), node->Level() == 3);
        TDictionary dictionary;
        ASSERT_TRUE(dictionary.LoadFromFile(node->FileName()).ok());
        ASSERT_NE(dictionary.FindIndex(0x3000), nullptr);
        ASSERT_NE(dictionary.FindIndex(0x3001), nullptr);
        EXPECT_EQ(dictionary.FindIndex(0x3001)->ParameterValue, node->Name());
        EXPECT_GT(dictionary.IndexCount(), 4);
    }

    m_network.setName(QStringLiteral("Объект"));
    const QStringList tree = describeNetwork();
    const QString file = m_outside.filePath(QStringLiteral("объект.prj"));
    m_project->Save(file);
    m_project->Close();
    ASSERT_EQ(m_network.Count(), 0);

    ASSERT_TRUE(m_project->Open(file)) << qPrintable(m_project->lastError());
    ASSERT_TRUE(m_project->IsOpen());
    EXPECT_EQ(m_network.Name(), QStringLiteral("Объект"));
    EXPECT_EQ(describeNetwork().join(u'\n').toStdString(), tree.join(u'\n').toStdString());
    EXPECT_EQ(m_resLib->bitmapCount(), m_resLib->largeIcons()->count());
}

} // namespace
