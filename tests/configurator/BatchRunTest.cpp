// The configurator's batch run without any window: the start-up that ends the run at
// once with its code, the port it uses, and the read that its start-up timer runs
// against devsim. The run as the designer starts it, a process with an exit code, is
// tested in program/TunexaProcessTest.cpp.

#include "DeviceFileSample.h"
#include "OperationRecorders.h"
#include "OperationsSample.h"
#include "configurator/BatchRun.h"
#include "configurator/CommandLine.h"
#include "configurator/TProcessCtrl.h"
#include "platform/Paths.h"
#include "support/ArgumentDataBaseFixture.h"
#include "support/DevsimProcess.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingProgress.h"
#include "support/WaitFor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

class BatchRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        Paths::setExecutableFolder(m_program.path());
        ASSERT_TRUE(QFile::copy(m_dataBase.path(), file("ArgDef.mdb")));
    }

    void TearDown() override { Paths::setExecutableFolder(QString()); }

    QString file(const QString &name) const { return m_program.filePath(name); }

    /// The designer's batch line for node 3 on bus 2 of controller 1.
    QStringList batchLine(const QString &mode, const QString &node, const QString &port = "/dev/null") const
    {
        return {mode, "-usereturncode", "-argsbase", file("ArgDef.mdb"), "-open", node, "-node", "3", "-bus", "2",
                "-ctrlr", "1", "-port", port, "-baudrate", "115200"};
    }

    bool start(const QStringList &arguments)
    {
        return run.Start(CommandLine::parse(
            arguments, [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); }));
    }

    QByteArray fileBytes(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    RecordingDialogs boxes;
    TProcessCtrl process;
    RecordingProgress progress;
    RecordingStages stages;
    BatchRun run{process, progress, stages};

private:
    QTemporaryDir m_program;
    ArgumentDataBaseFixture m_dataBase;
};

} // namespace

TEST_F(BatchRunTest, StartThatCannotRun_EndsAtOnceWithItsCode)
{
    // A run that cannot reach its device, or has no file to read into, starts no timer.
    struct Row
    {
        const char *name;
        bool withDataBase;
        QString file;
        QString bus;
        int code;
    };
    const Row rows[] = {
        {"no argument database", false, "node.dcf", "2", rcDatabaseError},
        {"no argument database comes before a wrong address", false, "node.dcf", "2x", rcDatabaseError},
        {"an address that is no number", true, "node.dcf", "2x", rcTransferError},
        {"a node file that is missing", true, "gone.dcf", "2", rcDataErrors},
        {"a node file that is no device file", true, "broken.dcf", "2", rcDataErrors},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeDeviceFile(file("node.dcf"));
        writeDeviceFile(file("broken.dcf"), QString(kDeviceFileSample).replace("ObjectType=0x9", "ObjectType=nine"));
        if (!row.withDataBase)
            QFile::rename(file("ArgDef.mdb"), file("ArgDef.away"));
        TProcessCtrl rowProcess;
        BatchRun batch(rowProcess, progress, stages);
        QStringList line = batchLine("-read", file(row.file));
        line[line.indexOf("-bus") + 1] = row.bus;

        EXPECT_FALSE(batch.Start(CommandLine::parse(
            line, [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); })));

        EXPECT_EQ(rowProcess.ReturnCode, row.code);
        EXPECT_FALSE(batch.tmrStartUp.isActive());
        EXPECT_TRUE(boxes->shown.empty()) << "a batch run shows no box";
        QFile::rename(file("ArgDef.away"), file("ArgDef.mdb"));
    }
}

TEST_F(BatchRunTest, Ports_UnknownPortIsKeptInBatch)
{
    // Moved from the main window's port test: the window ignores an unknown port, a
    // batch run (which has no window at all) uses it as given.
    qputenv("SERIAL_EXTRA_PORTS", "/dev/pts/93");
    writeDeviceFile(file("sample.dcf"));
    ASSERT_TRUE(start({"-read", "-open", file("sample.dcf"), "-port", "/dev/none", "-baudrate", "9600"}));
    run.tmrStartUp.stop();
    EXPECT_EQ(run.Session().Port().portName(), "/dev/none") << "a batch run never falls back to another port";
    EXPECT_EQ(run.Session().Port().baudRate(), 9600);
    qunsetenv("SERIAL_EXTRA_PORTS");
}

TEST_F(BatchRunTest, Read_RunsFromTheStartUpTimerAndSavesWhatTheDeviceHolds)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start(QString::fromUtf8(kOtherDevice))) << device.errorText().toStdString();
    writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
    const QByteArray before = fileBytes("node.dcf");
    bool finished = false;
    QObject::connect(&run, &BatchRun::finished, [&finished] { finished = true; });

    ASSERT_TRUE(start(batchLine("-read", file("node.dcf"), device.slavePath())));
    EXPECT_TRUE(run.tmrStartUp.isSingleShot());
    EXPECT_EQ(run.tmrStartUp.interval(), 30);
    EXPECT_TRUE(run.tmrStartUp.isActive());
    EXPECT_TRUE(device.receivedFrames().isEmpty()) << "nothing is sent before the event loop turns";
    EXPECT_EQ(fileBytes("node.dcf"), before);

    ASSERT_TRUE(waitFor([&finished] { return finished; }));

    EXPECT_EQ(process.ReturnCode, rcSuccess) << device.logText().toStdString();
    EXPECT_EQ(stages.calls.value(0), "operation 0") << "read all";
    EXPECT_EQ(progress.ends, 1);
    EXPECT_TRUE(boxes->shown.empty());
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2001)->ParameterValue, QStringLiteral("0x2A"));
    EXPECT_EQ(saved.FindIndex(0x2100)->ParameterValue, QStringLiteral("Дат[3,17].Пожар иск Дат[3,18].Неисправность"));
}

// An exception of no standard type passed the run by: its start-up timer never said
// it was over, the event loop went on, and the designer waited for the node for ever.
TEST_F(BatchRunTest, ExceptionOfAnyType_EndsTheRunWithTransferError)
{
    class ThrowingStages : public OperationStages
    {
    public:
        void setOperation(DeviceOperation) override { throw 42; }
        void setStage(OperationStage) override {}
    };
    for (const char *mode : {"-read", "-write"}) {
        SCOPED_TRACE(mode);
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
        ThrowingStages throwing;
        TProcessCtrl modeProcess;
        BatchRun batch(modeProcess, progress, throwing);
        bool finished = false;
        QObject::connect(&batch, &BatchRun::finished, [&finished] { finished = true; });

        ASSERT_TRUE(batch.Start(CommandLine::parse(
            batchLine(mode, file("node.dcf")),
            [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); })));
        ASSERT_TRUE(waitFor([&finished] { return finished; }));

        EXPECT_EQ(modeProcess.ReturnCode, rcTransferError);
        EXPECT_TRUE(boxes->shown.empty());
    }
}
