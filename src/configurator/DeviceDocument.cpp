/*
 * Holds a device file's dictionary, the tree model over it, and its message log. LoadFile reads
 * the file, rebuilds the tree and checks every value. The checks run ValidateElement or CheckAll
 * into ValidateAnyNode, which compiles formulas through CompileFormula and sends every other node
 * to ValidateNode to be marked and logged. EditPending is set around each check to switch the
 * range check on, and cleared afterwards. Save and SaveAs first run CheckAll, then writeFile. A
 * wrong value goes to refuseSave instead, which sets the result code, and m_saveSucceeded records
 * the outcome for callers.
 */
#include "configurator/DeviceDocument.h"

#include "configurator/ConfiguratorTexts.h"
#include "configurator/RunFailure.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/ValueCheck.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TDictionary.h"
#include "platform/DialogService.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

namespace tunexa {

namespace {

// Object types whose nodes carry no value of their own to check.
constexpr quint8 kArrayObject = 8;
constexpr quint8 kRecordObject = 9;

} // namespace

DeviceDocument::DeviceDocument(TProcessCtrl &process, QObject *parent)
    : QObject(parent), m_process(process), m_dictionary(std::make_unique<TDictionary>())
{
}

DeviceDocument::~DeviceDocument() = default;

Result<void> DeviceDocument::LoadFile(const QString &name)
{
    // The dictionary reads into a fresh copy and takes it over only when the whole
    // file was read, so a broken file leaves the open one, and the tree over it, intact.
    const QString path = Paths::fileHereOrBesideProgram(name);
    // Stays true from the read through the tree rebuild and the reset of the modified flag; both
    // ways out clear it.
    Loading = true;
    const Result<void> loaded = m_dictionary->LoadFromFile(name);
    if (!loaded) {
        Loading = false;
        return loaded;
    }
    // Saving goes where the file was read, also when it was found beside the program.
    FileName = path;
    m_tree.BuildTree(m_dictionary.get(), RootName);
    emit treeRebuilt();
    SetModified(false);
    Loading = false;
    // In dialog mode no "open file" message is logged and the log is not shown.
    if (!m_process.DialogMode) {
        m_messages.Add(MessageKind::Information, kNoNode, QStringLiteral("Открытие файла"), name);
        emit messagePaneRequested();
    }
    // Its result is not returned: a file with wrong values still opens, and those values are
    // marked and logged.
    CheckAll();
    return loaded;
}

void DeviceDocument::addMessage(MessageKind kind, const TElement *element, const QString &text,
                                const QString &objectText)
{
    m_messages.Add(kind, m_tree.nodeId(m_tree.FindNodeOfElement(element)), text, objectText);
}

void DeviceDocument::SetModified(bool modified)
{
    m_modified = modified;
    emit modifiedChanged(modified);
}

bool DeviceDocument::ValidateNode(const QModelIndex &node)
{
    const TElement *element = m_tree.element(node);
    if (!element || element->ObjectType == kArrayObject || element->ObjectType == kRecordObject) {
        m_tree.SetState(node, NodeState::None);
        return true;
    }
    // The range check applies only while EditPending is set.
    if (ValueCheck::isValueValid(*element, EditPending)) {
        m_tree.SetState(node, NodeState::Valid);
        return true;
    }
    m_tree.SetState(node, NodeState::Invalid);
    m_messages.Add(MessageKind::Error, m_tree.nodeId(node), ValueCheck::kWrongValue, m_tree.MessageObjectText(node));
    emit messagePaneRequested();
    return false;
}

bool DeviceDocument::ValidateAnyNode(const QModelIndex &node)
{
    TElement *element = m_tree.element(node);
    if (!element)
        return false;
    // Formulas never reach ValidateNode; without a compiler set, they pass.
    if (element->DataType == Dictionary::kFormulaDataType)
        return CompileFormula ? CompileFormula(*element) : true;
    return ValidateNode(node);
}

bool DeviceDocument::CheckAll()
{
    bool allValid = true;
    for (const QModelIndex &node : m_tree.depthFirstNodes()) {
        // Set again before each node, so each node is checked with the range check on, whatever
        // the previous check left behind.
        EditPending = true;
        // The check runs before the &&, so one failure does not stop later nodes from being
        // checked and logged.
        allValid = ValidateAnyNode(node) && allValid;
    }
    EditPending = false;
    return allValid;
}

bool DeviceDocument::ValidateElement(TElement &element)
{
    EditPending = true;
    bool valid = true;
    const QModelIndex node = m_tree.FindNodeOfElement(&element);
    if (node.isValid())
        valid = ValidateAnyNode(node);
    else if (element.DataType == Dictionary::kFormulaDataType)
        valid = CompileFormula ? CompileFormula(element) : true;
    else
        valid = ValueCheck::isValueValid(element, true);
    EditPending = false;
    return valid;
}

void DeviceDocument::SetElementState(const TElement &element, NodeState state)
{
    m_tree.SetState(m_tree.FindNodeOfElement(&element), state);
}

bool DeviceDocument::refuseSave()
{
    // Sets result code 2 with the data-errors text, then shows the log.
    reportRunFailure(&m_process, ConfiguratorTexts::kDataErrors, rcDataErrors);
    emit messagePaneRequested();
    m_saveSucceeded = false;
    return false;
}

bool DeviceDocument::writeFile(const QString &name)
{
    try {
        // Only SystemError is caught here; any other exception passes to the caller with
        // m_saveSucceeded unchanged.
        m_dictionary->SaveToFile(name);
    } catch (const SystemError &error) {
        // Nothing was saved: a close or an open that asked for this save must not go on.
        m_saveSucceeded = false;
        // In a batch run messages are suppressed, so no box waits for a user.
        if (!m_process.suppressesMessages())
            DialogService::instance().showError(error.text());
        return false;
    }
    m_saveSucceeded = true;
    return true;
}

bool DeviceDocument::Save()
{
    if (!CheckAll())
        return refuseSave();
    if (!writeFile(FileName))
        return false;
    // In dialog mode the log shows "-" in place of the file path.
    if (m_process.DialogMode)
        m_messages.Add(MessageKind::Information, kNoNode, QStringLiteral("Сохранение данных"), QStringLiteral("-"));
    else
        m_messages.Add(MessageKind::Information, kNoNode, QStringLiteral("Сохранение файла"), FileName);
    emit messagePaneRequested();
    SetModified(false);
    return true;
}

bool DeviceDocument::SaveAs(const std::function<std::optional<QString>()> &askName)
{
    if (!CheckAll())
        return refuseSave();
    // Asked only after all values pass, so the user is never asked for a name when the data cannot
    // be saved.
    const std::optional<QString> name = askName();
    if (!name) {
        m_saveSucceeded = false;
        return false;
    }
    if (!writeFile(*name))
        return false;
    // FileName changes only after the write succeeds; a failed write leaves it unchanged.
    FileName = *name;
    SetModified(false);
    if (!m_process.DialogMode) {
        m_messages.Add(MessageKind::Information, kNoNode, QStringLiteral("Сохранение файла"), *name);
        emit messagePaneRequested();
    }
    return true;
}

} // namespace tunexa
