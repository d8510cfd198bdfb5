#pragma once
// The four node classes and their device templates, read from the catalogue
// templates.ini of the open project's Templates/ folder:
//   [Detectors]              class section: MaxObjects, Level
//   [Detector_Template_1]    Name, Template, ArgsBase, MinAddr, MaxAddr, ...
//   [Detector_Template_2]    numbers run from 1; the first missing one ends the class
// It also makes nodes from node files by the class name stored in them.

#include "model/TNodeClassTypes.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class TAddrNode;
class TAddrNodeContainer;
struct NodeFileValues;

class TNodesClasses
{
public:
    TNodesClasses();
    virtual ~TNodesClasses();

    /// Position 0 to 3: controllers, bus units, detectors, input/output units.
    TNodeClassTypes *GetClassTypes(int position) const { return m_types[std::size_t(position)].get(); }
    static int ClassCount() { return 4; }
    /// "TController", "TBusUnit", "TDetector", "TIOUnit" by position.
    static QString classNameAt(int position);

    /// Rereads the catalogue; false (and nothing changed) when it is missing or
    /// cannot be read.
    bool LoadTemplates();

    /// The node of the class named in the node file's [3000sub4], not added to any list.
    /// Null for a missing or unreadable file, an unknown class (compared exactly, letter case
    /// included) and a class that does not stand at the level below `parent`: a
    /// controller file listed as a bus unit must not become a node that, as a node
    /// without proper place, could delete a controller's folder.
    static TAddrNode *CreateNodeFromFile(const QString &fileName, TAddrNode *parent, TAddrNodeContainer *siblings);
    /// The same for the values of a node file already read (those of a missing file
    /// name no class and give null).
    static TAddrNode *createNodeFromValues(const QString &fileName, const NodeFileValues &values, TAddrNode *parent,
                                           TAddrNodeContainer *siblings);

    /// The first template, classes in order, of that level and type number whose
    /// address range holds the address; null when none does.
    TNodeTypeData *FindNodeType(quint8 typeNumber, quint8 level, quint8 address) const;
    /// The same for a node whose file gives no address: the first template of that
    /// level and type number, whatever its range.
    TNodeTypeData *findNodeTypeOfAnyAddress(quint8 typeNumber, quint8 level) const;

    /// Tree level of each class: controllers 1, bus units 2, devices on a loop 3.
    static int classLevel(const QString &className);

private:
    TNodeTypeData *findType(quint8 typeNumber, quint8 level, std::optional<quint8> address) const;

    std::array<std::unique_ptr<TNodeClassTypes>, 4> m_types;
};
