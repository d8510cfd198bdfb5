#pragma once
// The configurator's window parts as the core's tests record them: the message log, the
// main window's checks and marks, the formula editor's host, the progress window's
// stages and the run control.

#include "configurator/ConfiguratorRun.h"
#include "configurator/DictionaryTree.h"
#include "configurator/FormulaCheck.h"
#include "configurator/FormulaEditorHost.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"
#include "configurator/OperationStages.h"
#include "dictionary/TDictionary.h"

#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct LoggedMessage
{
    MessageKind kind;
    const TElement *element;
    QString text;
    QString objectText;
};

class RecordingLog : public MessageLog
{
public:
    std::vector<LoggedMessage> messages;

    void addMessage(MessageKind kind, const TElement *element, const QString &text, const QString &objectText) override
    {
        messages.push_back({kind, element, text, objectText});
    }
    /// "kind text | object" per message, for readable failures.
    QStringList lines() const
    {
        QStringList result;
        for (const LoggedMessage &message : messages)
            result << QStringLiteral("%1 %2 | %3").arg(int(message.kind)).arg(message.text, message.objectText);
        return result;
    }
    const LoggedMessage *last() const { return messages.empty() ? nullptr : &messages.back(); }
};

/// The main window as the operations see it: formulas are checked by compiling them,
/// other elements are valid unless a test put them into `invalid`.
class RecordingHost : public OperationHost
{
public:
    FormulaCheck *formulas = nullptr;
    TDictionary *dictionary = nullptr;
    std::set<const TElement *> invalid;
    /// Runs when an operation commits the pending edit: the test's "typed" value.
    std::function<void()> pendingEdit;
    int commits = 0;
    int messagePanes = 0;
    int treeRepaints = 0;
    std::map<const TElement *, NodeState> states;

    void commitPending() override
    {
        ++commits;
        if (pendingEdit)
            std::exchange(pendingEdit, nullptr)();
    }
    bool validateElement(TElement &element) override
    {
        if (element.DataType == 0xF0)
            return formulas->Compile(element, element.ParameterValue, false).ok;
        return !invalid.count(&element);
    }
    bool checkAll() override
    {
        bool all = true;
        for (TIndex *object : DictionaryTree::shownObjects(*dictionary)) {
            all = validateElement(*object) && all;
            for (TSub *sub : DictionaryTree::shownSubs(*object))
                all = validateElement(*sub) && all;
        }
        return all;
    }
    void showMessages() override { ++messagePanes; }
    void repaintTree() override { ++treeRepaints; }
    void setElementState(const TElement &element, NodeState state) override { states[&element] = state; }
};

/// The progress window's picture and stages, as "operation N" and "stage N".
class RecordingStages : public OperationStages
{
public:
    QStringList calls;

    void setOperation(DeviceOperation operation) override { calls << QStringLiteral("operation %1").arg(int(operation)); }
    void setStage(OperationStage stage) override { calls << QStringLiteral("stage %1").arg(int(stage)); }
};

/// The configurator's run control: quiet (a batch run), debug (-debug), the last code.
class RecordingConfiguratorRun : public ConfiguratorRun
{
public:
    bool quiet = false;
    bool debug = false;
    int returnCode = 0;

    bool suppressesMessages() const override { return quiet; }
    void setReturnCode(int code) override { returnCode = code; }
    bool debugMode() const override { return debug; }
};

/// The main window as the formula editor frame sees it.
class RecordingEditorHost : public FormulaEditorHost
{
public:
    bool programmatic = false;
    int edits = 0;
    int repaints = 0;

    bool programmaticChange() const override { return programmatic; }
    void formulaEdited() override { ++edits; }
    void repaintElement(const TElement &) override { ++repaints; }
};
