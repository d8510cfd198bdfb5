/*
 * Lists the addresses a dialog offers and picks several of them, in order and wrapping, for a
 * multi-node addition.
 */
#include "designer/AddressList.h"

#include "model/TAddrNodeContainer.h"

namespace AddressList {

QString noFreeAddress(const QString &nodeName)
{
    return QStringLiteral("Нет свободных адресов для компонента \"") + nodeName + u'"';
}

QList<int> offered(int first, int last, const TAddrNodeContainer &siblings, bool freeOnly)
{
    QList<int> addresses;
    // The bounds are clamped to 0..255, so the quint8 cast for IsAddressFree never wraps; if first
    // is greater than last, the list comes out empty.
    for (int address = qMax(first, 0); address <= qMin(last, 255); ++address)
        if (!freeOnly || siblings.IsAddressFree(quint8(address)))
            addresses.append(address);
    return addresses;
}

QList<int> takeFrom(const QList<int> &offered, int chosen, int count)
{
    QList<int> taken;
    if (offered.isEmpty())
        return taken;
    // Example: with offered [3, 5, 7], chosen 1 and count 4, the loop yields 5, 7, 3, 5; a count
    // larger than the list repeats entries.
    qsizetype entry = chosen >= 0 && chosen < offered.size() ? chosen : 0;
    for (int i = 0; i < count; ++i) {
        if (entry >= offered.size())
            entry = 0;
        taken.append(offered[entry++]);
    }
    return taken;
}

} // namespace AddressList
