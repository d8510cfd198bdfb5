/*
 * Keeps the fixed table of the four node classes and fills one template list per class from
 * templates.ini. The table's order fixes the positions used by m_types, classNameAt and the level
 * lookup. Node creation checks the stored class name against the level implied by the parent
 * before calling the class factory. Template lookups scan the lists in table order and return the
 * first match.
 */
#include "model/TNodesClasses.h"

#include "platform/IniDocument.h"
#include "model/NodeFileValues.h"
#include "model/NodeFiles.h"
#include "platform/Paths.h"
#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TIOUnit.h"

namespace {

struct ClassEntry
{
    const char *className;
    const char *classSection;
    const char *templatePrefix;
    int level;
};

// Position i here is m_types[i]; both device classes share level 3.
const ClassEntry kClasses[] = {
    {"TController", "Controllers", "Controller_Template_", 1},
    {"TBusUnit", "BusUnits", "BusUnit_Template_", 2},
    {"TDetector", "Detectors", "Detector_Template_", 3},
    {"TIOUnit", "IOUnits", "IOUnit_Template_", 3},
};

quint8 readByte(const IniDocument &file, const QString &section, const char *key, int defaultValue)
{
    // The integer is cut to 8 bits, so 300 becomes 44 and -1 becomes 255.
    return quint8(file.readInteger(section, QLatin1String(key), defaultValue));
}

} // namespace

TNodesClasses::TNodesClasses()
{
    // Every list exists from construction, so GetClassTypes returns a list for positions 0 to 3
    // even before templates load.
    for (auto &types : m_types)
        types = std::make_unique<TNodeClassTypes>();
}

TNodesClasses::~TNodesClasses() = default;

QString TNodesClasses::classNameAt(int position)
{
    // No bounds check: position must be 0 to 3.
    return QLatin1String(kClasses[position].className);
}

int TNodesClasses::classLevel(const QString &className)
{
    for (const ClassEntry &entry : kClasses)
        if (className == QLatin1String(entry.className))
            return entry.level;
    // An unknown name gives 0, which matches no tree level, so createNodeFromValues rejects it.
    return 0;
}

bool TNodesClasses::LoadTemplates()
{
    const QString path = NodeFiles::templatesFolder() + QStringLiteral("templates.ini");
    if (!Paths::fileExists(path))
        return false;
    // An unreadable catalogue fails like a missing one: the lists keep what they hold.
    const Result<IniDocument> read = IniDocument::fromFile(path);
    if (!read)
        return false;
    const IniDocument &catalogue = *read;
    for (int position = 0; position < ClassCount(); ++position) {
        const ClassEntry &entry = kClasses[position];
        TNodeClassTypes &types = *m_types[std::size_t(position)];
        // Lists are cleared only after the catalogue was read, so a failure above keeps the old
        // templates.
        types.Clear();
        const QString classSection = QLatin1String(entry.classSection);
        // Sections are probed as 1, 2, 3, ...; with only Detector_Template_1 and
        // Detector_Template_3, just template 1 is loaded.
        for (int n = 1;; ++n) {
            const QString section = QLatin1String(entry.templatePrefix) + QString::number(n);
            if (!catalogue.sectionExists(section))
                break;
            auto *type = new TNodeTypeData;
            type->SectionName = section;
            type->ClassName = QLatin1String(entry.className);
            type->TypeNumber = quint8(n);
            type->Name = catalogue.readString(section, QStringLiteral("Name"));
            type->SubName1 = catalogue.readString(section, QStringLiteral("SubName1"), QStringLiteral("Извещатели"));
            type->SubName2 =
                catalogue.readString(section, QStringLiteral("SubName2"), QStringLiteral("Блоки Ввода-Вывода"));
            type->Description = catalogue.readString(section, QStringLiteral("Description"));
            type->ArgsBase = catalogue.readString(section, QStringLiteral("ArgsBase"));
            type->Template = catalogue.readString(section, QStringLiteral("Template"));
            type->MaxObjects = readByte(catalogue, section, "MaxObjects", 0);
            type->MaxSubs = readByte(catalogue, section, "MaxSubs", 0);
            // The address range defaults to 1 through 255 when the section gives none.
            type->MinAddr = readByte(catalogue, section, "MinAddr", 1);
            type->MaxAddr = readByte(catalogue, section, "MaxAddr", 255);
            type->IconIndex = catalogue.readInteger(section, QStringLiteral("IconIndex"), 0);
            type->AutoAddr = catalogue.readBool(section, QStringLiteral("AutoAddr"), false);
            // The class-wide limit and level come from the class section and are copied into every
            // template of that class.
            type->ClassMaxObjects = readByte(catalogue, classSection, "MaxObjects", 0);
            type->Level = readByte(catalogue, classSection, "Level", 0);
            types.Add(type);
        }
    }
    return true;
}

TAddrNode *TNodesClasses::CreateNodeFromFile(const QString &fileName, TAddrNode *parent, TAddrNodeContainer *siblings)
{
    if (!Paths::fileExists(fileName))
        return nullptr;
    const Result<NodeFileValues> values = NodeFileValues::fromFile(fileName, NodeFiles::templatesFolder());
    if (!values)
        return nullptr;
    return createNodeFromValues(fileName, *values, parent, siblings);
}

TAddrNode *TNodesClasses::createNodeFromValues(const QString &fileName, const NodeFileValues &values,
                                               TAddrNode *parent, TAddrNodeContainer *siblings)
{
    const QString &className = values.className;
    // A node without a parent is a controller at level 1; any other node is one level below its
    // parent.
    const int level = parent ? parent->Level() + 1 : 1;
    // Example: a TBusUnit file under a bus unit gives level 3 against classLevel 2, so the result
    // is null.
    if (classLevel(className) != level)
        return nullptr;
    if (className == u"TController")
        return TController::CreateFromFile(fileName, siblings, &values);
    if (className == u"TBusUnit")
        return TBusUnit::CreateFromFile(fileName, siblings, parent, &values);
    if (className == u"TDetector")
        return TDetector::CreateFromFile(fileName, siblings, parent, &values);
    if (className == u"TIOUnit")
        return TIOUnit::CreateFromFile(fileName, siblings, parent, &values);
    return nullptr;
}

TNodeTypeData *TNodesClasses::FindNodeType(quint8 typeNumber, quint8 level, quint8 address) const
{
    return findType(typeNumber, level, address);
}

TNodeTypeData *TNodesClasses::findNodeTypeOfAnyAddress(quint8 typeNumber, quint8 level) const
{
    return findType(typeNumber, level, std::nullopt);
}

TNodeTypeData *TNodesClasses::findType(quint8 typeNumber, quint8 level, std::optional<quint8> address) const
{
    // Classes are searched in table order, then templates in section order; the first match wins
    // even if a later one fits too.
    for (const auto &types : m_types)
        for (TNodeTypeData *type : *types)
            if (type->Level == level && type->TypeNumber == typeNumber
                && (!address || (type->MinAddr <= *address && *address <= type->MaxAddr)))
                return type;
    return nullptr;
}
