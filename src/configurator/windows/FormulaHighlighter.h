#pragma once
// Colours the formula editor's line: identifiers blue bold, keywords green, numbers
// green bold, symbols maroon bold.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class FormulaHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit FormulaHighlighter(QTextDocument *document);

    static QColor identifierColour();
    static QColor keywordColour();
    static QColor symbolColour();

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_identifier;
    QTextCharFormat m_keyword;
    QTextCharFormat m_number;
    QTextCharFormat m_symbol;
};
