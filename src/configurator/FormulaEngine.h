#pragma once
// Everything the configurator does with formulas, over the argument database it keeps
// open for the whole run: compiling and checking (also for the formulas not shown),
// turning token lists back into text, the editor's lists and hint boxes, the emulator,
// and the editor's Apply and Restore. The configurator opens it at start-up, with its
// main window or without (a batch run); the formula editor frame, the checks of the
// document and the device operations all use the same one.

#include "configurator/ArgumentCodec.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaCheck.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/FormulaCompletion.h"
#include "configurator/FormulaEmulator.h"
#include "configurator/FormulaHints.h"
#include "configurator/TDataBase.h"

#include <memory>
#include <optional>

class ConfiguratorRun;
class MessageLog;
class OperationHost;
class TDictionary;
class TElement;

class FormulaEngine
{
public:
    /// Opens the database at the path, or the same name beside the program. Nothing
    /// when it is missing (no message) or cannot be connected (the box "Не удается
    /// подключиться к базе данных. Работа приложения будет завершена" unless a batch
    /// run, and the result code 6): the program then ends.
    static std::unique_ptr<FormulaEngine> open(const QString &path, TDictionary &dictionary, ConfiguratorRun &run,
                                               MessageLog &log, OperationHost &host);

    /// Apply: compiles the editor's text into the element; the result's text is what
    /// the editor shows afterwards, and on failure its words locate the failing one.
    CompileResult Apply(TElement &element, const QString &text);
    /// Compiles a formula that no editor shows (the check of every node, a write's
    /// check of an element) from its value, as the formula editor would hold that
    /// value; true when it is valid. Errors are reported as Apply reports them.
    bool CompileHidden(TElement &element);
    /// A text as the formula editor holds it: every line break ("\r\n", "\r",
    /// U+2028, U+2029, the editor's frame marks U+FDD0 and U+FDD1) becomes "\n", and a
    /// no-break space (Windows-1251 0xA0 in a device file) a blank.
    static QString editorText(const QString &text);
    /// Restore: the text of the element's compiled list, which becomes its value;
    /// nothing, after the error box "Не возможно восстановить формулу" (not in a batch
    /// run), when the list has no text.
    std::optional<QString> Restore(TElement &element);
    /// A formula of access ro or const is shown read-only.
    static bool IsReadOnly(const TElement &element);

    TDataBase &dataBase() { return *m_dataBase; }
    ArgumentCodec &codec() { return m_codec; }
    FormulaCompiler &compiler() { return m_compiler; }
    FormulaCheck &check() { return m_check; }
    FormulaCompletion &completion() { return m_completion; }
    FormulaHints &hints() { return m_hints; }
    FormulaEmulator &emulator() { return m_emulator; }

    FormulaEngine(std::unique_ptr<TDataBase> dataBase, TDictionary &dictionary, ConfiguratorRun &run, MessageLog &log,
                  OperationHost &host);

private:
    std::unique_ptr<TDataBase> m_dataBase;
    ConfiguratorRun &m_run;
    ArgumentQueries m_queries;
    ArgumentCodec m_codec;
    FormulaCompiler m_compiler;
    FormulaCheck m_check;
    FormulaCompletion m_completion;
    FormulaHints m_hints;
    FormulaEmulator m_emulator;
};
