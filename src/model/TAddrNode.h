#pragma once
// A node of the network tree: a controller, a bus unit, a detector or an
// input/output unit. Every node is backed by its node file, an object dictionary
// file (CiA 306 layout) in its controller's "System_<stamp>" folder of the working
// folder. The node keeps the values the designer works with and writes every change
// of name, address or zones through to the file at once. Destroying a node deletes
// its file; destroying a controller deletes its whole folder.
//
// The designer's own objects in the node file:
//   [3000]  node information, sub-indices 0 to A, all hidden; SubNumber=6 so that the
//           configurator loads sub-indices 0 to 5 only and leaves 6 to A to us
//   [3001]  the node name, shown and editable in the configurator
//   [3003]  the zones, part of the device template: only existing zone sub-sections
//           get their ParameterValue written

#include "model/NodeZone.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class Canvas;
class ImageList;
class IniDocument;
class QImage;
struct NodeFileValues;
class TAddrNodeContainer;
struct CanvasRect;

class TAddrNode
{
public:
    virtual ~TAddrNode();
    TAddrNode(const TAddrNode &) = delete;
    TAddrNode &operator=(const TAddrNode &) = delete;

    /// Writes objects 0x3000 and 0x3001 and the zone values into the node file and
    /// lists 0x3000 and 0x3001 under [ManufacturerObjects] when they were missing.
    virtual void WriteNodeObjects();
    /// Writes name, type name, type number, address and zones into the node file.
    virtual void SaveValues();
    /// While locked, SetName and SetAddress change the memory only.
    virtual void BeginUpdate();
    /// Unlocks and writes all values at once.
    virtual void EndUpdate();
    /// True when the node's class or one of its ancestors has that name, any letter case.
    virtual bool IsKindOf(const QString &className) const;
    /// Paints the node into the rectangle; the plain node only stretches its picture.
    virtual void Draw(Canvas &canvas, const QImage &picture, const ImageList *stateIcons, bool blink,
                      const CanvasRect &rect);
    /// True when any catalogue of the node has an active state of that kind.
    virtual bool HasState(const QString &kind) const = 0;
    /// The active states as text for display.
    virtual QString GetStateText() const = 0;
    /// The class name stored in node files: "TController", "TBusUnit", "TDetector", "TIOUnit".
    virtual QString ClassName() const = 0;

    /// Reloads every value from the node file; false, with nothing changed, when the
    /// file does not exist or cannot be read.
    bool LoadFromFile();
    // The write-throughs below, and WriteNodeObjects and SaveValues, rewrite the node
    // file from its present content. A file that cannot be read throws SystemError
    // and is left as it is; the value in memory then stays as it was too.
    void SetName(const QString &name);
    void SetAddress(quint8 address);
    /// Gives every zone of the node that zone number.
    void SetAllZones(quint8 zone);
    /// The name of the folder of the node file followed by "\" ("System_2026121318475012\").
    QString GetNodeDir() const;
    /// Zone numbers joined by ", ", zone 0 as "нет"; empty without zones.
    QString GetZonesText() const;
    /// At least one zone.
    bool HasZone() const;
    /// More than one zone.
    bool HasZones() const;
    /// Names of the ancestors, topmost first, joined by "  -  "; empty for a controller.
    QString GetAncestorsPath() const;
    /// Moves the node file without ever overwriting; on failure the file and FileName stay.
    bool MoveFileTo(const QString &newPath);

    TAddrNode *Parent() const { return m_parent; }
    TAddrNodeContainer *SiblingList() const { return m_siblingList; }
    bool UpdateLock() const { return m_updateLock; }
    bool AutoAddr() const { return m_autoAddr; }
    bool Monitoring() const { return m_monitoring; }
    quint8 TypeNumber() const { return m_typeNumber; }
    quint8 Address() const { return m_address; }
    /// False while the node file gives no address from 0 to 255 (300, "abc", no key):
    /// Address() then names no device, every write of the node keeps the file's value,
    /// and SetAddress gives the node its address again.
    bool addressRead() const { return m_addressRead; }
    quint8 MinAddr() const { return m_minAddr; }
    quint8 MaxAddr() const { return m_maxAddr; }
    quint8 IconIndex() const { return m_iconIndex; }
    quint8 ZoneLimit() const { return m_zoneLimit; }
    quint8 Level() const { return m_level; }
    QString FileName() const { return m_fileName; }
    QString Name() const { return m_name; }
    QString TypeName() const { return m_typeName; }
    /// Full path of the argument database of the node's template.
    QString ArgsBase() const { return m_argsBase; }
    const std::vector<NodeZone> &Zones() const { return m_zones; }

    // Relinking by the move of subtrees.
    void setParent(TAddrNode *parent) { m_parent = parent; }
    void setSiblingList(TAddrNodeContainer *siblings) { m_siblingList = siblings; }

protected:
    TAddrNode() = default;

    /// A new node of the template section of templates.ini, with a new node file:
    /// a copy of the template file plus the designer's own objects.
    void initFromTemplate(quint8 address, const QString &name, const QString &templateSection,
                          TAddrNodeContainer *siblings, TAddrNode *parent, quint8 typeNumber);
    /// A node loaded from an existing node file; `values` are that file's values
    /// already read, so that a loader that looked into it need not read it again.
    void initFromFile(const QString &fileName, TAddrNodeContainer *siblings, TAddrNode *parent,
                      const NodeFileValues *values = nullptr);

private:
    void linkInto(TAddrNodeContainer *siblings, TAddrNode *parent);
    void applyValues(const NodeFileValues &values);
    void writeZones(IniDocument &file) const;
    void writeNodeObjectsInto(IniDocument &file) const;
    IniDocument readFile() const;
    void writeFile(const IniDocument &file) const;

    TAddrNode *m_parent = nullptr;
    TAddrNodeContainer *m_siblingList = nullptr;
    bool m_updateLock = false;
    bool m_autoAddr = false;
    bool m_monitoring = true;
    quint8 m_typeNumber = 0;
    quint8 m_address = 0;
    bool m_addressRead = true;
    quint8 m_minAddr = 1;
    quint8 m_maxAddr = 255;
    quint8 m_iconIndex = 0;
    quint8 m_zoneLimit = 1;
    quint8 m_level = 1;
    QString m_fileName;
    QString m_name;
    QString m_typeName;
    QString m_argsBase;
    std::vector<NodeZone> m_zones;
};
