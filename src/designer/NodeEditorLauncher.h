#pragma once
// Opens the configurator on one node and waits until it ends. The structure
// window asks for it by this interface only. Unless another is installed, the
// launcher is ChildPrograms, which starts QV.exe beside the designer.

#include <QString>

#include <memory>

class TAddrNode;

class NodeEditorLauncher
{
public:
    virtual ~NodeEditorLauncher() = default;

    /// Runs the editor for the node on that port and rate; false when it could not be
    /// started (the launcher has then told the user).
    virtual bool OpenNodeEditor(TAddrNode *node, const QString &portName, int baudRate) = 0;

    /// The installed launcher, else ChildPrograms.
    static NodeEditorLauncher *instance();
    /// Installs a launcher; the previous one is returned.
    static std::unique_ptr<NodeEditorLauncher> install(std::unique_ptr<NodeEditorLauncher> launcher);
};
