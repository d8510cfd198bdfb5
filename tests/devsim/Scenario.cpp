/*
 * Parses the scenario text described in Scenario.h into a Scenario's tables. Each line loses its
 * comment and is split into blank-separated fields; the first field picks the directive, the field
 * count must match it, and helpers check the address, index.sub range and hex data before anything
 * is stored. Keys are built in upper case by objectKey so that lookups from request text match
 * them. Parsing stops at the first bad line, naming its number and text; lines read before it stay
 * in the scenario.
 */
#include "devsim/Scenario.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isHex(const QString &text)
{
    // The pattern accepts an empty string, so callers that need digits check the length
    // themselves.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hex.match(text).hasMatch();
}

// "00.0A.0B" -> "000A0B"
bool parseAddress(const QString &text, QString &address)
{
    // Each of the three parts must be exactly two hex digits; they are joined without dots in
    // upper case.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return false;
    address.clear();
    for (const QString &part : parts) {
        if (part.size() != 2 || !isHex(part))
            return false;
        address += part.toUpper();
    }
    return true;
}

// "2001.00" -> index "2001", sub-indices {"00"}; "2420.01-0F" -> 01..0F
bool parseIndexSubs(const QString &text, QString &index, QStringList &subs)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    // The index must be exactly four hex digits.
    if (parts.size() != 2 || parts[0].size() != 4 || !isHex(parts[0]))
        return false;
    index = parts[0].toUpper();
    const QStringList range = parts[1].split(QLatin1Char('-'));
    if (range.size() > 2)
        return false;
    bool okFirst = false;
    bool okLast = false;
    // Sub-indices are hex; one alone stands for itself and a range for every value between:
    // "01-0F" gives 15 entries, while "05-03", an empty sub-index or anything above FF is refused.
    const int first = range[0].toInt(&okFirst, 16);
    const int last = range.size() == 2 ? range[1].toInt(&okLast, 16) : first;
    if (!okFirst || (range.size() == 2 && !okLast) || first > last || last > 0xFF)
        return false;
    subs.clear();
    for (int sub = first; sub <= last; ++sub)
        subs.append(QStringLiteral("%1").arg(sub, 2, 16, QLatin1Char('0')).toUpper());
    return true;
}

bool parseData(const QString &text, QString &data)
{
    // The reply's length field has two hex digits: at most 255 data bytes.
    data = text == QLatin1String("-") ? QString() : text.toUpper();
    // An even count of digits, since data is whole bytes.
    return data.size() % 2 == 0 && data.size() <= 2 * 255 && isHex(data);
}

} // namespace

QString Scenario::objectKey(const QString &address, const QString &indexSub)
{
    // indexSub holds index and sub-index run together: "000A0B" with "200100" gives "000A0B 2001
    // 00".
    return address + QLatin1Char(' ') + indexSub.left(4) + QLatin1Char(' ') + indexSub.mid(4, 2);
}

