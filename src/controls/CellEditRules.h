#pragma once
// Which editor a selected cell gets, what Enter or Space does on it, and the
// values the editors start from and give back. No widget.

#include "controls/TMultiCell.h"

enum class CellEditor { None, Text, ComboButton, Spin, DateTime, DialogButton };
enum class CellKeyAction { None, FocusEditor, OpenList, RunDialog, ToggleCheck };

namespace CellEditRules {

/// None for disabled and read-only cells, and for progress and check cells.
CellEditor editorFor(const TMultiCell &cell);
CellKeyAction keyActionFor(const TMultiCell &cell);
bool togglesByMouse(const TMultiCell &cell);

/// The cell's text as an integer, or MinValue when it is not one.
int spinStartValue(const TMultiCell &cell);

/// Qt's input mask for the platform's edit mask ("!99/99/0000;1;_"): digit '0' is
/// required and '9' optional there, the other way round in Qt.
QString inputMaskFor(const QString &editMask);
/// Whether the mask keeps its literal characters in the text ("...;1;_").
bool maskSavesLiterals(const QString &editMask);

/// The text the text editor gives back. displayText is what the editor shows (the
/// mask's literals and blanks included), maskText what its mask gives as text.
/// A password cell keeps the typed text itself.
QString committedText(const TMultiCell &cell, const QString &displayText, const QString &maskText);

} // namespace CellEditRules
