#pragma once
// The configurator's window parts as the core's tests record them: the message log, the
// main window's checks and marks, the formula editor's host and the progress window.

#include "configurator/DictionaryTree.h"
#include "configurator/FormulaCheck.h"
#include "configurator/FormulaEditorHost.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"
#include "configurator/OperationProgress.h"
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

/// The progress window: records what it was told and presses Cancel when asked to.
class RecordingProgress : public OperationProgress
{
public:
    QStringList calls;
    int steps = 0;
    int maximum = 0;
    /// Cancel is pressed when this many steps are done (0: never).
    int cancelAtStep = 0;
    bool *cancelFlag = nullptr;
    QStringList errors;

    void begin(const QString &caption, int max) override
    {
        maximum = max;
        calls << QStringLiteral("begin %1 %2").arg(caption.trimmed()).arg(max);
    }
    void setPosition(int position) override { calls << QStringLiteral("position %1").arg(position); }
    void step() override
    {
        if (++steps == cancelAtStep && cancelFlag)
            *cancelFlag = true;
    }
    bool isCanceled() const override { return cancelFlag && *cancelFlag; }
    void reportError(const QString &text) override { errors << text; }
    void end() override { calls << QStringLiteral("end"); }
    void setOperation(DeviceOperation operation) override { calls << QStringLiteral("operation %1").arg(int(operation)); }
    void setStage(OperationStage stage) override { calls << QStringLiteral("stage %1").arg(int(stage)); }
    void setCancelFlag(bool *flag) override { cancelFlag = flag; }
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
