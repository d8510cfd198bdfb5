/*
 * Keeps a TAddrNode and its node file in step. initFromTemplate creates the file from
 * templates.ini and a template file, and initFromFile or LoadFromFile fill the fields from an
 * existing file. Each write-through reads the present file, changes some keys and saves it, and
 * every read goes through readOrThrow, so a failed read throws SystemError before anything is
 * saved. BeginUpdate's lock holds name and address changes in memory until EndUpdate writes them
 * through SaveValues. While m_addressRead is false, no write touches the address key until
 * SetAddress is called.
 */
#include "model/TAddrNode.h"

#include "model/Canvas.h"
#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "model/NodeFileLayout.h"
#include "model/NodeFileValues.h"
#include "model/NodeFiles.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "model/TAddrNodeContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace NodeFileLayout;

namespace {

const QString kManufacturerObjects = QStringLiteral("ManufacturerObjects");
const QString kSupportedObjects = QStringLiteral("SupportedObjects");
struct InfoEntry
{
    const char *name;
    const char *dataType; // 0x0005 unsigned 8-bit, 0x0009 visible string (CiA 301)
    const char *access;
};

// Indexed by sub-index of [3000]. writeNodeObjectsInto walks it from 0 to kMonitoringSub alongside
// its values array, so each of those sub-indices needs an entry in both.
const InfoEntry kInfoEntries[] = {
    {"NrOfObjects", "0x0005", "ro"},
    {"Идентификатор типа узла", "0x0009", "rw"},
    {"Номер типа узла", "0x0005", "rw"},
    {"База данных аргументов", "0x0009", "rw"},
    {"Класс узла", "0x0009", "rw"},
    {"Индекс иконки", "0x0005", "rw"},
    {"Минимальный адрес", "0x0005", "rw"},
    {"Максимальный адрес", "0x0005", "rw"},
    {"Vivor", "0x0005", "rw"},
    {"Автоматическая адресация", "0x0005", "rw"},
    {"Мониторинг", "0x0005", "rw"},
};

/// The file's content; a file that is there but cannot be read throws, so that
/// nothing is ever written back from content that was not read.
IniDocument readOrThrow(const QString &path)
{
    Result<IniDocument> file = IniDocument::fromFile(path);
    if (!file)
        throw SystemError(file.errorText());
    return std::move(file).value();
}

// A catalogue value of 300 comes out as 44, because the cast keeps only the low 8 bits.
quint8 readByte(const IniDocument &file, const QString &section, const QString &key, int defaultValue)
{
    return quint8(file.readInteger(section, key, defaultValue)); // higher bits are dropped
}

} // namespace

TAddrNode::~TAddrNode()
{
    // With an empty file name, nothing on disk is touched.
    m_zones.clear();
    if (m_fileName.isEmpty())
        return;
    // A node with a parent owns only its own file; its attributes are cleared before removal.
    if (m_parent) {
        Paths::clearAttributes(m_fileName);
        QFile::remove(m_fileName);
        return;
    }
    // A controller takes its whole folder with it, but only a controller folder of the
    // working folder: a stray file elsewhere must not take its surroundings along.
    const QString nodeDir = GetNodeDir();
    const QString folder = NodeFiles::directoryPath(nodeDir);
    if (NodeFiles::isNodeDir(nodeDir)
        && QDir(QFileInfo(m_fileName).absolutePath()) == QDir(folder)) {
        DeleteDirectoryTree(folder);
    } else {
        Paths::clearAttributes(m_fileName);
        QFile::remove(m_fileName);
    }
}

void TAddrNode::linkInto(TAddrNodeContainer *siblings, TAddrNode *parent)
{
    // Every init path starts here, so any update lock is dropped. The level is one more than the
    // parent's: a node without a parent is 1, its child 2, and a grandchild 3.
    m_updateLock = false;
    m_parent = parent;
    m_siblingList = siblings;
    m_level = parent ? quint8(parent->Level() + 1) : 1;
}

