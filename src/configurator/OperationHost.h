#pragma once
// What the device operations and the formula checks need of the configurator's main
// window: its pending edit, its value checks, its message pane, and the marks and
// paint of its object tree. The window implements it; tests record the calls.

#include <QtGlobal>

class TElement;

/// The mark of a tree node: none, a red exclamation mark, a green tick.
enum class NodeState : qint32 { None = -1, Invalid = 0, Valid = 1 };

class OperationHost
{
public:
    virtual ~OperationHost() = default;

    /// Applies an edit still pending in the shown editor to the dictionary and checks
    /// it, so that an operation sends or compares what the user typed.
    virtual void commitPending() = 0;
    /// Checks one element with the range check on (a formula compiles); logs what is
    /// wrong and marks the node. False when the element is not valid.
    virtual bool validateElement(TElement &element) = 0;
    /// Checks every element of the tree the same way; false when any is not valid.
    virtual bool checkAll() = 0;
    /// Shows the message pane.
    virtual void showMessages() = 0;
    /// Repaints the tree, whose value column shows what a read brought.
    virtual void repaintTree() = 0;
    /// Marks the element's tree node and repaints it.
    virtual void setElementState(const TElement &element, NodeState state) = 0;
};
