#pragma once
// The configurator's device operations without a window: a dictionary loaded from a
// node file and checked the way the main window does after loading, the formula
// machinery over the small argument database, and the window's parts recorded: the
// message log, the progress window and the main window's checks. The device is devsim
// on a pseudo-terminal at controller 1, bus 2, node 3.

#include "OperationRecorders.h"
#include "configurator/ArgumentCodec.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/DeviceOperations.h"
#include "configurator/DictionaryTree.h"
#include "configurator/FormulaCheck.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"
#include "configurator/OperationStages.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"
#include "platform/Cp1251Codec.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "support/ArgumentDataBaseFixture.h"
#include "support/DevsimProcess.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingProgress.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

class OperationsFixture : public ::testing::Test
{
protected:
    OperationsFixture()
        : m_dataBase(argumentDataBase.connect(&run)), m_queries(*m_dataBase), codec(m_queries),
          compiler(dictionary, codec, &run), check(dictionary, compiler, log, host), capture(&port),
          transfer(&capture, &dictionary, &run),
          operations({dictionary, transfer, check, log, host, progress, stages, run})
    {
        host.formulas = &check;
        host.dictionary = &dictionary;
        transfer.Controller = 1;
        transfer.Bus = 2;
        transfer.Node = 3;
        transfer.Connection->Timeout = 1000;
        transfer.Connection->Attempts = 2;
        transfer.Connection->Terminal = nullptr;
        operations.setTerminal([this](const QString &line) { terminal << line; });
    }

    /// Loads a node file (UTF-8 here, Windows-1251 with CR LF on disk) and compiles its
    /// formulas, as the main window's check after loading does.
    void load(const char *nodeFile)
    {
        fileName = m_folder.filePath(QStringLiteral("node.ini"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp1251Codec::encode(QString::fromUtf8(nodeFile).replace(u'\n', QStringLiteral("\r\n"))));
        file.close();
        const Result<void> loaded = dictionary.LoadFromFile(fileName);
        ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
        for (TIndex *object : DictionaryTree::shownObjects(dictionary))
            if (object->DataType == 0xF0) {
                object->Changed = true;
                ASSERT_TRUE(check.Compile(*object, object->ParameterValue, false).ok)
                    << object->ParameterValue.toStdString();
            }
        log.messages.clear();
        host.states.clear();
    }

    /// Starts devsim with the scenario and points the port at it.
    void startDevice(const char *scenario)
    {
        ASSERT_TRUE(devsim.start(QString::fromUtf8(scenario))) << devsim.errorText().toStdString();
        port.setPortName(devsim.slavePath());
    }

    /// The request texts devsim received, without their checksums.
    QStringList requestsSent() const
    {
        QStringList texts;
        for (const DevsimFrame &frame : devsim.receivedFrames())
            texts << frame.text.chopped(2);
        return texts;
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto &box : dialogs->shown)
            texts << box.text;
        return texts;
    }

    TIndex &object(quint16 index) { return *dictionary.FindIndex(index); }
    TSub &sub(quint16 index, quint8 subIndex)
    {
        for (const auto &item : object(index).Subs)
            if (item->SubIndex == subIndex)
                return *item;
        throw std::out_of_range("no such sub-index");
    }

    RecordingDialogs dialogs;
    RecordingConfiguratorRun run;
    ArgumentDataBaseFixture argumentDataBase;

private:
    std::unique_ptr<TDataBase> m_dataBase;
    ArgumentQueries m_queries;
    QTemporaryDir m_folder;

protected:
    ArgumentCodec codec;
    TDictionary dictionary;
    FormulaCompiler compiler;
    RecordingLog log;
    RecordingHost host;
    FormulaCheck check;
    RecordingProgress progress;
    RecordingStages stages;
    QStringList terminal;
    QString fileName;
    DevsimProcess devsim;
    SystemSerialPort port;
    SerialCapture capture;
    tunexa::TDataTransfer transfer;
    tunexa::DeviceOperations operations;
};
