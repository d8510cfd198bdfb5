/*
 * Reads a node's values out of an already parsed node file. Each value comes from its own
 * sub-section of 0x3000, 0x3001 or 0x3003, with a default when missing, and numbers are narrowed
 * to bytes. fromFile only adds the parse step and passes its error on.
 */
#include "model/NodeFileValues.h"

#include "model/NodeFileLayout.h"
#include "model/NodeFiles.h"
#include "platform/IniDocument.h"

using namespace NodeFileLayout;

namespace {

quint8 readByte(const IniDocument &file, const QString &section, const QString &key, int defaultValue)
{
    // The cast keeps the low 8 bits: 300 becomes 44.
    return quint8(file.readInteger(section, key, defaultValue)); // higher bits are dropped
}

} // namespace

NodeFileValues NodeFileValues::read(const IniDocument &file, const QString &templatesFolder)
{
    NodeFileValues values;
    values.className = file.readString(subSection(kInfo, kClassSub), kValue);
    const int limit = file.readInteger(kNameObject, QStringLiteral("HighLimit"), 32);
    // A negative HighLimit is raised to 0 so the name comes out empty; left with a negative count
    // would keep the whole string.
    values.name = file.readString(kNameObject, kValue).left(qMax(limit, 0));
    values.typeNumber = readByte(file, subSection(kInfo, kTypeNumberSub), kValue, 0);
    values.typeName = file.readString(subSection(kInfo, kTypeNameSub), kValue);
    values.iconIndex = readByte(file, subSection(kInfo, kIconSub), kValue, 0);
    values.minAddr = readByte(file, subSection(kInfo, kMinAddrSub), kValue, 1);
    values.maxAddr = readByte(file, subSection(kInfo, kMaxAddrSub), kValue, 255);
    values.address = StoredAddress::read(file);
    values.autoAddr = file.readBool(subSection(kInfo, kAutoAddrSub), kValue, false);
    values.monitoring = file.readBool(subSection(kInfo, kMonitoringSub), kValue, true);
    values.argsBase =
        NodeFiles::templateFilePath(file.readString(subSection(kInfo, kArgsBaseSub), kValue), templatesFolder);
    readZones(file, values.zoneLimit, values.zones);
    return values;
}

Result<NodeFileValues> NodeFileValues::fromFile(const QString &path, const QString &templatesFolder)
{
    const Result<IniDocument> file = IniDocument::fromFile(path);
    if (!file)
        return file.error();
    return read(*file, templatesFolder);
}

void NodeFileValues::readZones(const IniDocument &file, quint8 &zoneLimit, std::vector<NodeZone> &zones)
{
    zones.clear();
    // Read before the [3003] check, so zoneLimit is set even when the file has no zones.
    zoneLimit = readByte(file, subSection(kZones, 1), QStringLiteral("HighLimit"), 1);
    if (!file.sectionExists(kZones))
        return;
    const int subNumber = file.readInteger(kZones, QStringLiteral("SubNumber"), 0);
    // SubNumber 4 reads sub-indices 1 to 3. An absent one is skipped without renumbering the rest,
    // and no index passes 255.
    for (int i = 1; i < subNumber && i <= 0xFF; ++i) {
        const QString section = subSection(kZones, i);
        if (file.sectionExists(section))
            zones.push_back({i, readByte(file, section, kValue, 0)});
    }
}