void TAddrNode::initFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                                 TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber)
{
    linkInto(siblings, parent);
    m_address = address;
    m_typeNumber = typeNumber;

    // A node without a parent gets the folder CreateSystemDirectory gives. Any other node uses its
    // parent's folder, so a whole subtree lives in the folder of its topmost node.
    const QString nodeDir = parent ? parent->GetNodeDir() : CreateSystemDirectory();
    m_fileName = NodeFiles::newNodeFilePath(NodeFiles::directoryPath(nodeDir));

    // If the catalogue cannot be read, this throws before the node file is saved, though the
    // fields set above have already changed.
    const IniDocument catalogue = readOrThrow(NodeFiles::templatesFolder() + QStringLiteral("templates.ini"));
    // Missing keys give defaults: type name "0", icon 0, address range 1 to 255, automatic
    // addressing off, monitoring on.
    m_typeName = catalogue.readString(templateSection, QStringLiteral("Name"), QStringLiteral("0"));
    m_iconIndex = readByte(catalogue, templateSection, QStringLiteral("IconIndex"), 0);
    m_argsBase = NodeFiles::templateFilePath(catalogue.readString(templateSection, QStringLiteral("ArgsBase")));
    // An empty name is made from the type name and the address: "Detector" and 5 give "Detector
    // 5".
    m_name = name.isEmpty() ? m_typeName + u' ' + QString::number(address) : name;
    m_minAddr = readByte(catalogue, templateSection, QStringLiteral("MinAddr"), 1);
    m_maxAddr = readByte(catalogue, templateSection, QStringLiteral("MaxAddr"), 255);
    m_autoAddr = catalogue.readBool(templateSection, QStringLiteral("AutoAddr"), false);
    m_monitoring = catalogue.readBool(templateSection, QStringLiteral("Monitoring"), true);
    const QString templateName = catalogue.readString(templateSection, QStringLiteral("Template"));

    // A missing template file gives a node file with the designer's objects only.
    IniDocument file;
    // A template name that is not a plain file name is never opened. A template file that exists
    // but cannot be read throws.
    if (Paths::isPlainFileName(templateName))
        file = readOrThrow(NodeFiles::templateFilePath(templateName));
    // Zones are read from the template's content before the designer's objects are added to it.
    NodeFileValues::readZones(file, m_zoneLimit, m_zones);
    writeNodeObjectsInto(file);
    writeFile(file);
}

void TAddrNode::initFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
                             const NodeFileValues *values)
{
    linkInto(siblings, parent);
    m_fileName = fileName;
    // Given values spare a second read of the file. Without them, LoadFromFile's false result is
    // dropped, and the fields keep their defaults.
    if (values)
        applyValues(*values);
    else
        LoadFromFile();
}

bool TAddrNode::LoadFromFile()
{
    if (!Paths::fileExists(m_fileName))
        return false;
    // Both a missing file and unreadable content return false before any field changes, because
    // applyValues runs only on success.
    const Result<NodeFileValues> values = NodeFileValues::fromFile(m_fileName, NodeFiles::templatesFolder());
    if (!values)
        return false;
    applyValues(*values);
    return true;
}

void TAddrNode::applyValues(const NodeFileValues &values)
{
    m_name = values.name;
    m_typeNumber = values.typeNumber;
    m_typeName = values.typeName;
    m_iconIndex = values.iconIndex;
    m_minAddr = values.minAddr;
    m_maxAddr = values.maxAddr;
    // When the file's address did not read, value holds its low bits or 1. m_addressRead keeps
    // that number from being taken as an address.
    m_address = values.address.value;
    m_addressRead = values.address.readable;
    m_autoAddr = values.autoAddr;
    m_monitoring = values.monitoring;
    m_argsBase = values.argsBase;
    m_zoneLimit = values.zoneLimit;
    m_zones = values.zones;
}

void TAddrNode::writeZones(IniDocument &file) const
{
    // A file without the zones section, or without a given zone's sub-section, gets no new zone
    // keys.
    if (!file.sectionExists(kZones))
        return;
    for (const NodeZone &zone : m_zones) {
        const QString section = subSection(kZones, zone.subIndex);
        if (file.sectionExists(section))
            file.writeInteger(section, kValue, zone.zone);
    }
}

