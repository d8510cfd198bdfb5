#pragma once
// What a node takes from its node file: the class, the designer's values in objects
// 0x3000 and 0x3001, and the zones of 0x3003. Reading them needs no node, so the node
// files of a whole structure are read on worker threads while the tree is built from
// these values on the GUI thread.

#include "model/NodeZone.h"
#include "model/StoredAddress.h"
#include "platform/Result.h"

#include <QString>

#include <vector>

class IniDocument;

struct NodeFileValues
{
    QString className; ///< [3000sub4]: "TController", "TBusUnit", "TDetector", "TIOUnit"
    QString name;      ///< [3001], cut to its HighLimit (32 without one)
    QString typeName;
    quint8 typeNumber = 0;
    quint8 iconIndex = 0;
    quint8 minAddr = 1;
    quint8 maxAddr = 255;
    StoredAddress address; ///< [3000sub8]; a node whose file gives none names no device
    bool autoAddr = false;
    bool monitoring = true;
    QString argsBase; ///< full path of the argument database in the template folder
    quint8 zoneLimit = 1;
    std::vector<NodeZone> zones;

    /// The values of a parsed node file; a missing key gives the default above (and an
    /// empty document, as a missing file reads, an empty class name). Names the file
    /// gives are looked up in `templatesFolder`.
    static NodeFileValues read(const IniDocument &file, const QString &templatesFolder);
    /// The node file read and parsed; fails only when it is there but cannot be read.
    static Result<NodeFileValues> fromFile(const QString &path, const QString &templatesFolder);

    /// [3003sub1] HighLimit, and for each zone sub-section [3003sub1] to
    /// [3003sub<SubNumber - 1>] that exists its sub-index and ParameterValue (none
    /// without [3003]). Numbers keep their low 8 bits.
    static void readZones(const IniDocument &file, quint8 &zoneLimit, std::vector<NodeZone> &zones);
};
