/*
 * Expands a rename template character by character, swapping each backslash escape for a value of
 * the node and copying everything else, then fits the result to a node name.
 */
#include "designer/RenameTemplate.h"

#include "designer/NodeName.h"
#include "designer/NodeTexts.h"
#include "model/TAddrNode.h"

namespace RenameTemplate {

namespace {

/// A detector's or input/output unit's bus unit is its parent; a bus unit is its own.
QString busAddress(const TAddrNode &node)
{
    const QString className = node.ClassName();
    // A detector or input/output unit without a parent falls through to "0", as does any class
    // other than the three named.
    if ((className == u"TDetector" || className == u"TIOUnit") && node.Parent())
        return NodeTexts::address(*node.Parent());
    if (className == u"TBusUnit")
        return NodeTexts::address(node);
    return QStringLiteral("0");
}

QString escapeValue(const TAddrNode &node, QChar letter, qint64 counter)
{
    switch (letter.unicode()) {
    case '\\':
        return QStringLiteral("\\");
    case 'a':
        return NodeTexts::address(node);
    case 'b':
        return busAddress(node);
    case 'c':
        return QString::number(counter);
    case 'i':
        return node.Name();
    case 't':
        return node.TypeName();
    case 'z':
        return node.GetZonesText();
    default:
        // An unknown letter yields an empty string, so both the backslash and the letter disappear
        // from the name.
        return {};
    }
}

} // namespace

QString expand(const TAddrNode &node, const QString &pattern, qint64 counter)
{
    QString name;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Example: pattern "Det \c-\a" with counter 5 on a node at address 12 gives "Det 5-12".
        if (pattern[i] == u'\\' && i + 1 < pattern.size()) {
            name += escapeValue(node, pattern[i + 1], counter);
            // Skips the escape letter so that it is not copied as well.
            ++i;
        } else {
            name += pattern[i];
        }
    }
    return NodeName::fit(name);
}

} // namespace RenameTemplate
