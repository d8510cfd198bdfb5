#include "model/TNetwork.h"

#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "model/NodeFiles.h"
#include "platform/Paths.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kControllerSection = QStringLiteral("Controller");

QString busKey(int i)
{
    return QStringLiteral("Bus_") + QString::number(i);
}

/// The node named in a structure file, or null: only plain names in the controller's
/// folder are taken, so a structure file cannot reach outside it.
TAddrNode *nodeFromStructure(const QString &folderPath, const QString &name, TAddrNode *parent,
                             TAddrNodeContainer *siblings)
{
    if (!Paths::isPlainFileName(name))
        return nullptr;
    return TNodesClasses::CreateNodeFromFile(folderPath + name, parent, siblings);
}

void collectSubtree(TAddrNode *node, std::vector<TAddrNode *> &nodes)
{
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
    std::vector<std::pair<TAddrNode *, QString>> moved; // node, its former path
    bool ok = true;
    for (TAddrNode *each : nodes) {
        const QString former = each->FileName();
        QString target = folderPath + Paths::fileNamePart(former);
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
    for (const TAddrNode *node = candidate; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

bool copyTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before)
{
    waitTimeStampTick();
    TParentAddrNode *owner = target->Owner();
    const bool newFolder = owner == nullptr;
    const QString nodeDir = newFolder ? CreateSystemDirectory() : owner->GetNodeDir();
    const QString folderPath = NodeFiles::directoryPath(nodeDir);
    const QString copyPath = NodeFiles::newNodeFilePath(folderPath);
    const bool copied = Paths::copyFileNoOverwrite(node->FileName(), copyPath).ok();
    TAddrNode *copy = copied ? TNodesClasses::CreateNodeFromFile(copyPath, owner, target) : nullptr;
    if (!copy) {
        // Leave no stray file or folder behind a copy that did not come about.
        if (newFolder)
            DeleteDirectoryTree(folderPath);
        else if (copied)
            QFile::remove(copyPath);
        return false;
    }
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

bool TNetwork::LoadStructure(const QString &directory)
{
    if (!NodeFiles::isNodeDir(directory))
        return false;
    // Two controllers over one folder would share their files: removing either one
    // would delete the other's. The folder loads once.
    for (const TAddrNode *controller : *this)
        if (controller->GetNodeDir() == directory)
            return false;
    try {
        const QString folderPath = NodeFiles::directoryPath(directory);
        const Result<IniDocument> read = IniDocument::fromFile(folderPath + QStringLiteral("structure.ini"));
        if (!read)
            return false;
        const IniDocument &structure = *read;
        // The same for a node file listed twice: a repeat counts as a node that cannot be made.
        QSet<QString> listed;
        auto node = [&](const QString &name, TAddrNode *parent, TAddrNodeContainer *siblings) -> TAddrNode * {
            if (listed.contains(name))
                return nullptr;
            listed.insert(name);
            return nodeFromStructure(folderPath, name, parent, siblings);
        };
        TAddrNode *controller = node(structure.readString(kControllerSection, kControllerSection), nullptr, this);
        if (!controller)
            return false;
        Add(controller);
        TAddrNodeContainer *buses = static_cast<TParentAddrNode *>(controller)->Children();
        for (int i = 1; structure.valueExists(kControllerSection, busKey(i)); ++i) {
            TAddrNode *bus = node(structure.readString(kControllerSection, busKey(i)), controller, buses);
            if (!bus)
                return false;
            buses->Add(bus);
            TAddrNodeContainer *devices = static_cast<TParentAddrNode *>(bus)->Children();
            for (int j = 1; structure.valueExists(busKey(i), QString::number(j)); ++j) {
                TAddrNode *device = node(structure.readString(busKey(i), QString::number(j)), bus, devices);
                if (!device)
                    return false;
                devices->Add(device);
                if (m_processEvents)
                    m_processEvents();
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CopyNodeTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before)
{
    if (!node || !target || target->GetOwnerLevel() + 1 != node->Level())
        return false;
    try {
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
    if (owner && isInSubtree(owner, node))
        return false;
    try {
        if (owner && owner->GetNodeDir() != node->GetNodeDir()
            && !moveSubtreeFiles(node, NodeFiles::directoryPath(owner->GetNodeDir())))
            return false;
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
