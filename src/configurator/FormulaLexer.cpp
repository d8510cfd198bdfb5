/*
 * Tokenize makes two passes over the trimmed first line. The first writes a normal form in which
 * round brackets and comparison signs get blanks on both sides, while blanks around commas, dots
 * and square brackets are removed. The second cuts that form into runs of word characters, keeps
 * each run as a word and as a lower-cased token, and counts round-bracket depth so it can append
 * missing closers.
 */
#include "configurator/FormulaLexer.h"

#include <QRegularExpression>

namespace {

// Brackets, comparison signs, comma and dot are word characters, so only characters outside this
// set, blanks among them, end a word.
const QString kWordCharacters = QStringLiteral(
    "(),.0123456789<>ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz"
    "ЁЇІіёїАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");

bool standsApart(QChar c)
{
    return c == u'(' || c == u')' || c == u'<' || c == u'>';
}

bool closesUp(QChar c)
{
    return c == u',' || c == u'.' || c == u'[' || c == u']';
}

QString firstLine(const QString &text)
{
    // Text after the first CR or LF is ignored.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

} // namespace

bool isFormulaWordCharacter(QChar c)
{
    return kWordCharacters.contains(c);
}

TokenizedFormula Tokenize(const QString &editorText)
{
    const QString s = firstLine(editorText).trimmed();

    // One pass that writes the normal form as it goes, so a text of any length costs
    // its length: the blanks a character needs are added to or taken from what is
    // written so far, and the blanks after a closing-up character are skipped.
    QString normal;
    normal.reserve(s.size() + s.size() / 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (standsApart(c)) {
            // For example, "a(b" is written as "a ( b".
            if (!normal.isEmpty() && normal.back() != u' ')
                normal += u' ';
            normal += c;
            if (i + 1 < s.size() && s[i + 1] != u' ')
                normal += u' ';
        } else if (closesUp(c)) {
            // Blanks already written before the character are removed and those after it are
            // skipped, so "Дат [ 3" becomes "Дат[3".
            while (!normal.isEmpty() && normal.back() == u' ')
                normal.chop(1);
            normal += c;
            while (i + 1 < s.size() && s[i + 1] == u' ')
                ++i;
        } else {
            normal += c;
        }
    }

    TokenizedFormula result;
    int depth = 0;
    QStringList words;
    qsizetype start = -1;
    // k runs one past the end so that a word reaching the end of the text is still flushed.
    for (qsizetype k = 0; k <= normal.size(); ++k) {
        const bool inWord = k < normal.size() && isFormulaWordCharacter(normal[k]);
        if (inWord && start < 0)
            start = k;
        if (!inWord && start >= 0) {
            const QString word = normal.mid(start, k - start);
            words << word;
            result.tokens << word.toLower();
            if (word == u"(")
                ++depth;
            else if (word == u")")
                --depth;
            start = -1;
        }
    }
    result.text = words.join(u' ');
    // For example, "(a и b" gets " )" added to its text and ")" added to its tokens. Depth counts
    // only words that are exactly a round bracket.
    for (; depth > 0; --depth) {
        result.text += QStringLiteral(" )");
        result.tokens << QStringLiteral(")");
    }
    result.text = result.text.trimmed();
    return result;
}
