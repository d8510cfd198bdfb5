/*
 * Checks RenameTemplate::expand against one small tree built in SetUp: a controller, a bus unit
 * under it, and a detector and an I/O unit on that bus. Each table row pairs a node, a pattern and
 * a counter with the exact text expected, and SCOPED_TRACE names any row that fails.
 */
#include "DesignerFixture.h"

#include "designer/RenameTemplate.h"

class RenameTemplateTest : public DesignerTest
{
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        // The numbers given here are what the escapes print: for the detector, \a yields 5 and \b
        // yields the bus unit's 7.
        controller = addController(QStringLiteral("АСК"), 2);
        bus = addBusUnit(controller, 7, QStringLiteral("Шлейф"));
        smoke = addDetector(bus, 5, QStringLiteral("Коридор"));
        output = addIOUnit(bus, 12, QStringLiteral("Выход"));
    }

    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus = nullptr;
    TAddrNode *smoke = nullptr;
    TAddrNode *output = nullptr;
};

TEST_F(RenameTemplateTest, Escapes_ReplacedByTheNodesValues)
{
    struct Row
    {
        const char *name;
        const TAddrNode *node;
        QString pattern;
        qint64 counter;
        QString expected;
    };
    // Worked numbers for the last rows: five copies of the 7-letter name with four spaces make 39
    // characters, and the cut keeps the first 32, which is four names each followed by a space. An
    // unknown lowercase escape vanishes together with its backslash, and the capital-letter pair
    // yields nothing at all.
    const Row rows[] = {
        {"type and counter", smoke, QStringLiteral("\\t-\\c"), 15, QStringLiteral("Дымовой-15")},
        {"address and name", smoke, QStringLiteral("\\i \\a"), 0, QStringLiteral("Коридор 5")},
        {"zones", smoke, QStringLiteral("З\\z"), 0, QStringLiteral("З2, 5")},
        {"no zones", output, QStringLiteral("[\\z]"), 0, QStringLiteral("[]")},
        {"bus of a detector", smoke, QStringLiteral("\\b.\\a"), 0, QStringLiteral("7.5")},
        {"bus of an I/O unit", output, QStringLiteral("\\b"), 0, QStringLiteral("7")},
        {"bus of a bus unit is itself", bus, QStringLiteral("\\b"), 0, QStringLiteral("7")},
        {"bus of a controller", controller, QStringLiteral("\\b"), 0, QStringLiteral("0")},
        {"double backslash", smoke, QStringLiteral("a\\\\b"), 0, QStringLiteral("a\\b")},
        {"unknown escape drops both", smoke, QStringLiteral("\\q\\i"), 0, QStringLiteral("Коридор")},
        {"backslash at the end stays", smoke, QStringLiteral("abc\\"), 0, QStringLiteral("abc\\")},
        {"capital letters are no escapes", smoke, QStringLiteral("\\A\\I"), 0, QString()},
        {"negative counter", smoke, QStringLiteral("\\c"), -3, QStringLiteral("-3")},
        {"cut to 32", smoke, QStringLiteral("\\i \\i \\i \\i \\i"), 0,
         QStringLiteral("Коридор Коридор Коридор Коридор ")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RenameTemplate::expand(*row.node, row.pattern, row.counter), row.expected);
    }
}
