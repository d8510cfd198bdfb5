#pragma once
// The simplified topology read: asks a controller for its bus table (object 0x2420,
// sub-indices 1-15, 18 bytes each) and then, for every bus unit found, for the
// bus's device table (0x2440 + bus address, sub-indices 1-8, 32 bytes each), and
// creates one node for every entry whose type code a template of that level knows.
//
// A table is a text of two hex digits per address: pair k stands for address k,
// 00 for nothing there, else the template's type number within its class. The bus
// table gives the first byte of each of its 15 records (bus addresses 1-15); a
// device table gives 256 pairs. A reply that does not carry exactly the bytes asked
// for fails its level: a shifted table would put every later device at a wrong
// address, so nothing is created from it.
//
// The read reports to its progress: a stage a level, a step a request, the link's
// errors, and the progress window's Cancel stops it at the next request.

#include <QString>

class DeviceRunWindows;
class Progress;
class TAddrNode;
class TMsgHandler;
class TNodesClasses;

namespace planora {
class TDataTransfer;
}

class SimpleTopologyRead
{
public:
    struct Counts
    {
        int recognised = 0;
        int notRecognised = 0;
    };

    /// The transfer's steps and errors go to the progress from here on.
    SimpleTopologyRead(TNodesClasses &classes, planora::TDataTransfer &transfer, Progress &progress,
                       DeviceRunWindows &windows);

    /// The whole read under an empty controller, with its log lines; true when every
    /// level was read. Nodes created stay, also after a failure or a cancel.
    bool ReadSimpleTopology(TAddrNode *controller);

    /// The bus table as type-code text ("00" for address 0, then buses 1-15).
    bool ReadTopologyLevel2(const TAddrNode &controller, const bool &cancel, const TMsgHandler &handler,
                            QString &text);
    /// The device table of one bus unit as type-code text, 256 pairs.
    bool ReadTopologyLevel3(const TAddrNode &busUnit, const bool &cancel, const TMsgHandler &handler,
                            QString &text);
    /// Creates the recognised nodes of a type-code text under `parent` (level 2 bus
    /// units under a controller, level 3 devices under a bus unit). Addresses 128 and
    /// 228 and above are never looked at.
    Counts AddRecognisedNodes(const QString &text, int level, TAddrNode *parent);

private:
    bool readTable(quint16 index, int subCount, int length, const bool &cancel, const TMsgHandler &handler,
                   QStringList &data);

    TNodesClasses &m_classes;
    planora::TDataTransfer &m_transfer;
    Progress &m_progress;
    DeviceRunWindows &m_windows;
};
