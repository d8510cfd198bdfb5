#include "platform/ui/Cp1251TextFilter.h"

#include "platform/Cp1251Codec.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

void Cp1251TextFilter::install(QPlainTextEdit *edit)
{
    new Cp1251TextFilter(edit);
}

Cp1251TextFilter::Cp1251TextFilter(QPlainTextEdit *edit) : QObject(edit), m_edit(edit)
{
    connect(edit->document(), &QTextDocument::contentsChange, this, &Cp1251TextFilter::onContentsChange);
}

void Cp1251TextFilter::onContentsChange(int position, int, int charsAdded)
{
    if (m_filtering || charsAdded <= 0)
        return;
    m_filtering = true;
    QTextDocument *document = m_edit->document();
    // Backwards, so that a removal leaves the positions still to look at alone.
    for (int at = position + charsAdded - 1; at >= position; --at) {
        const QChar ch = document->characterAt(at);
        // Line and paragraph breaks are how the box keeps its lines, not text.
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || Cp1251Codec::canEncode(ch))
            continue;
        QTextCursor cursor(document);
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    m_filtering = false;
}
