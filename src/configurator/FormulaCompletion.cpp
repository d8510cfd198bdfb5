/*
 * Builds the completion list for the formula editor from the word before the caret. Execute tries
 * a state list first: when the word is an indexed argument whose type the codec can find, that
 * type's states are listed. Otherwise FillItemList offers operations after an operand, or
 * operands, constants, "не" and "(" where an operand is due. Operand and state rows are read by
 * stepping through the shared TDataBase result set that the preceding ArgumentQueries call left.
 * CodeCompletion and AfterCodeCompletion tell the editor what to insert and where the caret and
 * index hint go.
 */
#include "configurator/FormulaCompletion.h"

#include "configurator/ArgumentCodec.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/TDataBase.h"

namespace {

const QString kLogicalOperation = QStringLiteral("Логическая операция");
const QString kComparison = QStringLiteral("Операция сравнения");
const QString kConstant = QStringLiteral("Константа");
const QString kTrue = QStringLiteral("Истина");
const QString kFalse = QStringLiteral("Ложь");
const QString kLoopWord = QStringLiteral("номер шлейфа");
const QString kAddressWord = QStringLiteral("адрес или индекс");
const QString kOneIndexWord = QStringLiteral("Vivor или индекс");
/// The operation list is never narrower than "Истина" and two blanks.
constexpr int kOperationNameWidth = 8;
/// Between a type's name and its index words when its column width is measured.
constexpr int kIndexGap = 3;
// Added to the widest measured name to give the list's name column width.
constexpr int kNameMargin = 2;

bool isKeyword(const QString &word)
{
    return word == u"и" || word == u"или" || word == u"иск" || word == u"не";
}

// toLongLong accepts a sign, hence the extra checks: "12" passes, while "-3" and "1.5" do not.
bool isWholeNumber(const QString &word)
{
    bool ok = false;
    word.toLongLong(&ok);
    return ok && !word.startsWith(u'+') && !word.startsWith(u'-');
}

/// The word as the lists compare it: a bracket or sign it ends with alone, else in
/// lower case without outer blanks.
QString listWord(const QString &word, bool withComparisonSigns)
{
    if (word.isEmpty())
        return word;
    // E.g. with signs on, "x<" becomes "<"; with them off it stays "x<". " И " becomes "и".
    const QChar last = word.back();
    if (last == u')' || last == u'(' || (withComparisonSigns && (last == u'<' || last == u'>')))
        return QString(last);
    return word.trimmed().toLower();
}

void addFixed(CompletionList &list, const QString &name, const QString &description, const QString &insert,
              CompletionColour colour)
{
    list.items.push_back({name, {}, description, insert, colour});
}

} // namespace

std::optional<CompletionList> FormulaCompletion::Execute(const QString &word)
{
    if (auto states = FillStateItemsForWord(word))
        return states;
    return FillItemList(word);
}

std::optional<CompletionList> FormulaCompletion::FillStateItemsForWord(const QString &word)
{
    QString w = listWord(word, false);
    // Empty words and the two constants never open a state list.
    if (w.isEmpty() || w == u"истина" || w == u"ложь")
        return std::nullopt;
    // "дат[3,17]." : the dot that opened the list ends the denotation.
    if (w.endsWith(u'.'))
        w.chop(1);
    int loop = 0;
    int address = 0;
    // Only a word SplitIndices accepts can have states; the loop and address it fills are passed
    // on to the type lookup.
    if (!ArgumentCodec::SplitIndices(w, loop, address))
        return std::nullopt;
    QString statesTable;
    int typeNumber = 0;
    if (!m_codec.FindArgumentType(w, statesTable, address, loop, typeNumber))
        return std::nullopt;
    return FillStateItems(statesTable);
}

