#pragma once
// The text of the main window's current value editor: a one-line edit for values,
// a plain-text editor for formulas.

#include <QString>

class QWidget;

namespace EditorText {

/// Empty for no editor or an editor of another kind.
QString text(const QWidget *editor);
void setText(QWidget *editor, const QString &text);

} // namespace EditorText
