/*
 * Loads, saves, copies and moves controller subtrees together with their node files. LoadStructure
 * turns a folder's structure.ini into a flat list in tree order and parses every named file on
 * worker threads. It then builds the nodes in list order on the calling thread, hanging each
 * device under the bus unit last loaded. CopyNodeTree and MoveNodeTree first check that the target
 * sits one level above the node. The copy gives every node file a new name, and the move relocates
 * files only when the controller folder changes.
 */
#include "model/TNetwork.h"

#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "model/NodeFileValues.h"
#include "model/NodeFiles.h"
#include "model/PartialLoadReport.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/WorkerThreads.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

const QString kControllerSection = QStringLiteral("Controller");

// busKey(1) gives Bus_1, used both as a key in [Controller] and as a section name.
QString busKey(int i)
{
    return QStringLiteral("Bus_") + QString::number(i);
}

// One node file named in a structure file, in tree order: level 1 the controller,
// level 2 a bus unit, level 3 a device of the bus unit listed last before it.
struct ListedNode
{
    QString name;
    int level;
};

std::vector<ListedNode> listNodes(const IniDocument &structure)
{
    // The controller entry always comes first, even when its key is absent.
    std::vector<ListedNode> nodes{{structure.readString(kControllerSection, kControllerSection), 1}};
    // Numbering stops at the first missing key: with only Bus_1 and Bus_3, Bus_3 is never read.
    // The same holds for device keys 1, 2, ... in each bus section.
    for (int i = 1; structure.valueExists(kControllerSection, busKey(i)); ++i) {
        nodes.push_back({structure.readString(kControllerSection, busKey(i)), 2});
        for (int j = 1; structure.valueExists(busKey(i), QString::number(j)); ++j)
            nodes.push_back({structure.readString(busKey(i), QString::number(j)), 3});
    }
    return nodes;
}

void collectSubtree(TAddrNode *node, std::vector<TAddrNode *> &nodes)
{
    // Pre-order: a node is listed before its children, so a parent's file moves before its
    // devices' files.
    nodes.push_back(node);
    if (auto *parent = dynamic_cast<TParentAddrNode *>(node))
        for (TAddrNode *child : *parent->Children())
            collectSubtree(child, nodes);
}

/// Moves the node files of a subtree into another folder, all or none.
bool moveSubtreeFiles(TAddrNode *node, const QString &folderPath)
{
    std::vector<TAddrNode *> nodes;
    collectSubtree(node, nodes);
    // Kept so that a failure can put back, in reverse order, exactly the files already moved.
    std::vector<std::pair<TAddrNode *, QString>> moved; // node, its former path
    bool ok = true;
    for (TAddrNode *each : nodes) {
        const QString former = each->FileName();
        QString target = folderPath + Paths::fileNamePart(former);
        // A name already taken in the target folder is replaced by a fresh time-stamp name;
        // failing to get one aborts like a failed move.
        if (QFileInfo::exists(target)) {
            try {
                target = NodeFiles::newNodeFilePath(folderPath);
            } catch (...) {
                ok = false;
                break;
            }
        }
        if (!each->MoveFileTo(target)) {
            ok = false;
            break;
        }
        moved.emplace_back(each, former);
    }
    if (!ok) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            it->first->MoveFileTo(it->second);
    }
    return ok;
}

bool isInSubtree(const TAddrNode *candidate, const TAddrNode *root)
{
    // Walks up through the parents from the candidate; this is also true when the candidate is the
    // root itself.
    for (const TAddrNode *node = candidate; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

bool copyTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before)
{
    waitTimeStampTick();
    TParentAddrNode *owner = target->Owner();
    // A target without an owner is the network itself, so a copied controller gets a newly created
    // system folder.
    const bool newFolder = owner == nullptr;
    const QString nodeDir = newFolder ? CreateSystemDirectory() : owner->GetNodeDir();
    const QString folderPath = NodeFiles::directoryPath(nodeDir);
    const QString copyPath = NodeFiles::newNodeFilePath(folderPath);
    const bool copied = Paths::copyFileNoOverwrite(node->FileName(), copyPath).ok();
    // The copy is built from its new file, with the target's owner as parent and the target as
    // sibling list.
    TAddrNode *copy = copied ? TNodesClasses::CreateNodeFromFile(copyPath, owner, target) : nullptr;
    if (!copy) {
        // Leave no stray file or folder behind a copy that did not come about.
        if (newFolder)
            DeleteDirectoryTree(folderPath);
        else if (copied)
            QFile::remove(copyPath);
        return false;
    }
    // Children are copied only after the copy is in the target, and they go into the copy's own
    // child list.
    target->Add(copy, before);
    bool ok = true;
    auto *parent = dynamic_cast<TParentAddrNode *>(node);
    auto *copyParent = dynamic_cast<TParentAddrNode *>(copy);
    if (parent && copyParent) {
        for (TAddrNode *child : *parent->Children())
            ok = CopyNodeTree(child, copyParent->Children(), nullptr) && ok;
    }
    return ok;
}

} // namespace

