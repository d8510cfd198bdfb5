#pragma once
// The formula editor frame as the main window drives it, beside the four frame
// operations: the node it edits, its editor, and the compiles of a formula text.
// The formula editor implements it.

#include "configurator/windows/TframeData.h"

#include <QModelIndex>

class TDictionary;

namespace tunexa {

class FormulaFrame : public TframeData
{
    Q_OBJECT

public:
    using TframeData::TframeData;

    /// The dictionary and the focused node of a formula object, before ShowData.
    virtual void SetInput(TDictionary *dictionary, const QModelIndex &node) = 0;
    /// The editor of the shown formula (the main window's CurrentEditor).
    virtual QWidget *Editor() const = 0;
    /// Compiles the shown editor's text for the node; it logs its own errors and
    /// sets the node's mark. True when the formula is valid.
    virtual bool Compile(const QModelIndex &node, bool rebuild) = 0;
    /// The same for a formula that is not shown, through the hidden editor.
    virtual bool CompileText(const QModelIndex &node, const QString &text, bool rebuild) = 0;
    /// Empties the hidden editor (after a new tree was built).
    virtual void ClearScratch() = 0;
    /// "Формула: (всего использовано аргументов: " + used + " )".
    virtual void ShowArgumentCount(int used) = 0;
};

} // namespace tunexa
