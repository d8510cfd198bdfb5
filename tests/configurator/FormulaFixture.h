#pragma once
// The formula machinery over the small argument database: a dictionary with formula
// objects, its compiler, and names for the operands the tests use.

#include "configurator/ArgumentCodec.h"
#include "support/ArgumentDataBaseFixture.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaCompiler.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingRunControl.h"
#include "dictionary/TDictionary.h"

#include <QHash>
#include <QString>

#include <memory>

/// Operands of the tests: A, B, C, D logical; N, M numeric.
struct Operand
{
    const char *alias;
    const char *text;
    const char *code;
    bool numeric;
};

inline const Operand kOperands[] = {
    {"A", "Дат[3,17].Пожар", "03113001", false},
    {"B", "Дат[3,18].Неисправность", "03123002", false},
    {"C", "Пульт.ДЫМ", "01000004", false},
    {"D", "Шлейф[4].Обрыв", "06004001", false},
    {"N", "Дат[3,17].Запыленность", "03113801", true},
    {"M", "Блок[7].Ток", "05072802", true},
};

class FormulaFixture
{
public:
    FormulaFixture()
        : m_dataBase(m_file.connect(&m_run)), m_queries(*m_dataBase), m_codec(m_queries),
          m_compiler(m_dictionary, m_codec, &m_run)
    {
        m_run.quiet = true;
    }

    /// A formula object of `bytes` bytes (MaxValue = bytes / 2 - 1).
    TIndex &addFormula(int bytes = 1024)
    {
        TIndex *index = m_dictionary.AddIndex(quint16(0x2000 + m_dictionary.IndexCount()), 2);
        index->SetDataType(0xF0);
        index->SetHighLimit(QString::number(bytes));
        index->Changed = true;
        return *index;
    }

    CompileResult compile(TElement &element, const QString &text, bool rebuild = false)
    {
        element.Changed = true;
        return m_compiler.Compile(element, text, rebuild);
    }

    /// "A и N < 5" with the aliases replaced by the operands' texts.
    static QString expand(const QString &aliased)
    {
        QStringList words = aliased.split(u' ');
        for (QString &word : words)
            for (const auto &operand : kOperands)
                if (word == QLatin1String(operand.alias))
                    word = QString::fromUtf8(operand.text);
        return words.join(u' ');
    }

    /// The list written with aliases for argument slots, "#n" for constants and the
    /// operator characters: "A #5 <".
    QString aliased(const FormulaTokenList &tokens) const
    {
        QStringList words;
        for (const quint16 token : tokens) {
            if (token == 0xFFFF)
                break;
            if (token < 256) {
                words << QString(QChar(token));
                continue;
            }
            const QString code = m_dictionary.ArgTable.GetArgument(token - 256).Text;
            QString word = u'?' + code;
            for (const auto &operand : kOperands)
                if (code == QLatin1String(operand.code))
                    word = QString::fromLatin1(operand.alias);
            if (code.startsWith(u"000000"))
                word = u'#' + QString::number(code.mid(6).toInt(nullptr, 16));
            words << word;
        }
        return words.join(u' ');
    }

    RecordingRunControl &run() { return m_run; }
    RecordingDialogs &dialogs() { return m_dialogs; }
    TDictionary &dictionary() { return m_dictionary; }
    TArgTable &table() { return m_dictionary.ArgTable; }
    ArgumentCodec &codec() { return m_codec; }
    ArgumentQueries &queries() { return m_queries; }
    FormulaCompiler &compiler() { return m_compiler; }

private:
    RecordingDialogs m_dialogs;
    RecordingRunControl m_run;
    ArgumentDataBaseFixture m_file;
    std::unique_ptr<TDataBase> m_dataBase;
    ArgumentQueries m_queries;
    ArgumentCodec m_codec;
    TDictionary m_dictionary;
    FormulaCompiler m_compiler;
};