TNetwork::TNetwork() : TAddrNodeContainer(nullptr), m_name(QStringLiteral("Сеть")) {}

void TNetwork::SaveStructure(int controllerIndex)
{
    if (controllerIndex < 0 || controllerIndex >= Count())
        return;
    auto *controller = static_cast<TParentAddrNode *>(Items(controllerIndex));
    IniDocument structure;
    structure.writeString(kControllerSection, kControllerSection, Paths::fileNamePart(controller->FileName()));
    // Buses and devices are numbered from 1 in list order, matching the keys listNodes reads back;
    // a bus that is no parent node gets no device section.
    int i = 0;
    for (TAddrNode *bus : *controller->Children()) {
        ++i;
        structure.writeString(kControllerSection, busKey(i), Paths::fileNamePart(bus->FileName()));
        if (auto *busParent = dynamic_cast<TParentAddrNode *>(bus)) {
            int j = 0;
            for (TAddrNode *device : *busParent->Children())
                structure.writeString(busKey(i), QString::number(++j), Paths::fileNamePart(device->FileName()));
        }
    }
    structure.saveToFile(NodeFiles::directoryPath(controller->GetNodeDir()) + QStringLiteral("structure.ini"));
}

bool TNetwork::LoadStructure(const QString &directory, PartialLoadReport *unread)
{
    using SaveEffect = PartialLoadReport::SaveEffect;
    // A report is optional; with a null report, a left-out file shows only in the false result.
    auto leaveOut = [unread](const QString &file, const QString &reason, SaveEffect effect,
                             const QString &node = {}) {
        if (unread)
            unread->add(file, reason, effect, node);
    };
    if (!NodeFiles::isNodeDir(directory)) {
        leaveOut(directory, UnreadReason::kBadFolderName, SaveEffect::ControllerLeftOut);
        return false;
    }
    // Two controllers over one folder would share their files: removing either one
    // would delete the other's. The folder loads once.
    for (const TAddrNode *controller : *this)
        if (controller->GetNodeDir() == directory)
            return false;
    const QString structureName = directory + QStringLiteral("structure.ini");
    try {
        const QString folderPath = NodeFiles::directoryPath(directory);
        const QString structurePath = folderPath + QStringLiteral("structure.ini");
        if (!Paths::fileExists(structurePath)) {
            leaveOut(structureName, UnreadReason::kMissing, SaveEffect::ControllerLeftOut);
            return false;
        }
        const Result<IniDocument> read = IniDocument::fromFile(structurePath);
        if (!read) {
            leaveOut(structureName, UnreadReason::kUnreadable, SaveEffect::ControllerLeftOut);
            return false;
        }
        const std::vector<ListedNode> nodes = listNodes(*read);
        // Only plain names in the controller's folder are taken, so a structure file
        // cannot reach outside it.
        QStringList paths;
        for (const ListedNode &listed : nodes)
            paths << (Paths::isPlainFileName(listed.name) ? folderPath + listed.name : QString());
        // Read and parsed on worker threads, each file into its own slot; each worker
        // frees what it parsed, and only the values come back to this thread.
        const QString templatesFolder = NodeFiles::templatesFolder();
        // Each worker writes only its own slot. An empty optional means the file was never read.
        std::vector<std::optional<Result<NodeFileValues>>> values(nodes.size());
        WorkerThreads::forEach(paths.size(), [&](qsizetype i) {
            if (!paths[i].isEmpty())
                values[std::size_t(i)].emplace(NodeFileValues::fromFile(paths[i], templatesFolder));
        });

        // A file listed twice would give two nodes over one file.
        QSet<QString> taken;
        TAddrNode *controller = nullptr;
        TAddrNode *bus = nullptr; // the bus unit listed last; null when it did not load
        bool complete = true;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ListedNode &listed = nodes[i];
            const QString &path = paths[qsizetype(i)];
            const std::optional<Result<NodeFileValues>> &valuesRead = values[i];
            // Level 1 hangs on the network, level 2 on the controller and level 3 on the last bus
            // unit. A null parent at a deeper level means an ancestor was left out.
            TAddrNode *parent = listed.level == 1 ? nullptr : listed.level == 2 ? controller : bus;
            TAddrNodeContainer *siblings = parent ? static_cast<TParentAddrNode *>(parent)->Children() : this;
            QString reason;
            TAddrNode *node = nullptr;
            // The checks run in this order and the first failing one names the reason. For
            // example, a device under a missing bus gets kParentMissing even if its own file is
            // bad.
            if (listed.level > 1 && !parent)
                reason = UnreadReason::kParentMissing;
            else if (path.isEmpty())
                reason = UnreadReason::kBadFileName;
            else if (taken.contains(listed.name))
                reason = UnreadReason::kListedTwice;
            else if (!valuesRead || !*valuesRead)
                reason = UnreadReason::kUnreadable;
            else if (!(node = TNodesClasses::createNodeFromValues(path, **valuesRead, parent, siblings)))
                // A missing file reads as an empty one, which names no class.
                reason = Paths::fileExists(path) ? UnreadReason::kWrongPlace : UnreadReason::kMissing;

            if (node) {
                // Only a node that loaded claims its name, so a rejected first listing does not
                // block a later one.
                taken.insert(listed.name);
                siblings->Add(node);
                const StoredAddress &address = (**valuesRead).address;
                // A node whose address could not be read still loads; the report records it with
                // the node name and the address description.
                if (!address.readable)
                    leaveOut(directory + listed.name, UnreadReason::kAddressUnread, SaveEffect::AddressKept,
                             node->Name() + QStringLiteral(", ") + address.unreadDescription());
            } else {
                leaveOut(directory + listed.name, reason, SaveEffect::NodeLeftOut);
                complete = false;
            }
            // These are set even when node is null, so every entry below a failed controller or
            // bus fails as kParentMissing.
            if (listed.level == 1)
                controller = node;
            else if (listed.level == 2)
                bus = node;
            else if (node && m_processEvents)
                m_processEvents();
        }
        return complete;
    } catch (const std::exception &error) {
        // The nodes made before it stay; what the file listed after them is left out.
        leaveOut(structureName, SystemError::textOf(error), SaveEffect::NodeLeftOut);
        return false;
    } catch (...) {
        leaveOut(structureName, UnreadReason::kUnreadable, SaveEffect::NodeLeftOut);
        return false;
    }
}

