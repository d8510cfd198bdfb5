#include "configurator/FormulaLexer.h"

#include <QRegularExpression>

namespace {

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
    QString s = firstLine(editorText).trimmed();

    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (standsApart(c)) {
            if (i > 0 && s[i - 1] != u' ') {
                s.insert(i, u' ');
                ++i;
            }
            if (i < s.size() - 1 && s[i + 1] != u' ') {
                s.insert(i + 1, u' ');
                i += 2;
                continue;
            }
        } else if (closesUp(c)) {
            if (i > 0 && s[i - 1] == u' ') {
                s.remove(i - 1, 1);
                --i;
                continue;
            }
            if (i < s.size() - 1 && s[i + 1] == u' ') {
                s.remove(i + 1, 1);
                continue;
            }
        }
        ++i;
    }

    TokenizedFormula result;
    int depth = 0;
    QStringList words;
    qsizetype start = -1;
    for (qsizetype k = 0; k <= s.size(); ++k) {
        const bool inWord = k < s.size() && isFormulaWordCharacter(s[k]);
        if (inWord && start < 0)
            start = k;
        if (!inWord && start >= 0) {
            const QString word = s.mid(start, k - start);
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
    for (; depth > 0; --depth) {
        result.text += QStringLiteral(" )");
        result.tokens << QStringLiteral(")");
    }
    result.text = result.text.trimmed();
    return result;
}
