/*
 * Tests address handling and counting in TAddrNodeContainer. AddressingTest builds one bus unit
 * under a new controller and sets each detector's address, automatic flag and allowed range
 * through its node file, so every case starts from files as the loader reads them. Results are
 * read from the nodes and again, after LoadFromFile, from their files.
 */
#include "ModelFixture.h"

#include "platform/IniDocument.h"
#include "support/StoredAddressCases.h"

using TAddrNodeContainerTest = ModelTest;

namespace {

// One detector to create: a fixed or automatic address and the inclusive range that automatic
// addressing may use.
struct Child
{
    quint8 address;
    bool autoAddr;
    quint8 minAddr = 1;
    quint8 maxAddr = 255;
};

} // namespace

class AddressingTest : public ModelTest
{
protected:
    /// A bus unit whose detectors have the given addresses, flags and ranges.
    TBusUnit *busWith(const std::vector<Child> &children)
    {
        TBusUnit *bus = addBusUnit(addController({}), 1, {});
        for (const Child &child : children) {
            TDetector *detector = addDetector(bus, child.address);
            // Sub-indexes 9, 6 and 7 of object 3000 hold the automatic flag and the lowest and
            // highest address; each patch reloads the detector.
            patchInfo(detector, 9, child.autoAddr ? QStringLiteral("1") : QStringLiteral("0"));
            patchInfo(detector, 6, QString::number(child.minAddr));
            patchInfo(detector, 7, QString::number(child.maxAddr));
        }
        return bus;
    }

    static std::vector<int> addresses(const TAddrNodeContainer &container)
    {
        std::vector<int> result;
        for (const TAddrNode *node : container)
            result.push_back(node->Address());
        return result;
    }
};

