/*
 * Adds reporting around FormulaCompiler::Compile: an element not marked Changed passes straight
 * through. A marked one that compiles gets the Valid state. A failure is logged, marked Invalid
 * and the message pane shown.
 */
#include "configurator/FormulaCheck.h"

#include "configurator/DictionaryTree.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"
#include "dictionary/TElement.h"

FormulaCheck::FormulaCheck(TDictionary &dictionary, FormulaCompiler &compiler, MessageLog &log, OperationHost &host)
    : m_dictionary(dictionary), m_compiler(compiler), m_log(log), m_host(host)
{
}

CompileResult FormulaCheck::Compile(TElement &element, const QString &text, bool rebuild)
{
    // Read first because a successful compile clears the mark.
    const bool marked = element.Changed;
    CompileResult result = m_compiler.Compile(element, text, rebuild);
    if (!marked)
        return result;
    if (result.ok) {
        m_host.setElementState(element, NodeState::Valid);
        return result;
    }
    m_log.addMessage(MessageKind::Error, &element, QStringLiteral("Синтаксическая ошибка в формуле"),
                     DictionaryTree::objectColumn(m_dictionary, element));
    m_host.setElementState(element, NodeState::Invalid);
    m_host.showMessages();
    return result;
}
