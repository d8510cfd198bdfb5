/*
 * Colours a formula line by asking the formula tokenizer for its spans and applying one of four
 * character formats to each span. The formats are built once in the constructor from the three
 * static colours. The item list uses the same colours for its entries, so the list and the editor
 * look alike.
 */
#include "configurator/windows/FormulaHighlighter.h"

#include "configurator/FormulaHighlighting.h"
#include "platform/WinColor.h"

namespace {

// clGreen and clMaroon of the Windows palette, 0x00BBGGRR.
constexpr quint32 kGreen = 0x008000;
constexpr quint32 kMaroon = 0x000080;

// Only the foreground and the weight are set, so the rest of the editor's font stays as it is.
QTextCharFormat styled(const QColor &colour, bool bold)
{
    QTextCharFormat result;
    result.setForeground(colour);
    result.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return result;
}

} // namespace

FormulaHighlighter::FormulaHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document), m_identifier(styled(identifierColour(), true)),
      m_keyword(styled(keywordColour(), false)), m_number(styled(keywordColour(), true)),
      m_symbol(styled(symbolColour(), true))
{
}

QColor FormulaHighlighter::identifierColour()
{
    return WinColor::toQColor(WinColor::clBlue);
}

QColor FormulaHighlighter::keywordColour()
{
    return WinColor::toQColor(kGreen);
}

QColor FormulaHighlighter::symbolColour()
{
    return WinColor::toQColor(kMaroon);
}

void FormulaHighlighter::highlightBlock(const QString &text)
{
    // Parts of the line that no span covers keep the default format; numbers share the keyword
    // colour but are bold.
    for (const FormulaSpan &span : formulaSpans(text)) {
        switch (span.kind) {
        case FormulaSpanKind::Identifier:
            setFormat(span.start, span.length, m_identifier);
            break;
        case FormulaSpanKind::Keyword:
            setFormat(span.start, span.length, m_keyword);
            break;
        case FormulaSpanKind::Number:
            setFormat(span.start, span.length, m_number);
            break;
        case FormulaSpanKind::Symbol:
            setFormat(span.start, span.length, m_symbol);
            break;
        }
    }
}
