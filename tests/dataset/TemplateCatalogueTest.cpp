// The catalogue and the device templates of the built set, read by the network model
// and the dictionary reader: every template section loads, the files it names are
// there under exactly that name, every template file is a dictionary, and the topology
// read finds each template again from a type code at every address of its range.
#include "BuiltTemplateSet.h"

#include "platform/IniDocument.h"
#include "dictionary/TDictionary.h"
#include "model/TNodesClasses.h"

#include <QRegularExpression>

namespace {

class TemplateCatalogueTest : public BuiltTemplateSet
{
protected:
    void SetUp() override
    {
        BuiltTemplateSet::SetUp();
        ASSERT_NO_FATAL_FAILURE(unpackTemplates());
        ASSERT_TRUE(m_classes.LoadTemplates());
        for (int position = 0; position < TNodesClasses::ClassCount(); ++position) {
            TNodeClassTypes *types = m_classes.GetClassTypes(position);
            for (int i = 0; i < types->Count(); ++i)
                m_templates.push_back(types->Items(i));
        }
    }

    TNodesClasses m_classes;
    std::vector<TNodeTypeData *> m_templates;
};

TEST_F(TemplateCatalogueTest, EveryTemplateSectionLoads_AndEveryClassHasItsRangeOfDevices)
{
    // A section after a gap in the numbering would never load: compare with the file.
    const Result<IniDocument> read = IniDocument::fromFile(templates() + QStringLiteral("templates.ini"));
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &catalogue = *read;
    static const QRegularExpression templateSection(QStringLiteral("^(Controller|BusUnit|Detector|IOUnit)_Template_\\d+$"));
    QStringList inFile, loaded;
    for (const QString &section : catalogue.sectionNames())
        if (templateSection.match(section).hasMatch())
            inFile << section;
    for (const TNodeTypeData *type : m_templates)
        loaded << type->SectionName;
    inFile.sort();
    loaded.sort();
    EXPECT_EQ(loaded, inFile);

    struct ClassRange
    {
        int levels;
        int fewest;
        int most;
    };
    const ClassRange expected[] = {{1, 1, 2}, {2, 2, 2}, {3, 4, 4}, {3, 2, 3}};
    for (int position = 0; position < TNodesClasses::ClassCount(); ++position) {
        SCOPED_TRACE(qPrintable(TNodesClasses::classNameAt(position)));
        TNodeClassTypes *types = m_classes.GetClassTypes(position);
        EXPECT_GE(types->Count(), expected[position].fewest);
        EXPECT_LE(types->Count(), expected[position].most);
        for (int i = 0; i < types->Count(); ++i) {
            const TNodeTypeData *type = types->Items(i);
            SCOPED_TRACE(qPrintable(type->SectionName));
            EXPECT_EQ(type->Level, expected[position].levels);
            EXPECT_FALSE(type->Name.isEmpty());
            EXPECT_FALSE(type->Description.isEmpty());
            // A limit of 0 admits no node of the type or class at all.
            EXPECT_GT(type->MaxObjects, 0);
            EXPECT_GT(type->ClassMaxObjects, 0);
            EXPECT_LE(type->MinAddr, type->MaxAddr);
            // Parents show their children in two named groups; devices on a loop have none.
            EXPECT_EQ(type->MaxSubs != 0, type->ClassName == u"TBusUnit");
        }
    }
}

TEST_F(TemplateCatalogueTest, TemplateAndArgumentDatabaseExistUnderExactlyTheirNames)
{
    for (const TNodeTypeData *type : m_templates) {
        SCOPED_TRACE(qPrintable(type->SectionName));
        EXPECT_TRUE(holdsExactName(templates(), type->Template)) << qPrintable(type->Template);
        EXPECT_TRUE(holdsExactName(templates(), type->ArgsBase)) << qPrintable(type->ArgsBase);
    }
}

TEST_F(TemplateCatalogueTest, EveryTemplateFileIsADictionary_WithZonesWithoutGaps_AndFormulasBesideTheirTable)
{
    for (const TNodeTypeData *type : m_templates) {
        SCOPED_TRACE(qPrintable(type->Template));
        TDictionary dictionary;
        const auto loaded = dictionary.LoadFromFile(templates() + type->Template);
        ASSERT_TRUE(loaded.ok()) << qPrintable(loaded.errorText());
        EXPECT_EQ(dictionary.ProductName, type->Name);

        int deviceObjects = 0, formulas = 0, tables = 0;
        for (int i = 0; i < dictionary.IndexCount(); ++i) {
            const TIndex *index = dictionary.GetIndex(i);
            if (index->IndexNumber >= 0x2000 && index->IndexNumber <= 0x5FFF && !index->Hidden)
                ++deviceObjects;
            formulas += index->DataType == 0xF0;
            tables += index->DataType == 0xA0;
        }
        EXPECT_GE(deviceObjects, 2);

        // Only controllers and input/output units compute formulas, over one argument table.
        const bool computes = type->ClassName == u"TController" || type->ClassName == u"TIOUnit";
        EXPECT_EQ(formulas > 0, computes);
        EXPECT_EQ(tables, computes ? 1 : 0);
        EXPECT_EQ(dictionary.HasFormulas, computes);

        // Zones: sub-index 0 counts them, then zone 1, 2, ... without a gap, each
        // with the highest zone number the user may give.
        const TIndex *zones = dictionary.FindIndex(0x3003);
        EXPECT_EQ(zones != nullptr, type->Level == 3);
        if (!zones)
            continue;
        ASSERT_GE(zones->SubCount(), 2);
        for (int position = 0; position < zones->SubCount(); ++position)
            EXPECT_EQ(zones->GetSub(position)->SubIndex, position);
        EXPECT_EQ(zones->GetSub(0)->DefaultValue.toInt(), zones->SubCount() - 1);
        EXPECT_GT(zones->GetSub(1)->MaxValue, 0);
    }
}

TEST_F(TemplateCatalogueTest, TopologyReadFindsEachTemplateAtEveryAddressOfItsRange)
{
    // The controller reports bus units at addresses 1 to 15 and loop devices at 0 to
    // 227 without 128; a type code is the template's type number within its class.
    for (const TNodeTypeData *type : m_templates) {
        if (type->Level < 2)
            continue;
        SCOPED_TRACE(qPrintable(type->SectionName));
        if (type->Level == 2) {
            EXPECT_GE(type->MinAddr, 1);
            EXPECT_LE(type->MaxAddr, 15);
        } else {
            EXPECT_LE(type->MaxAddr, 227);
            EXPECT_TRUE(type->MinAddr > 128 || type->MaxAddr < 128);
        }
        for (int address = type->MinAddr; address <= type->MaxAddr; ++address)
            ASSERT_EQ(m_classes.FindNodeType(type->TypeNumber, type->Level, quint8(address)), type) << address;
    }
}

} // namespace
