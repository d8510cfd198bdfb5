#pragma once
// What the formula editor frame needs of the main window besides its checks: whether
// the window is filling the editors itself (the frame's change handler then stays
// quiet), the marks of an edit, and the repaint of the formula's tree node.

class TElement;

class FormulaEditorHost
{
public:
    virtual ~FormulaEditorHost() = default;

    /// True while the window fills the frames of a newly focused node.
    virtual bool programmaticChange() const = 0;
    /// The user changed a formula: an edit is pending and the file is modified.
    virtual void formulaEdited() = 0;
    /// Repaints the element's node, whose value column shows the formula text.
    virtual void repaintElement(const TElement &element) = 0;
};
