// The formula editor's Apply and Restore and the opening of the argument database, as
// the frame runs them, and the compile of a formula that no editor shows.

#include "OperationsFixture.h"

#include "configurator/FormulaEngine.h"
#include "configurator/FormulaWords.h"

namespace {

const char kNodeFile[] = R"([ManufacturerObjects]
SupportedObjects=2
1=0x2100
2=0x2200
[2100]
ParameterName=Формула 1
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=64
ParameterValue=Дат[3,17].Пожар или Пульт.ДЫМ
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
)";

class FormulaEngineTest : public OperationsFixture
{
protected:
    void SetUp() override
    {
        load(kNodeFile);
        engine = FormulaEngine::open(argumentDataBase.path(), dictionary, run, log, host);
        ASSERT_NE(engine, nullptr);
    }

    std::unique_ptr<FormulaEngine> engine;
};

} // namespace

TEST_F(FormulaEngineTest, Apply_SyntaxError_LocatesTheWordAndKeepsTheList)
{
    TIndex &formula = object(0x2100);
    const QList<quint16> before = formula.Tokens;
    formula.Changed = true;

    const CompileResult result = engine->Apply(formula, QStringLiteral("Дат [3, 17]. Пожар  и и Пульт.ДЫМ"));

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, QStringLiteral("Дат[3,17].Пожар и и Пульт.ДЫМ")) << "the editor shows the normal form";
    const auto span = FormulaWords::wordSpan(result.text, result.errorIndex);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(span->start, 18);
    EXPECT_EQ(FormulaHints::ExpectedLine(result.expected),
              QStringLiteral("Ожидается: Логический аргумент; Числовой аргумент; Операция отрицания; Открывающая скобка;"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("2 Синтаксическая ошибка в формуле | Формула 1:")});
    EXPECT_EQ(host.states[&formula], NodeState::Invalid);
    EXPECT_EQ(formula.Tokens, before);
    EXPECT_TRUE(formula.Changed);

    // Restore gives back the text of the list that is still compiled.
    const std::optional<QString> restored = engine->Restore(formula);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(*restored, QStringLiteral("Дат[3,17].Пожар или Пульт.ДЫМ"));
    EXPECT_EQ(formula.ParameterValue, *restored);

    const CompileResult applied = engine->Apply(formula, QStringLiteral("не ( дат[3,17].пожар или пульт.дым )"));
    EXPECT_TRUE(applied.ok);
    EXPECT_EQ(applied.text, QStringLiteral("не ( Дат[3,17].Пожар или Пульт.ДЫМ )"));
    EXPECT_EQ(host.states[&formula], NodeState::Valid);
    EXPECT_FALSE(formula.Changed);
}

TEST_F(FormulaEngineTest, Restore_ListWithoutText_ShowsItsBoxUnlessBatch)
{
    TIndex &formula = object(0x2100);
    formula.Tokens = {0x41, 0xFFFF};
    const QString text = formula.ParameterValue;

    EXPECT_FALSE(engine->Restore(formula).has_value());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Не возможно восстановить формулу")});
    EXPECT_EQ(formula.ParameterValue, text);

    run.quiet = true;
    EXPECT_FALSE(engine->Restore(formula).has_value());
    EXPECT_EQ(boxTexts().size(), 1);
}

TEST_F(FormulaEngineTest, CompileHidden_TakesTheValueAsTheFormulaEditorHoldsIt)
{
    // A hidden formula's value went through an editor, which turns a no-break space
    // (Windows-1251 0xA0) into a blank and a paragraph mark into a line break; the
    // compile reads the first line. Taken as it stands, either text fails.
    struct Row
    {
        const char *name;
        QString value;
    };
    const Row rows[] = {
        {"no-break space after the dot", QStringLiteral("Пульт.\u00A0ДЫМ")},
        {"paragraph mark before a second line", QStringLiteral("Пульт.ДЫМ\u2029или")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TIndex &formula = object(0x2100);
        formula.ParameterValue = row.value;
        formula.Changed = true;

        EXPECT_TRUE(engine->CompileHidden(formula));
        EXPECT_EQ(formula.ParameterValue, QStringLiteral("Пульт.ДЫМ"));
    }
}

TEST_F(FormulaEngineTest, Open_MissingDatabase_GivesNothingAndSaysSo)
{
    EXPECT_EQ(FormulaEngine::open(QStringLiteral("/no/such/ArgDef.mdb"), dictionary, run, log, host), nullptr);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Не удается подключиться к базе данных. Работа приложения будет завершена"));
}
