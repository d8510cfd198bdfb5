// Compiling formulas over an argument database: every operand is looked up by text and
// named again by its code, so the database's statements dominate the cost.
#include "configurator/ArgumentCodec.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/FormulaLexer.h"
#include "dictionary/TDictionary.h"
#include "support/ArgumentDataBaseFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Six operands, four of them distinct devices, one numeric comparison.
const QString kFormula = QStringLiteral("( Дат[3,17].Пожар или Дат[3,18].Неисправность ) и не Пульт.ДЫМ "
                                        "или Шлейф[4].Обрыв и Дат[3,17].Запыленность > 5");

void compileFormula(benchmark::State &state)
{
    const ArgumentDataBaseFixture file;
    auto dataBase = file.connect();
    ArgumentQueries queries(*dataBase);
    ArgumentCodec codec(queries);
    TDictionary dictionary;
    TIndex *formula = dictionary.AddIndex(0x2000, 2);
    formula->SetDataType(0xF0);
    formula->SetHighLimit(QStringLiteral("128"));
    FormulaCompiler compiler(dictionary, codec);
    for (auto _ : state) {
        formula->Changed = true;
        if (!compiler.Compile(*formula, kFormula, false).ok)
            state.SkipWithError("the formula did not compile");
    }
}

// The normal form of a formula text of 64,000 and 640,000 characters.
void tokenizeLongText(benchmark::State &state)
{
    const QString text = QStringLiteral("Дат [ 3 , 17 ] . Пожар или(A<5) ").repeated(state.range(0) / 32);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tokenize(text).tokens.size());
}

} // namespace

BENCHMARK(compileFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(tokenizeLongText)->Arg(64000)->Arg(640000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