bool CopyNodeTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before)
{
    // The node must sit exactly one level below the target's owner; for example, a device (level
    // 3) only goes into a bus unit's child list.
    if (!node || !target || target->GetOwnerLevel() + 1 != node->Level())
        return false;
    try {
        // An exception becomes a plain false; nodes copied before it stay in the target.
        return copyTree(node, target, before);
    } catch (...) {
        return false;
    }
}

bool MoveNodeTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before)
{
    if (!node || !target || target->GetOwnerLevel() + 1 != node->Level())
        return false;
    TParentAddrNode *owner = target->Owner();
    // Rejects putting a node under itself or under any of its descendants.
    if (owner && isInSubtree(owner, node))
        return false;
    try {
        // Files move before any list changes, so a failed move leaves the tree untouched.
        if (owner && owner->GetNodeDir() != node->GetNodeDir()
            && !moveSubtreeFiles(node, NodeFiles::directoryPath(owner->GetNodeDir())))
            return false;
        // Moving a node in front of itself keeps its place; only its parent is set again.
        if (node != before) {
            if (node->SiblingList())
                node->SiblingList()->extract(node);
            target->Add(node, before);
            node->setSiblingList(target);
        }
        node->setParent(owner);
        return true;
    } catch (...) {
        return false;
    }
}

TAddrNode *GetRootNode(TAddrNode *node)
{
    while (node && node->Parent())
        node = node->Parent();
    return node;
}
