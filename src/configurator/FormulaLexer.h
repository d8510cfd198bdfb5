#pragma once
// Normalises the formula text and cuts it into words. Brackets and comparison signs
// stand apart from their neighbours; an argument typed with blanks around its square
// brackets, comma or dot closes up into one word ("Дат [ 3 , 17 ] . Пожар" becomes
// "Дат[3,17].Пожар"); every character outside the word set separates words and is
// dropped; missing closing brackets are supplied.

#include <QString>
#include <QStringList>

struct TokenizedFormula
{
    QString text;       ///< the normal form: the words joined by single blanks, case kept
    QStringList tokens; ///< the words in lower case, supplied ")" included
};

/// Whether c belongs to the word characters of the formula language.
bool isFormulaWordCharacter(QChar c);

/// Tokenize of the first line of the editor text.
TokenizedFormula Tokenize(const QString &editorText);
