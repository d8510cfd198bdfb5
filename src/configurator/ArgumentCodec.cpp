#include "configurator/ArgumentCodec.h"

#include "configurator/ArgumentCodeFields.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaTokens.h"
#include "platform/NumberText.h"
#include "configurator/TDataBase.h"

#include <optional>

namespace {

/// The state's ID fills the last three characters of a code.
constexpr int kStateIdDigits = 3;

std::optional<int> indexValue(QStringView text)
{
    const auto value = NumberText::parseInt32(text);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return *value;
}

std::optional<int> hexValue(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        const int digit = c >= u'0' && c <= u'9'   ? c.unicode() - u'0'
                          : c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

/// A device type's loop and address range as the current row of the argument
/// database's Root table gives them.
struct TypeRanges
{
    int busMin;
    int busMax;
    int addrMin;
    int addrMax;
};

/// A byte field of the current row: a number from 0 to 255, else nothing.
std::optional<int> byteField(TDataBase &db, const char *column)
{
    return ArgumentCodeFields::number(db.FieldAsString(QLatin1String(column)), 0xFF);
}

/// The ranges of the current row, read the same way whether a code is made or read
/// back: a bound outside a byte or no number at all names no device, and a code read
/// through it would put the loop where the address belongs.
std::optional<TypeRanges> rangesOfRow(TDataBase &db)
{
    const auto busMin = byteField(db, "BusMin");
    const auto busMax = byteField(db, "BusMax");
    const auto addrMin = byteField(db, "AddrMin");
    const auto addrMax = byteField(db, "AddrMax");
    if (!busMin || !busMax || !addrMin || !addrMax)
        return std::nullopt;
    return TypeRanges{*busMin, *busMax, *addrMin, *addrMax};
}

} // namespace

bool ArgumentCodec::SplitIndices(QString &text, int &loop, int &address)
{
    const qsizetype open = text.indexOf(u'[');
    const qsizetype comma = text.indexOf(u',');
    const qsizetype close = text.indexOf(u']');
    if (open < 0) {
        loop = address = 0;
        return true;
    }
    if (close < open)
        return false;
    if (comma >= 0) {
        if (comma < open || comma > close)
            return false;
        const auto first = indexValue(QStringView(text).mid(open + 1, comma - open - 1));
        const auto second = indexValue(QStringView(text).mid(comma + 1, close - comma - 1));
        if (!first || !second)
            return false;
        loop = *first;
        address = *second;
        text.remove(open + 1, close - open - 1);
        text.insert(open + 1, u',');
        return true;
    }
    const auto single = indexValue(QStringView(text).mid(open + 1, close - open - 1));
    if (!single)
        return false;
    loop = address = *single;
    text.remove(open + 1, close - open - 1);
    return true;
}

bool ArgumentCodec::FindArgumentType(const QString &denotation, QString &statesTable, int &address, int &loop,
                                     int &typeNumber)
{
    TDataBase &db = m_queries.dataBase();
    if (!m_queries.typeOfDenotation(denotation) || db.RecordCount() != 1)
        return false;
    // A fixed range gives the code its loop or address, and the type number is two of
    // its digits: a value outside a byte or no number at all names no device.
    const auto ranges = rangesOfRow(db);
    const auto type = byteField(db, "TypeNum");
    if (!ranges || !type)
        return false;
    if (ranges->busMin != ranges->busMax && (loop < ranges->busMin || loop > ranges->busMax))
        return false;
    if (ranges->addrMin != ranges->addrMax && (address < ranges->addrMin || address > ranges->addrMax))
        return false;
    loop = ranges->busMin == ranges->busMax ? ranges->busMin : loop;
    address = ranges->addrMin == ranges->addrMax ? ranges->addrMin : address;
    statesTable = db.FieldAsString(QStringLiteral("StatesTable"));
    typeNumber = *type;
    return true;
}

bool ArgumentCodec::FindStateId(const QString &state, const QString &statesTable, QString &id)
{
    TDataBase &db = m_queries.dataBase();
    if (!m_queries.idOfState(statesTable, state) || db.RecordCount() != 1)
        return false;
    const auto digits = ArgumentCodeFields::hexDigits(db.FieldAsString(QStringLiteral("ID")), kStateIdDigits);
    if (!digits)
        return false;
    id = *digits;
    return true;
}

bool ArgumentCodec::ArgumentTextToCode(const QString &text, QString &code)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return false;
    QString denotation = text.left(dot);
    const QString state = text.mid(dot + 1);
    int loop = 0;
    int address = 0;
    if (!SplitIndices(denotation, loop, address))
        return false;
    QString statesTable;
    int typeNumber = 0;
    if (!FindArgumentType(denotation, statesTable, address, loop, typeNumber))
        return false;
    QString id;
    if (!FindStateId(state, statesTable, id))
        return false;
    // The code has room for one loop digit; a wider loop would shift the state ID.
    if (loop < 0 || loop > 0xF || address < 0 || address > 0xFF)
        return false;
    code = NumberText::hexText(quint64(typeNumber), 2) + NumberText::hexText(quint64(address), 2)
           + NumberText::hexText(quint64(loop), 1) + id;
    return true;
}

bool ArgumentCodec::ArgumentCodeToText(const QString &code, QString &text)
{
    text.clear();
    if (code.size() != 8)
        return false;
    if (FormulaToken::isConstantCode(code)) {
        text = QString::number(FormulaToken::constantValue(code));
        return true;
    }
    const auto loop = hexValue(QStringView(code).mid(4, 1));
    const auto typeNumber = hexValue(QStringView(code).left(2));
    const auto address = hexValue(QStringView(code).mid(2, 2));
    if (!loop || !typeNumber || !address)
        return false;
    const QString id = code.mid(5, 3);

    TDataBase &db = m_queries.dataBase();
    if (!m_queries.typeOfCode(*loop, *address, *typeNumber) || db.RecordCount() != 1)
        return false;
    const auto ranges = rangesOfRow(db);
    if (!ranges)
        return false;
    QString denotation = db.FieldAsString(QStringLiteral("Denotation"));
    const QString statesTable = db.FieldAsString(QStringLiteral("StatesTable"));
    const qsizetype open = denotation.indexOf(u'[');
    if (open >= 0) {
        const qsizetype comma = denotation.indexOf(u',');
        if (comma < 0) {
            const bool addressRange = ranges->addrMin != ranges->addrMax;
            denotation.insert(open + 1, QString::number(addressRange ? *address : *loop));
        } else {
            denotation.insert(comma + 1, QString::number(*address));
            denotation.insert(open + 1, QString::number(*loop));
        }
    }
    text = denotation;
    if (!m_queries.stateOfId(statesTable, id) || db.RecordCount() != 1)
        return false;
    text += u'.' + db.FieldAsString(QStringLiteral("Denotation"));
    return true;
}
