#pragma once
// The root of the node tree: the controllers of the network and its name. Each
// controller's subtree is written to and rebuilt from the structure file of its
// folder, which lists node file names in tree order:
//   [Controller]
//   Controller=2026121318475012.ini
//   Bus_1=2026121318475023.ini       bus units in list order
//   [Bus_1]
//   1=2026121318475034.ini           the devices of bus unit 1 in list order
// The structure files are written only when the project is saved.

#include "model/TAddrNodeContainer.h"

#include <QString>

#include <functional>

class PartialLoadReport;

class TNetwork : public TAddrNodeContainer
{
public:
    TNetwork();

    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    /// Rewrites structure.ini of the controller at that position (from 0); the file is
    /// emptied first. Throws SystemError when it cannot be written.
    void SaveStructure(int controllerIndex);
    /// Builds a controller and its subtree from structure.ini of the controller folder
    /// ("System_<stamp>\") and appends it. A node that cannot be made (missing or
    /// unreadable file, a name that is no plain file name, a class that does not fit its
    /// level, a file listed before) is left out with the devices below it, and the rest
    /// loads; each file left out goes into `unread` with its reason. False when anything
    /// was left out; without the controller nothing is added. False, with nothing added
    /// or reported, for a folder a controller of the network stands on.
    /// The node files are read and parsed ahead on worker threads; the tree is built,
    /// and the event callback called, on the calling thread.
    bool LoadStructure(const QString &directory, PartialLoadReport *unread = nullptr);

    /// Called after each device a structure load makes, so that the windows stay live.
    void setProcessEvents(std::function<void()> processEvents) { m_processEvents = std::move(processEvents); }

private:
    QString m_name;
    std::function<void()> m_processEvents;
};

/// Puts a copy of the node and its subtree, with copies of their node files, into the
/// target in front of `before` (at the end when it is null or not there). False when any
/// node of the subtree could not be copied; a node that failed is missing from the target.
bool CopyNodeTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before);

/// Moves the node with its subtree into the target in front of `before`, moving the node
/// files when the controller changes. Files move first: a name taken in the target folder
/// gets a new time-stamp name; when a file cannot be moved, the files moved so far go
/// back and the tree is left as it was. False then, and for a target whose level does
/// not fit the node or that lies inside the node's own subtree.
bool MoveNodeTree(TAddrNode *node, TAddrNodeContainer *target, TAddrNode *before);

/// The controller above the node; the node itself when it has no parent.
TAddrNode *GetRootNode(TAddrNode *node);
