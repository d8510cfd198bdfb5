#pragma once
// What the formula editor's item list offers for the word before the caret, and how
// choosing an entry chains into the next list or box.
//
//   after                     the list offers
//   nothing                   the device types, "Истина", "Ложь", "не", "("
//   "и", "или", "иск", "("     the device types, "не" (not after "не"), "("
//   an operand                "и", "или", "иск", "<", ">" (not after a number or ")"), ")"
//   "Дат[3,17]."              the states of that type
//   "<", ">", a constant      nothing (the hint box serves after a comparison sign)
//
// Entries carry an insert text apart from what the list shows: a type with indices is
// inserted with its empty brackets, a type without them with its dot, keywords and
// states with a blank. That blank or dot is typed after the insertion and opens the
// next list.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ArgumentCodec;
class ArgumentQueries;

/// The highlighter's colours the entries are drawn in.
enum class CompletionColour { Identifier, Keyword, Symbol };

struct CompletionItem
{
    QString name;           ///< the first column, without its index brackets
    QStringList indexWords; ///< italic words inside brackets after the name, if any
    QString description;    ///< the second column
    QString insertText;
    CompletionColour colour = CompletionColour::Identifier;
};

struct CompletionList
{
    std::vector<CompletionItem> items;
    /// Characters the first column needs: its widest entry and two blanks.
    int nameWidth = 0;
};

/// What the item list's choice does before it is inserted: a last blank or dot is kept
/// back and typed afterwards, so that it opens the next list.
struct CompletionInsert
{
    QString text;
    QChar pending; ///< null when nothing follows
};

/// What follows an insertion: the caret moves left into empty brackets, and the index
/// box opens with its word ("<" or ">", or the denotation before "[").
struct AfterCompletion
{
    int caretLeft = 0;
    bool openIndexHint = false;
    QString hintWord;
};

class FormulaCompletion
{
public:
    FormulaCompletion(ArgumentQueries &queries, ArgumentCodec &codec) : m_queries(queries), m_codec(codec) {}

    /// The list for the word before the caret: a type's states after its full
    /// denotation, else operands or operations; nothing when no list opens.
    std::optional<CompletionList> Execute(const QString &word);
    std::optional<CompletionList> FillStateItemsForWord(const QString &word);
    std::optional<CompletionList> FillItemList(const QString &word);
    /// Every device type of the database; nothing when it has none or a query failed.
    std::optional<CompletionList> FillArgumentItems();
    std::optional<CompletionList> FillStateItems(const QString &statesTable);

    static CompletionInsert CodeCompletion(const QString &insertText);
    static AfterCompletion AfterCodeCompletion(const QString &inserted);

private:
    ArgumentQueries &m_queries;
    ArgumentCodec &m_codec;
};
