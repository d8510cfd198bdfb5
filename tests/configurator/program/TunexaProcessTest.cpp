// Tunexa run as the designer runs it: a separate process with a command line and
// an exit code, in a program folder of its own, without any display.

#include "../DeviceFileSample.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProcessRun
{
    int exitCode = -1;
    bool crashed = false;
    QString errors;
};

class TunexaProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNEXA_PATH), program())) << TUNEXA_PATH;
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
        QDir().mkpath(file("runtime"));
        QFile::setPermissions(file("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString program() const { return m_folder.filePath("Tunexa"); }
    QString file(const QString &name) const { return m_folder.filePath(name); }

    /// Runs Tunexa in its folder as the designer does, with no display at all.
    ProcessRun run(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert("XDG_RUNTIME_DIR", file("runtime"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.path());
        process.start(program(), arguments);
        ProcessRun result;
        // Generous: a box waiting for an answer would never end at all.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "Tunexa did not end";
            return result;
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    /// The batch read line of the designer for node 3 on bus 2 of controller 1.
    static QStringList batchLine(const QString &mode, const QString &node, const QString &port = "/dev/null")
    {
        return {mode, "-usereturncode", "-argsbase", "ArgDef.mdb", "-open", node, "-node", "3", "-bus", "2",
                "-ctrlr", "1", "-port", port, "-baudrate", "115200"};
    }

    static void expectNoBox(const ProcessRun &run)
    {
        for (const char *box : {"message:", "error:", "dialog"})
            EXPECT_FALSE(run.errors.contains(QLatin1String(box))) << run.errors.toStdString();
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(TunexaProcess, BatchReadOfAMissingFile_EndsWithDataErrorsAndNoDialog)
{
    const ProcessRun result = run(batchLine("-read", "tmpprjct/System_1/gone.dcf"));
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 2);
    expectNoBox(result);
}

TEST_F(TunexaProcess, BatchWriteOfAMalformedFile_EndsWithDataErrorsAndLeavesTheFile)
{
    writeDeviceFile(file("node.dcf"), QString(kDeviceFileSample).replace("ObjectType=0x9", "ObjectType=nine"));
    QFile before(file("node.dcf"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();

    const ProcessRun result = run(batchLine("-write", "node.dcf"));
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 2);
    expectNoBox(result);
    QFile after(file("node.dcf"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
}

TEST_F(TunexaProcess, WithoutUseReturnCode_ExitCodeIsZero)
{
    QStringList line = batchLine("-write", "gone.dcf");
    line.removeAll("-usereturncode");
    const ProcessRun result = run(line);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(TunexaProcess, BatchWithAnAddressThatIsNoNumber_EndsWithTransferError)
{
    writeDeviceFile(file("node.dcf"));
    QStringList line = batchLine("-write", "node.dcf");
    line[line.indexOf("-bus") + 1] = "2x";
    const ProcessRun result = run(line);
    EXPECT_EQ(result.exitCode, 4);
    expectNoBox(result);
}