void TAddrNode::writeNodeObjectsInto(IniDocument &file) const
{
    // The count is read back so that new entries are numbered after those already listed. With
    // SupportedObjects=3 and both objects missing, 0x3000 becomes key 4, 0x3001 becomes key 5, and
    // 5 is written as the count.
    if (!file.sectionExists(kManufacturerObjects))
        file.writeInteger(kManufacturerObjects, kSupportedObjects, 0);
    int count = file.readInteger(kManufacturerObjects, kSupportedObjects, 0);
    if (!file.sectionExists(kInfo))
        file.writeString(kManufacturerObjects, QString::number(++count), QStringLiteral("0x3000"));
    if (!file.sectionExists(kNameObject))
        file.writeString(kManufacturerObjects, QString::number(++count), QStringLiteral("0x3001"));
    file.writeInteger(kManufacturerObjects, kSupportedObjects, count);

    file.writeString(kInfo, QStringLiteral("ParameterName"), QStringLiteral("Информация об узле"));
    file.writeString(kInfo, QStringLiteral("ObjectType"), QStringLiteral("0x9"));
    file.writeString(kInfo, QStringLiteral("SubNumber"), QStringLiteral("6"));
    file.writeString(kInfo, QStringLiteral("Hidden"), QStringLiteral("1"));

    // Indexed by sub-index, like kInfoEntries. Slot 0 stays empty because sub-index 0 gets a
    // DefaultValue instead of a value.
    const QString values[] = {
        QString(),
        m_typeName,
        QString::number(m_typeNumber),
        Paths::fileNamePart(m_argsBase),
        ClassName(),
        QString::number(m_iconIndex),
        QString::number(m_minAddr),
        QString::number(m_maxAddr),
        QString::number(m_address),
        m_autoAddr ? QStringLiteral("1") : QStringLiteral("0"),
        m_monitoring ? QStringLiteral("1") : QStringLiteral("0"),
    };
    for (int sub = 0; sub <= kMonitoringSub; ++sub) {
        const QString section = subSection(kInfo, sub);
        const InfoEntry &entry = kInfoEntries[sub];
        file.writeString(section, QStringLiteral("ParameterName"), QString::fromUtf8(entry.name));
        file.writeString(section, QStringLiteral("ObjectType"), QStringLiteral("0x7"));
        file.writeString(section, QStringLiteral("DataType"), QString::fromLatin1(entry.dataType));
        file.writeString(section, QStringLiteral("AccessType"), QString::fromLatin1(entry.access));
        // While the address did not read, its key is skipped, so the file keeps what it held, such
        // as 300 or "abc".
        if (sub == 0)
            file.writeString(section, QStringLiteral("DefaultValue"), QStringLiteral("5"));
        else if (sub != kAddressSub || m_addressRead)
            file.writeString(section, kValue, values[sub]);
        file.writeString(section, QStringLiteral("PDOMapping"), QStringLiteral("0"));
        file.writeString(section, QStringLiteral("Hidden"), QStringLiteral("1"));
    }

    // The name object is written in full each time, whether or not the file had it.
    file.writeString(kNameObject, QStringLiteral("ParameterName"), QStringLiteral("Идентификатор узла"));
    file.writeString(kNameObject, QStringLiteral("ObjectType"), QStringLiteral("0x7"));
    file.writeString(kNameObject, QStringLiteral("DataType"), QStringLiteral("0x0009"));
    file.writeString(kNameObject, QStringLiteral("AccessType"), QStringLiteral("rw"));
    file.writeString(kNameObject, kValue, m_name);
    file.writeString(kNameObject, QStringLiteral("PDOMapping"), QStringLiteral("0"));

    writeZones(file);
}

IniDocument TAddrNode::readFile() const
{
    return readOrThrow(m_fileName);
}

void TAddrNode::writeFile(const IniDocument &file) const
{
    file.saveToFile(m_fileName);
}

void TAddrNode::WriteNodeObjects()
{
    IniDocument file = readFile();
    writeNodeObjectsInto(file);
    writeFile(file);
}

