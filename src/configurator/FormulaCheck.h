#pragma once
// Compiles a formula object the way every caller of the configurator does (the
// formula editor's Apply and Show, the main window's checks, the argument-table
// rebuild before a write) and reports the outcome: a valid formula gets the green
// mark; a syntax error is logged as "Синтаксическая ошибка в формуле" with the
// object's path, marks the node red and shows the message pane. The editor itself
// adds what only a visible editor does (selecting the word, the "Ожидается:" box).

#include "configurator/FormulaCompiler.h"

class MessageLog;
class OperationHost;
class TDictionary;
class TElement;

class FormulaCheck
{
public:
    FormulaCheck(TDictionary &dictionary, FormulaCompiler &compiler, MessageLog &log, OperationHost &host);

    /// Compiles the text into the element when its Changed mark is set; an element
    /// without the mark is valid as it stands and nothing is reported.
    CompileResult Compile(TElement &element, const QString &text, bool rebuild);

    FormulaCompiler &compiler() const { return m_compiler; }

private:
    TDictionary &m_dictionary;
    FormulaCompiler &m_compiler;
    MessageLog &m_log;
    OperationHost &m_host;
};
