/*
 * Reads and writes a value editor's text by checking at run time whether it is a one-line edit or
 * a plain-text editor; any other widget, or null, reads as empty and ignores writes.
 */
#include "configurator/windows/EditorText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace EditorText {

QString text(const QWidget *editor)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(editor))
        return plain->toPlainText();
    return QString();
}

void setText(QWidget *editor, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        plain->setPlainText(text);
}

} // namespace EditorText
