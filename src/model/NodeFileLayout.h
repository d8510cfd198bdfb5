#pragma once
// Names of the designer's own objects in node files (CiA 306 layout): 0x3000 node
// information, 0x3001 node name, 0x3003 zones, and the sub-indices of 0x3000.

#include <QString>

namespace NodeFileLayout {

inline const QString kInfo = QStringLiteral("3000");
inline const QString kNameObject = QStringLiteral("3001");
inline const QString kZones = QStringLiteral("3003");
inline const QString kValue = QStringLiteral("ParameterValue");

// Sub-indices of the node information object 0x3000.
enum InfoSub {
    kTypeNameSub = 1,
    kTypeNumberSub = 2,
    kArgsBaseSub = 3,
    kClassSub = 4,
    kIconSub = 5,
    kMinAddrSub = 6,
    kMaxAddrSub = 7,
    kAddressSub = 8,
    kAutoAddrSub = 9,
    kMonitoringSub = 10,
};

/// Sub-section names carry the sub-index in upper-case hex without leading zeros:
/// [3003subA] is sub-index 10.
inline QString subSection(const QString &object, int subIndex)
{
    return object + QStringLiteral("sub") + QString::number(subIndex, 16).toUpper();
}

} // namespace NodeFileLayout
