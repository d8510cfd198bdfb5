#pragma once
// The configurator's main window over a throw-away program folder that holds an
// argument database as ArgDef.mdb, with boxes and file dialogs answered by a
// recording service. The sample device file and the shipped template set (unpacked
// from the built templates.zip) can be opened.

#include "configurator/CommandLine.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/windows/TfrmMain.h"
#include "support/ArgumentDataBaseFixture.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class MainWindowFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The start-up with these arguments (after the program name).
    bool start(const QStringList &arguments);
    /// Writes the sample device file into the program folder and starts with it.
    void startWithSample(const QStringList &extraArguments = {});
    /// Unpacks the built template set into the program folder; returns its folder.
    QString unpackTemplates();

    QString programFile(const QString &name) const;
    QModelIndex nodeOf(quint16 index) const;
    QModelIndex subNodeOf(quint16 index, int position) const;
    /// Focuses a node as a click in the tree does.
    void focus(const QModelIndex &node);
    QStringList messageTexts() const;

    tunexa::TProcessCtrl process;
    std::unique_ptr<tunexa::TfrmMain> window;
    RecordingDialogs dialogs;

private:
    QTemporaryDir m_program;
    ArgumentDataBaseFixture m_dataBase;
};