void TAddrNode::SaveValues()
{
    // Keys other than these five values stay as the file holds them, such as the address range,
    // icon and flags.
    IniDocument file = readFile();
    file.writeString(kNameObject, kValue, m_name);
    file.writeString(subSection(kInfo, kTypeNameSub), kValue, m_typeName);
    file.writeInteger(subSection(kInfo, kTypeNumberSub), kValue, m_typeNumber);
    if (m_addressRead)
        file.writeInteger(subSection(kInfo, kAddressSub), kValue, m_address);
    writeZones(file);
    writeFile(file);
}

void TAddrNode::BeginUpdate()
{
    m_updateLock = true;
}

void TAddrNode::EndUpdate()
{
    // The lock is dropped before SaveValues, so a throw from the read still leaves the node
    // unlocked. Values changed under the lock then stay in memory only.
    m_updateLock = false;
    SaveValues();
}

bool TAddrNode::IsKindOf(const QString &className) const
{
    // The comparison ignores letter case, so "taddrnode" matches.
    for (const char *name : {"TAddrNode", "TPersistent", "TObject"})
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TAddrNode::Draw(Canvas &canvas, const QImage &picture, const ImageList *, bool, const CanvasRect &rect)
{
    canvas.stretchDraw(rect, picture);
}

void TAddrNode::SetName(const QString &name)
{
    // The file is read before m_name changes, so a read that throws leaves the old name.
    if (name == m_name)
        return;
    if (m_updateLock) {
        m_name = name;
        return;
    }
    IniDocument file = readFile();
    m_name = name;
    file.writeString(kNameObject, kValue, name);
    writeFile(file);
}

// A node without an address takes even the number its 8-bit field holds already:
// that number was never its address.
void TAddrNode::SetAddress(quint8 address)
{
    if (address == m_address && m_addressRead)
        return;
    // Under the lock the address counts as read at once, so the SaveValues that EndUpdate runs
    // writes it.
    if (m_updateLock) {
        m_address = address;
        m_addressRead = true;
        return;
    }
    // m_address and m_addressRead change only after the file has been written.
    IniDocument file = readFile();
    file.writeInteger(subSection(kInfo, kAddressSub), kValue, address);
    writeFile(file);
    m_address = address;
    m_addressRead = true;
}

void TAddrNode::SetAllZones(quint8 zone)
{
    // Under the lock nothing changes, not even memory, unlike SetName and SetAddress.
    if (m_updateLock)
        return;
    IniDocument file = readFile();
    // Zones change in memory only after readFile succeeds, so a throw keeps the old zones.
    for (NodeZone &entry : m_zones)
        entry.zone = zone;
    writeZones(file);
    writeFile(file);
}

QString TAddrNode::GetNodeDir() const
{
    if (m_fileName.isEmpty())
        return {};
    // A file at ".../System_A/n.ini" gives "System_A\".
    return QFileInfo(m_fileName).absoluteDir().dirName() + u'\\';
}

QString TAddrNode::GetZonesText() const
{
    QStringList texts;
    for (const NodeZone &entry : m_zones)
        texts.append(entry.zone == 0 ? QStringLiteral("нет") : QString::number(entry.zone));
    return texts.join(QStringLiteral(", "));
}

bool TAddrNode::HasZone() const
{
    return !m_zones.empty();
}

bool TAddrNode::HasZones() const
{
    return m_zones.size() > 1;
}

QString TAddrNode::GetAncestorsPath() const
{
    QStringList names;
    // Walks up the parents and prepends each name, so a device under B, which is under C, gives "C
    // -  B".
    for (const TAddrNode *node = m_parent; node; node = node->Parent())
        names.prepend(node->Name());
    return names.join(QStringLiteral("  -  "));
}

bool TAddrNode::MoveFileTo(const QString &newPath)
{
    // The file is copied first, without overwriting. The old file is then removed, and if that
    // fails, the copy is removed and FileName keeps its old path.
    if (!Paths::copyFileNoOverwrite(m_fileName, newPath))
        return false;
    Paths::clearAttributes(m_fileName);
    if (!QFile::remove(m_fileName)) {
        QFile::remove(newPath); // keep one file per node
        return false;
    }
    m_fileName = newPath;
    return true;
}
