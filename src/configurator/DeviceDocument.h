#pragma once
// The device file the configurator edits, without its window: the dictionary, the
// object tree over it, the message log, the file's name and its modified state,
// and what loading, checking and saving decide. The main window shows it and asks
// the user; the device operations log through it, each message linked to the tree
// node of the element it is about.

#include "configurator/DictionaryTreeModel.h"
#include "configurator/MessageLog.h"
#include "configurator/TMsgsList.h"
#include "platform/Result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TDictionary;

namespace tunexa {

class TProcessCtrl;

class DeviceDocument : public QObject, public MessageLog
{
    Q_OBJECT

public:
    explicit DeviceDocument(TProcessCtrl &process, QObject *parent = nullptr);
    ~DeviceDocument() override;

    TDictionary *Dictionary() const { return m_dictionary.get(); }
    DictionaryTreeModel &Tree() { return m_tree; }
    const DictionaryTreeModel &Tree() const { return m_tree; }
    TMsgsList &Messages() { return m_messages; }
    const TMsgsList &Messages() const { return m_messages; }
    TProcessCtrl &Process() const { return m_process; }

    /// Reads the file into a fresh dictionary and, only when that succeeds, makes it
    /// the open file: FileName becomes the path actually read (the name, or the same
    /// name beside the program), the tree is rebuilt, the file is unmodified, and
    /// every value is checked. A failure leaves the open file, its tree and its
    /// state as they were.
    Result<void> LoadFile(const QString &name);

    /// Checks every value and writes FileName; false, nothing written, when a value
    /// is wrong ("Данные содержат ошибки", result code 2) or the file cannot be written.
    bool Save();
    /// Checks every value, then asks for a name (nothing: cancelled) and writes it.
    bool SaveAs(const std::function<std::optional<QString>()> &askName);
    bool SaveSucceeded() const { return m_saveSucceeded; }

    /// A message about an element, linked to its node; none for the file as a whole.
    void addMessage(MessageKind kind, const TElement *element, const QString &text,
                    const QString &objectText) override;

    void SetModified(bool modified);
    bool Modified() const { return m_modified; }

    /// A node's value check: no object, an array or a record is always valid and
    /// unmarked; a wrong value is marked, logged with the node, and shows the log.
    bool ValidateNode(const QModelIndex &node);
    /// As ValidateNode, but a formula is compiled from its text (CompileFormula).
    bool ValidateAnyNode(const QModelIndex &node);
    /// Checks every node after the root, all of them even after a failure.
    bool CheckAll();
    /// Checks one element with the range check on, as a write checks what it sends:
    /// a node of the tree as ValidateAnyNode; an element the tree does not show is
    /// compiled or range-checked without a mark.
    bool ValidateElement(TElement &element);
    /// Marks the element's tree node; nothing for an element the tree does not show.
    void SetElementState(const TElement &element, NodeState state);
    /// Compiles a formula object from its value text; it logs its own errors and
    /// sets the node's mark. Set with the formula engine; without it formulas pass.
    std::function<bool(TElement &formula)> CompileFormula;

    QString FileName;
    /// From -rootname; empty means the file's NodeName.
    QString RootName;
    /// An edit is not checked yet; it also switches on the range check.
    bool EditPending = false;
    bool Loading = false;

signals:
    void modifiedChanged(bool modified);
    /// The tree was rebuilt over a newly loaded file.
    void treeRebuilt();
    /// Something was logged that the user should see: the window shows the log.
    void messagePaneRequested();

private:
    bool refuseSave();
    bool writeFile(const QString &name);

    TProcessCtrl &m_process;
    std::unique_ptr<TDictionary> m_dictionary;
    DictionaryTreeModel m_tree;
    TMsgsList m_messages;
    bool m_modified = false;
    bool m_saveSucceeded = true;
};

} // namespace tunexa