TEST_F(AddressingTest, AutoAddress_FixedFirstThenLowestFreeInListOrder)
{
    struct Row
    {
        const char *name;
        std::vector<Child> children;
        std::vector<int> expected;
    };
    // Fixed addresses are taken first, then each automatic child in list order gets the lowest
    // free address of its range. Row one: 1 is fixed, so the first automatic child gets 2 and the
    // last gets 3. In the last row the first child keeps 9 because 5 is taken, yet the third child
    // still receives 9, as a kept address reserves nothing.
    const std::vector<Row> rows = {
        {"automatic children pack onto the lowest free addresses", {{9, true}, {1, false}, {1, true}}, {2, 1, 3}},
        {"a range without a free address keeps the address", {{5, false}, {9, true, 5, 5}}, {5, 9}},
        {"a range ending at 255 ends", {{255, false}, {7, true, 255, 255}, {3, true, 254, 255}}, {255, 7, 254}},
        {"a kept address is not reserved", {{9, true, 5, 5}, {5, false}, {1, true, 9, 9}}, {9, 5, 9}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TAddrNodeContainer &children = *busWith(row.children)->Children();
        children.AutoAddress();
        EXPECT_EQ(addresses(children), row.expected);
        // Written through to the node files.
        for (TAddrNode *node : children) {
            // Reloading from the files shows that each new address was written, not only set in
            // memory.
            ASSERT_TRUE(node->LoadFromFile());
        }
        EXPECT_EQ(addresses(children), row.expected);
    }
}

TEST_F(AddressingTest, AddressQueries)
{
    TAddrNodeContainer empty;
    // Ranges are inclusive: 0 to 255 is 256 addresses, and a reversed range counts none.
    EXPECT_EQ(empty.CountFreeAddresses(0, 255), 256);
    EXPECT_EQ(empty.CountFreeAddresses(1, 255), 255);
    EXPECT_EQ(empty.CountFreeAddresses(10, 5), 0);
    EXPECT_EQ(empty.FindDuplicateAddress(), nullptr);

    TAddrNodeContainer &children = *busWith({{3, false}, {7, false}, {3, false}, {7, false}})->Children();
    // Addresses 3 and 7 are each held twice, so 1 to 10 leaves 8 free and 0 to 255 leaves 254; the
    // duplicate returned is the later holder of the first repeated address, Items(2).
    EXPECT_EQ(children.CountFreeAddresses(1, 10), 8);
    EXPECT_EQ(children.CountFreeAddresses(0, 255), 254);
    EXPECT_FALSE(children.IsAddressFree(7));
    EXPECT_TRUE(children.IsAddressFree(4));
    EXPECT_EQ(children.FindDuplicateAddress(), children.Items(2));
}

// A node whose file gives no address held the number its 8-bit field named: the
// address dialogs did not offer it and the duplicate panel showed a clash with it.
TEST_F(AddressingTest, NodesWithoutAddress_HoldNoAddress)
{
    // Both detectors hold address 1, then each file gets the case's stored text. Only when that
    // text reads as an address do they hold the number, clash with each other and leave the free
    // count.
    for (const StoredAddressCase &row : storedAddressCases()) {
        SCOPED_TRACE(row.name);
        TAddrNodeContainer &children = *busWith({{1, false}, {1, false}})->Children();
        for (TAddrNode *node : children) {
            storeAddressText(node->FileName(), row.text);
            ASSERT_TRUE(node->LoadFromFile());
        }
        const quint8 number = children.Items(0)->Address();
        const bool held = row.address.has_value();

        EXPECT_EQ(children.IsAddressFree(number), !held);
        EXPECT_EQ(children.CountFreeAddresses(0, 255), held ? 255 : 256);
        EXPECT_EQ(children.FindDuplicateAddress(), held ? children.Items(1) : nullptr);
    }
}

TEST_F(AddressingTest, AutoAddress_PassesOverANodeWithoutAddress_AndGivesOneToAnAutomaticOne)
{
    for (const StoredAddressCase &row : storedAddressCases()) {
        SCOPED_TRACE(row.name);
        TAddrNodeContainer &children = *busWith({{1, false}, {200, true}})->Children();
        TAddrNode *stored = children.Items(0);
        storeAddressText(stored->FileName(), row.text);
        ASSERT_TRUE(stored->LoadFromFile());

        // The first detector stays fixed while the automatic one, which starts at 200, is
        // readdressed.
        children.AutoAddress();

        // The automatic node takes the lowest free address: 1 unless a node holds it.
        EXPECT_EQ(children.Items(1)->Address(), row.address == 1 ? 2 : 1);
        EXPECT_EQ(stored->addressRead(), row.address.has_value());
        EXPECT_EQ(storedAddressText(stored->FileName()), row.text) << "a fixed node is not written";

        // Once the first detector is automatic too, AutoAddress gives it an address and writes it
        // in decimal.
        patchInfo(stored, 9, QStringLiteral("1"));
        children.AutoAddress();
        EXPECT_TRUE(stored->addressRead()) << "an automatic node is given an address";
        EXPECT_EQ(storedAddressText(stored->FileName()), QString::number(stored->Address()));
    }
}

TEST_F(TAddrNodeContainerTest, Counts_ExactClassAnyLetterCase)
{
    TController *controller = addController({});
    TBusUnit *bus = addBusUnit(controller, 1, {});
    addBusUnit(controller, 2, {});
    addDetector(bus, 1);
    addDetector(bus, 2);
    addIOUnit(bus, 120);
    // Made from GetClassTypes(2)->Items(1); the counts below take it as a TDetector of type 2.
    auto *heat = m_classes.GetClassTypes(2)->Items(1)->CreateNode(3, bus, {}, bus->Children());
    bus->Children()->Add(heat);

    // CountOfClass matches the exact class name in any letter case, so a base class name counts
    // nothing.
    EXPECT_EQ(controller->Children()->CountOfClass(QStringLiteral("TBusUnit")), 2);
    EXPECT_EQ(controller->Children()->CountOfClass(QStringLiteral("TParentAddrNode")), 0);
    EXPECT_EQ(bus->Children()->CountOfClass(QStringLiteral("tdetector")), 3);
    EXPECT_EQ(bus->Children()->CountOfType(1, QStringLiteral("TDetector")), 2);
    EXPECT_EQ(bus->Children()->CountOfType(2, QStringLiteral("TDetector")), 1);
    EXPECT_EQ(bus->Children()->CountOfType(1, QStringLiteral("TIOUnit")), 1);
    EXPECT_EQ(bus->Children()->CountOfType(1, QStringLiteral("TAddrNode")), 0);
    EXPECT_EQ(bus->Children()->GetOwnerLevel(), 2);
    EXPECT_EQ(m_network.GetOwnerLevel(), 0);
}

// Child counts were 8-bit and wrapped above 255.
TEST_F(TAddrNodeContainerTest, CountOfClass_AboveByteRange_DoesNotWrap)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, {});
    // quint8(i) wraps, so addresses repeat; only the count of 300 children is under test.
    for (int i = 0; i < 300; ++i)
        addDetector(bus, quint8(i));

    EXPECT_EQ(bus->Children()->CountOfClass(QStringLiteral("TDetector")), 300);
    EXPECT_EQ(bus->Children()->CountOfType(1, QStringLiteral("TDetector")), 300);
}
