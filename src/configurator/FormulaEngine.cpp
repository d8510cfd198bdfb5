/*
 * Opens the argument database and wires the formula services over it. It forwards the editor's
 * Apply and the hidden compiles to the check, and restores text from tokens. The members are built
 * in declaration order, each from those before it: the database, its queries, the codec over the
 * queries, the compiler over the codec, and then the check, completion, hints and emulator over
 * these. Reordering the member declarations would hand a service one that is not yet built.
 */
#include "configurator/FormulaEngine.h"

#include "configurator/ConfiguratorRun.h"
#include "configurator/OpenArgumentDataBase.h"
#include "configurator/RunFailure.h"
#include "dictionary/TDictionary.h"

namespace {

constexpr quint8 kReadOnlyAccess = 1;
constexpr quint8 kConstAccess = 6;

} // namespace

std::unique_ptr<FormulaEngine> FormulaEngine::open(const QString &path, TDictionary &dictionary, ConfiguratorRun &run,
                                                   MessageLog &log, OperationHost &host)
{
    std::unique_ptr<TDataBase> dataBase = openArgumentDataBase(path, &run);
    if (!dataBase)
        return nullptr;
    return std::make_unique<FormulaEngine>(std::move(dataBase), dictionary, run, log, host);
}

FormulaEngine::FormulaEngine(std::unique_ptr<TDataBase> dataBase, TDictionary &dictionary, ConfiguratorRun &run,
                             MessageLog &log, OperationHost &host)
    : m_dataBase(std::move(dataBase)), m_run(run), m_queries(*m_dataBase), m_codec(m_queries),
      m_compiler(dictionary, m_codec, &run), m_check(dictionary, m_compiler, log, host),
      m_completion(m_queries, m_codec), m_hints(m_queries), m_emulator(dictionary.ArgTable, m_codec, m_compiler)
{
}

CompileResult FormulaEngine::Apply(TElement &element, const QString &text)
{
    return m_check.Compile(element, text, false);
}

bool FormulaEngine::CompileHidden(TElement &element)
{
    // Passing the stored value through editorText makes it compile as the editor would hold it, so
    // "a\r\nb" is compiled as "a\nb".
    return m_check.Compile(element, editorText(element.ParameterValue), false).ok;
}

QString FormulaEngine::editorText(const QString &text)
{
    QString held;
    held.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\r':
            // CR LF is one line break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            // A lone CR also becomes LF, so "a\rb\r\nc" is held as "a\nb\nc".
            held += u'\n';
            break;
        case 0x2028:
        case 0x2029:
        case 0xFDD0:
        case 0xFDD1:
            held += u'\n';
            break;
        case 0x00A0:
            held += u' ';
            break;
        default:
            held += QChar(c);
        }
    }
    return held;
}

std::optional<QString> FormulaEngine::Restore(TElement &element)
{
    QString text;
    if (!m_compiler.TokensToText(element.Tokens, text)) {
        showRunError(&m_run, QStringLiteral("Не возможно восстановить формулу"));
        return std::nullopt;
    }
    // The trimmed text is stored as the element's value and also returned, so the two agree.
    element.ParameterValue = text.trimmed();
    return element.ParameterValue;
}

bool FormulaEngine::IsReadOnly(const TElement &element)
{
    return element.AccessType == kReadOnlyAccess || element.AccessType == kConstAccess;
}
