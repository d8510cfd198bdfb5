/*
 * Builds the lines of the index box. After a comparison sign the lines are fixed. Otherwise the
 * word is reduced to its denotation template: a comma in the template means two indices, loop and
 * address, while no comma means one. Both range readers run the ranges query and then read four
 * fields of its single record, so the query must come before the reads.
 */
#include "configurator/FormulaHints.h"

#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaWords.h"
#include "configurator/TDataBase.h"

namespace {

constexpr int kLoopKind = 1;
constexpr int kAddressKind = 2;
const QString kLoopRange = QStringLiteral(" - Номер шлейфа");
const QString kAddressRange = QStringLiteral(" - Vivor или индекс");

QString range(int minimum, int maximum)
{
    // For example, range(1, 8) gives "1-8".
    return QString::number(minimum) + u'-' + QString::number(maximum);
}

} // namespace

std::optional<QStringList> FormulaHints::IndexRangeLines(const QString &word)
{
    if (word == u"<" || word == u">")
        return QStringList{QStringLiteral("0-255"), QStringLiteral("Аргумент")};
    const QString denotationTemplate = FormulaWords::indexTemplate(word);
    if (denotationTemplate.contains(u',')) {
        int busMin = 0, busMax = 0, addrMin = 0, addrMax = 0;
        // The arguments follow the declaration's order: busMin, addrMax, addrMin, busMax.
        if (!GetIndexRanges(denotationTemplate, busMin, addrMax, addrMin, busMax))
            return std::nullopt;
        return QStringList{range(busMin, busMax) + kLoopRange, range(addrMin, addrMax) + kAddressRange};
    }
    int minimum = 0, kind = 0, maximum = 0;
    if (!GetIndexRange(denotationTemplate, minimum, kind, maximum))
        return std::nullopt;
    return QStringList{range(minimum, maximum) + (kind == kLoopKind ? kLoopRange : kAddressRange)};
}

bool FormulaHints::GetIndexRange(const QString &denotationTemplate, int &minimum, int &kind, int &maximum)
{
    // The outputs are zeroed first, so every failure leaves them at 0.
    minimum = kind = maximum = 0;
    TDataBase &db = m_queries.dataBase();
    // Zero matching records and several matching records both mean that no box opens.
    if (!m_queries.rangesOfDenotation(denotationTemplate) || db.RecordCount() != 1)
        return false;
    const int busMin = db.FieldAsInteger(QStringLiteral("BusMin"));
    const int busMax = db.FieldAsInteger(QStringLiteral("BusMax"));
    const int addrMin = db.FieldAsInteger(QStringLiteral("AddrMin"));
    const int addrMax = db.FieldAsInteger(QStringLiteral("AddrMax"));
    // The address range takes precedence. With BusMin and BusMax both 1, AddrMin 1 and AddrMax
    // 250, kind is 2 and the line reads "1-250 - Vivor или индекс".
    if (addrMin != addrMax) {
        kind = kAddressKind;
        minimum = addrMin;
        maximum = addrMax;
        return true;
    }
    if (busMin != busMax) {
        kind = kLoopKind;
        minimum = busMin;
        maximum = busMax;
        return true;
    }
    return false;
}

bool FormulaHints::GetIndexRanges(const QString &denotationTemplate, int &busMin, int &addrMax, int &addrMin,
                                  int &busMax)
{
    TDataBase &db = m_queries.dataBase();
    if (!m_queries.rangesOfDenotation(denotationTemplate) || db.RecordCount() != 1)
        return false;
    busMin = db.FieldAsInteger(QStringLiteral("BusMin"));
    busMax = db.FieldAsInteger(QStringLiteral("BusMax"));
    addrMin = db.FieldAsInteger(QStringLiteral("AddrMin"));
    addrMax = db.FieldAsInteger(QStringLiteral("AddrMax"));
    // Unlike GetIndexRange, fixed ranges succeed here and give lines such as "1-1".
    return true;
}

QString FormulaHints::ExpectedLine(const QString &expected)
{
    // No blank is added after the colon, so the expected text must supply any blank itself.
    return QStringLiteral("Ожидается:") + expected;
}
