// Random text as formulas over a small argument database. Each line of the input
// (Windows-1251) is compiled into one of three formula objects of one dictionary:
// nothing may crash or hang, a compiled text must compile again to itself, and the
// argument table's use counts must match the tokens that name its entries. An input
// that starts with a zero byte is a token list as a device could send it instead
// (16-bit little-endian values): rebuilding its text and evaluating it must not crash.

#include "configurator/ArgumentCodec.h"
#include "support/ArgumentDataBaseFixture.h"
#include "configurator/ArgumentQueries.h"
#include "platform/Cp1251Codec.h"
#include "configurator/FormulaCompiler.h"
#include "support/RecordingRunControl.h"
#include "dictionary/TDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

RecordingRunControl quietRun = [] {
    RecordingRunControl run;
    run.quiet = true;
    return run;
}();

struct Database
{
    ArgumentDataBaseFixture file;
    std::unique_ptr<TDataBase> dataBase = file.connect(&quietRun);
    ArgumentQueries queries{*dataBase};
    ArgumentCodec codec{queries};
};

Database &database()
{
    static Database instance;
    return instance;
}

void checkConsistent(const TDictionary &dictionary)
{
    std::vector<int> named(TArgTable::kEntryLimit, 0);
    for (const auto &index : dictionary.Indices)
        for (const quint16 token : index->Tokens) {
            if (token == 0xFFFF)
                break;
            if (token >= 256 && token < 256 + TArgTable::kEntryLimit)
                ++named[token - 256];
        }
    for (int slot = 0; slot < dictionary.ArgTable.EntryCount(); ++slot)
        if (dictionary.ArgTable.GetArgument(slot).UseCount != named[slot])
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    if (!db.dataBase)
        std::abort();
    TDictionary dictionary;
    for (int i = 0; i < 3; ++i) {
        TIndex *formula = dictionary.AddIndex(quint16(0x2000 + i), 2);
        formula->SetDataType(0xF0);
        formula->SetHighLimit(QStringLiteral("128"));
    }
    FormulaCompiler compiler(dictionary, db.codec, &quietRun);

    if (size > 0 && data[0] == 0) {
        const char *codes[] = {"03113001", "03113801", "00000005", "00000000", "01000004", "FFFFFFFF"};
        for (int slot = 0; slot < 6; ++slot) {
            int entry = 0;
            dictionary.ArgTable.AddArgument(QString::fromLatin1(codes[slot]), entry);
            dictionary.ArgTable.SetArgumentValue(entry, slot * 40);
        }
        FormulaTokenList tokens;
        for (size_t i = 1; i + 1 < size; i += 2)
            tokens << quint16(data[i] | (data[i + 1] << 8));
        QString text;
        if (compiler.TokensToText(tokens, text)) {
            // What the rebuild writes must compile again.
            TIndex &formula = *dictionary.GetIndex(0);
            formula.SetHighLimit(QStringLiteral("2048"));
            formula.Changed = true;
            if (!compiler.Compile(formula, text, false).ok)
                std::abort();
        }
        (void)compiler.Evaluate(tokens);
        return 0;
    }

    const QStringList lines = Cp1251Codec::decode(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i) {
        TIndex &formula = *dictionary.GetIndex(int(i % 3));
        formula.Changed = true;
        const CompileResult result = compiler.Compile(formula, lines[i], false);
        checkConsistent(dictionary);
        if (result.ok) {
            formula.Changed = true;
            const CompileResult again = compiler.Compile(formula, result.text, false);
            if (!again.ok || again.text != result.text)
                std::abort();
            (void)compiler.Evaluate(formula.Tokens);
            checkConsistent(dictionary);
        }
    }
    return 0;
}