bool Scenario::parse(const QString &text, Scenario &scenario, QString &error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int lineNo = 1; lineNo <= lines.size(); ++lineNo) {
        QString line = lines[lineNo - 1];
        // A '#' anywhere cuts the rest of the line, even inside a field.
        const qsizetype comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        // simplified turns tabs and runs of blanks into single spaces, so any whitespace separates
        // fields.
        const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        const auto fail = [&](const QString &why) {
            // The error quotes the line as written, trimmed, comment included.
            error = QStringLiteral("line %1: %2: %3").arg(lineNo).arg(why, lines[lineNo - 1].trimmed());
            return false;
        };
        const QString &directive = f[0];
        QString address;
        QString index;
        QStringList subs;
        QString data;
        // Each directive is matched together with its field count, so an extra or missing field
        // falls through to the last branch's error.
        if (directive == QLatin1String("answer-time") && f.size() == 2) {
            bool ok = false;
            // Decimal milliseconds; a negative value is refused.
            scenario.answerTimeMs = f[1].toInt(&ok);
            if (!ok || scenario.answerTimeMs < 0)
                return fail(QStringLiteral("bad time"));
        } else if (directive == QLatin1String("unknown") && f.size() == 2) {
            if (f[1] != QLatin1String("silent") && f[1] != QLatin1String("zeros"))
                return fail(QStringLiteral("expected silent or zeros"));
            scenario.answerUnknownWithZeros = f[1] == QLatin1String("zeros");
        } else if ((directive == QLatin1String("object") || directive == QLatin1String("objects")) && f.size() == 4) {
            if (!parseAddress(f[1], address) || !parseIndexSubs(f[2], index, subs) || !parseData(f[3], data))
                return fail(QStringLiteral("bad address, object or data"));
            // A range stores the same data under each sub-index, and a later line for the same key
            // replaces the earlier data.
            for (const QString &sub : subs)
                scenario.objects.insert(objectKey(address, index + sub), data);
        } else if (directive == QLatin1String("select") && f.size() == 4) {
            QString recordIndex;
            QStringList recordSubs;
            if (!parseAddress(f[1], address) || !parseIndexSubs(f[2], index, subs) || subs.size() != 1
                || !parseIndexSubs(f[3], recordIndex, recordSubs) || recordSubs.size() != 1)
                return fail(QStringLiteral("bad selector"));
            // Maps the record object to its selector object at the same address, so a read of the
            // record can look up what was last written to the selector.
            scenario.selectorOf.insert(objectKey(address, recordIndex + recordSubs[0]),
                                       objectKey(address, index + subs[0]));
        } else if (directive == QLatin1String("record") && f.size() == 5) {
            QString selector;
            if (!parseAddress(f[1], address) || !parseIndexSubs(f[2], index, subs) || subs.size() != 1
                || !isHex(f[3]) || !parseData(f[4], data))
                return fail(QStringLiteral("bad record"));
            // The key is the record object's key, "/" and the selector data in upper case: "record
            // 01.00.00 2623.03 001010020005 ..." is stored under "010000 2623 03/001010020005".
            scenario.records.insert(objectKey(address, index + subs[0]) + QLatin1Char('/') + f[3].toUpper(), data);
        } else if ((directive == QLatin1String("formula") || directive == QLatin1String("argtable")) && f.size() >= 4) {
            const bool formula = directive == QLatin1String("formula");
            bool ok = false;
            // The count is decimal and must lie in 1-255, the range of a two-digit sub-index.
            const int count = f[3].toInt(&ok);
            if (!parseAddress(f[1], address) || f[2].size() != 4 || !isHex(f[2]) || !ok || count < 1 || count > 0xFF)
                return fail(QStringLiteral("bad address, object or count"));
            // Tokens are 4 digits, entries 8; both fill the 4-byte sub-indices in order.
            const int width = formula ? 4 : 8;
            QString content;
            for (int i = 4; i < f.size(); ++i) {
                if (f[i].size() != width || !isHex(f[i]))
                    return fail(formula ? QStringLiteral("a token has 4 hex digits")
                                        : QStringLiteral("an entry has 8 hex digits"));
                content += f[i].toUpper();
            }
            const int slotDigits = 2 * Scenario::kSlotBytes;
            if (content.size() > count * slotDigits)
                return fail(QStringLiteral("more content than sub-indices"));
            // Content is padded to count whole slots, with F for a formula and 0 for an argument
            // table: tokens 0100 0101 003E FFFF in a formula of 8 fill sub-indices 01 and 02 and
            // leave 03-08 as FFFFFFFF.
            content = content.leftJustified(count * slotDigits, formula ? QLatin1Char('F') : QLatin1Char('0'));
            const QString index = f[2].toUpper();
            // Recording the object and its slot count here lets the device check writes to it
            // against the fixed 4-byte slots.
            scenario.slotObjects.insert(address + QLatin1Char(' ') + index, count);
            for (int sub = 1; sub <= count; ++sub) {
                const QString subIndex = QStringLiteral("%1").arg(sub, 2, 16, QLatin1Char('0')).toUpper();
                scenario.objects.insert(objectKey(address, index + subIndex), content.mid((sub - 1) * slotDigits, slotDigits));
            }
        } else if (directive == QLatin1String("wire-baud") && f.size() == 2) {
            bool ok = false;
            // Decimal; 0 keeps the default of answering at once, a negative rate is refused.
            scenario.wireBaud = f[1].toInt(&ok);
            if (!ok || scenario.wireBaud < 0)
                return fail(QStringLiteral("bad baud rate"));
        } else if (directive == QLatin1String("fault") && f.size() >= 4 && f.size() <= 5) {
            static const QStringList kinds = {"silent",      "late",         "wrong-head", "lower-case",
                                              "garbage",     "stray-start",  "split",      "two-frames",
                                              "unsolicited", "bad-checksum", "close",      "cut-data",
                                              "length-field"};
            static const QStringList needArgument = {"late",        "split",    "two-frames",
                                                     "unsolicited", "cut-data", "length-field"};
            // A "*" prefix becomes an empty string, which every request starts with; other
            // prefixes are upper-cased to match request text, and remaining -1 stands for every
            // matching request.
            Fault fault{f[1] == QLatin1String("*") ? QString() : f[1].toUpper(), -1, f[3],
                        f.size() == 5 ? f[4] : QString()};
            if (f[2] != QLatin1String("*")) {
                bool ok = false;
                // The count is decimal; 0 parses but the fault never fires, since the device skips
                // faults with nothing remaining.
                fault.remaining = f[2].toInt(&ok);
                if (!ok || fault.remaining < 0)
                    return fail(QStringLiteral("bad count"));
            }
            // The kind is compared as written, so only the lower-case names are known.
            if (!kinds.contains(fault.kind))
                return fail(QStringLiteral("unknown fault"));
            if (needArgument.contains(fault.kind) && fault.argument.isEmpty())
                return fail(QStringLiteral("fault needs an argument"));
            bool digitsOk = false;
            // cut-data takes a decimal count of kept digits, 0 or more.
            if (fault.kind == QLatin1String("cut-data") && (fault.argument.toInt(&digitsOk) < 0 || !digitsOk))
                return fail(QStringLiteral("bad number of digits"));
            // length-field takes exactly two hex digits, the width of a reply's length field.
            if (fault.kind == QLatin1String("length-field") && (fault.argument.size() != 2 || !isHex(fault.argument)))
                return fail(QStringLiteral("a length field has 2 hex digits"));
            // Faults keep their file order; the device applies the first matching one with count
            // left.
            scenario.faults.append(fault);
        } else {
            return fail(QStringLiteral("unknown directive or wrong number of fields"));
        }
    }
    return true;
}