std::optional<CompletionList> FormulaCompletion::FillItemList(const QString &word)
{
    const QString w = listWord(word, true);
    if (w == u"истина" || w == u"ложь")
        return std::nullopt;
    if (!w.isEmpty() && w != u"(" && !isKeyword(w) && w != u"<" && w != u">") {
        // An operand was just written: an operation follows.
        CompletionList list;
        for (const char16_t *keyword : {u"и", u"или", u"иск"})
            addFixed(list, QString::fromUtf16(keyword), kLogicalOperation, QString::fromUtf16(keyword) + u' ',
                     CompletionColour::Keyword);
        // After ")" or a whole number, comparisons are not offered: "5" yields и, или, иск and ")"
        // only.
        if (w != u")" && !isWholeNumber(w)) {
            addFixed(list, QStringLiteral("<"), kComparison, QStringLiteral("< "), CompletionColour::Symbol);
            addFixed(list, QStringLiteral(">"), kComparison, QStringLiteral("> "), CompletionColour::Symbol);
        }
        addFixed(list, QStringLiteral(")"), QStringLiteral("Закрывающая скобка"), QStringLiteral(") "),
                 CompletionColour::Symbol);
        list.nameWidth = kOperationNameWidth;
        return list;
    }
    // Right after a comparison sign nothing is offered.
    if (w == u"<" || w == u">")
        return std::nullopt;
    // An operand is due.
    std::optional<CompletionList> list = FillArgumentItems();
    if (!list)
        return std::nullopt;
    // The two constants are offered only at an empty word, not after "(" or a keyword.
    if (w.isEmpty()) {
        addFixed(*list, kTrue, kConstant, kTrue, CompletionColour::Identifier);
        addFixed(*list, kFalse, kConstant, kFalse, CompletionColour::Identifier);
    }
    // "не" is not offered again right after itself.
    if (w != u"не")
        addFixed(*list, QStringLiteral("не"), kLogicalOperation, QStringLiteral("не "), CompletionColour::Keyword);
    addFixed(*list, QStringLiteral("("), QStringLiteral("Открывающая скобка"), QStringLiteral("( "),
             CompletionColour::Symbol);
    return list;
}

// Returns nullopt when the query fails or has no rows. Each row's name drops "[,]" or "[]" while
// its insert text keeps them. A plain name is inserted with a trailing dot, which CodeCompletion
// later splits off.
std::optional<CompletionList> FormulaCompletion::FillArgumentItems()
{
    TDataBase &db = m_queries.dataBase();
    if (!m_queries.allTypes() || db.RecordCount() == 0)
        return std::nullopt;
    CompletionList list;
    int widest = 0;
    for (int row = 0; row < db.RecordCount(); ++row, db.Next()) {
        const QString denotation = db.FieldAsString(QStringLiteral("Denotation"));
        CompletionItem item;
        item.description = db.FieldAsString(QStringLiteral("Description"));
        item.colour = CompletionColour::Identifier;
        item.insertText = denotation;
        if (denotation.contains(u"[,]")) {
            item.name = QString(denotation).remove(QStringLiteral("[,]"));
            item.indexWords = {kLoopWord, kAddressWord};
        } else if (denotation.contains(u"[]")) {
            item.name = QString(denotation).remove(QStringLiteral("[]"));
            item.indexWords = {kOneIndexWord};
        } else {
            item.name = denotation;
            item.insertText = denotation + u'.';
        }
        // Measured on the full denotation: "abc[,]" with both index words gives 6 + 3 + 12 + 16 =
        // 37. The list width becomes the widest such measure + 2.
        int measure = int(denotation.size()) + kIndexGap;
        for (const QString &index : item.indexWords)
            measure += int(index.size());
        widest = std::max(widest, measure);
        list.items.push_back(item);
    }
    list.nameWidth = widest + kNameMargin;
    return list;
}

std::optional<CompletionList> FormulaCompletion::FillStateItems(const QString &statesTable)
{
    TDataBase &db = m_queries.dataBase();
    if (!m_queries.statesOf(statesTable) || db.RecordCount() == 0)
        return std::nullopt;
    CompletionList list;
    int widest = 0;
    for (int row = 0; row < db.RecordCount(); ++row, db.Next()) {
        const QString denotation = db.FieldAsString(QStringLiteral("Denotation"));
        // Each state is inserted followed by a blank.
        list.items.push_back({denotation, {}, db.FieldAsString(QStringLiteral("Description")), denotation + u' ',
                              CompletionColour::Identifier});
        widest = std::max(widest, int(denotation.size()));
    }
    list.nameWidth = widest + kNameMargin;
    return list;
}

// E.g. "abc." splits into "abc" and '.', and "и " into "и" and ' '. "abc[,]" comes back whole with
// a null char.
CompletionInsert FormulaCompletion::CodeCompletion(const QString &insertText)
{
    if (insertText.endsWith(u' ') || insertText.endsWith(u'.'))
        return {insertText.chopped(1), insertText.back()};
    return {insertText, QChar()};
}

// E.g. "abc[,]" gives caretLeft 2 and hint word "abc", while "abc[]" gives caretLeft 1. "<" opens
// the hint with "<". Any other ending leaves every field at its default.
AfterCompletion FormulaCompletion::AfterCodeCompletion(const QString &inserted)
{
    AfterCompletion after;
    if (inserted.isEmpty())
        return after;
    const QChar last = inserted.back();
    if (last == u'<' || last == u'>') {
        after.openIndexHint = true;
        after.hintWord = QString(last);
    } else if (last == u']') {
        // The caret lands after "[" of "[,]" or inside "[]".
        after.caretLeft = inserted.contains(u',') ? 2 : 1;
        after.openIndexHint = true;
        after.hintWord = inserted.left(inserted.indexOf(u'['));
    }
    return after;
}
