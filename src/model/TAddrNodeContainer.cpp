/*
 * Answers the address and count questions over the child list by walking it in list order. Each
 * address question goes through holdsAddress, so a child that read no address is skipped. The
 * whole-range scans first build a 256-entry table of taken addresses and then answer from it.
 * AutoAddress marks every fixed child before handing out any address, so an automatic child never
 * takes an address that a fixed child later in the list holds.
 */
#include "model/TAddrNodeContainer.h"

#include "model/TParentAddrNode.h"

#include <array>

namespace {

// Every address test works on a table of all 256 addresses.
using AddressTable = std::array<bool, 256>;

/// A node whose file gives no address holds none: its 8-bit field names no device.
bool holdsAddress(const TAddrNode *node)
{
    return node->addressRead();
}

} // namespace

TAddrNodeContainer::TAddrNodeContainer(TParentAddrNode *owner) : m_owner(owner) {}

int TAddrNodeContainer::GetOwnerLevel() const
{
    // A null owner stands for the network, which is level 0.
    return m_owner ? m_owner->Level() : 0;
}

bool TAddrNodeContainer::IsAddressFree(quint8 address) const
{
    // This is a linear scan, and the first child holding the address settles the answer.
    for (const TAddrNode *node : *this)
        if (holdsAddress(node) && node->Address() == address)
            return false;
    return true;
}

// Both the class name and the type number must match. Class names compare without regard to letter
// case.
int TAddrNodeContainer::CountOfType(quint8 typeNumber, const QString &className) const
{
    int count = 0;
    for (const TAddrNode *node : *this)
        if (node->TypeNumber() == typeNumber && node->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            ++count;
    return count;
}

int TAddrNodeContainer::CountOfClass(const QString &className) const
{
    int count = 0;
    for (const TAddrNode *node : *this)
        if (node->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            ++count;
    return count;
}

int TAddrNodeContainer::CountFreeAddresses(quint8 first, quint8 last) const
{
    // The table is indexed directly by the 8-bit address, and every quint8 fits 0 to 255.
    AddressTable taken{};
    for (const TAddrNode *node : *this)
        if (holdsAddress(node))
            taken[node->Address()] = true;
    int count = 0;
    // The loop variable is an int, so last = 255 still ends the loop; a quint8 would wrap to 0 and
    // never stop. For example, first = 250 and last = 255 checks six addresses. When first > last
    // the loop never runs and the result is 0.
    for (int address = first; address <= last; ++address)
        if (!taken[std::size_t(address)])
            ++count;
    return count;
}

void TAddrNodeContainer::AutoAddress()
{
    AddressTable taken{};
    // Fixed children are marked first, wherever they stand in the list.
    for (const TAddrNode *node : *this)
        if (!node->AutoAddr() && holdsAddress(node))
            taken[node->Address()] = true;
    for (TAddrNode *node : *this) {
        if (!node->AutoAddr())
            continue;
        // The range MinAddr to MaxAddr is searched from the bottom. If every address in it is
        // taken, SetAddress is not called, so the child's address is left as it was.
        for (int address = node->MinAddr(); address <= node->MaxAddr(); ++address) {
            if (!taken[std::size_t(address)]) {
                node->SetAddress(quint8(address));
                // Marking the address here makes the next automatic child skip it. For example,
                // with a fixed child at 1 and two automatic children with range 1 to 3, they get 2
                // and 3.
                taken[std::size_t(address)] = true;
                break;
            }
        }
    }
}

TAddrNode *TAddrNodeContainer::FindDuplicateAddress() const
{
    AddressTable seen{};
    for (TAddrNode *node : *this) {
        if (!holdsAddress(node))
            continue;
        // The child returned is the later of the two, not the first one that holds the address.
        if (seen[node->Address()])
            return node;
        seen[node->Address()] = true;
    }
    return nullptr;
}
