// Tunexa run as the designer runs it: a separate process with a command line and
// an exit code, in a program folder of its own, without any display.

#include "configurator/DeviceFileSample.h"
#include "configurator/OperationsSample.h"

#include "support/ArgumentDataBaseFixture.h"
#include "support/BriefAnswerTime.h"
#include "support/DevsimProcess.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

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
        // The default argument database beside the program.
        ASSERT_TRUE(QFile::copy(m_dataBase.path(), file("ArgDef.mdb")));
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

    void writeNodeFileWithoutFormulas(const QString &name) { writeDeviceFile(file(name), sampleWithoutFormulas()); }

    QByteArray fileBytes(const QString &name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static void expectNoBox(const ProcessRun &run)
    {
        for (const char *box : {"message:", "error:", "dialog"})
            EXPECT_FALSE(run.errors.contains(QLatin1String(box))) << run.errors.toStdString();
    }

private:
    QTemporaryDir m_folder;
    ArgumentDataBaseFixture m_dataBase;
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

// "-node 259" wrote to node 3 (259 modulo 256), another device on the same bus.
TEST_F(TunexaProcess, BatchWriteToAnAddressOutsideTheByte_EndsWithTransferErrorAndSendsNothing)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start("unknown zeros\n")) << device.errorText().toStdString();
    writeNodeFileWithoutFormulas("node.dcf");
    QStringList line = batchLine("-write", "node.dcf", device.slavePath());
    line[line.indexOf("-node") + 1] = "259";

    const ProcessRun result = run(line);

    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 4) << result.errors.toStdString();
    expectNoBox(result);
    EXPECT_TRUE(device.receivedFrames().isEmpty()) << device.logText().toStdString();
}

// A node file that lists an object without its section opens, the object with its
// defaults; a read asked that object for nothing and a write sent it a zero-byte value.
TEST_F(TunexaProcess, BatchRunOfAFileListingAnObjectWithoutItsSection_EndsWithDataErrorsAndSendsNothing)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start("unknown zeros\n")) << device.errorText().toStdString();
    writeDeviceFile(file("node.dcf"), withObjectListedWithoutSection(sampleWithoutFormulas()));
    const QByteArray before = fileBytes("node.dcf");

    for (const char *mode : {"-read", "-write"}) {
        SCOPED_TRACE(mode);
        const ProcessRun result = run(batchLine(mode, "node.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 2) << result.errors.toStdString();
        expectNoBox(result);
        EXPECT_EQ(fileBytes("node.dcf"), before);
    }
    EXPECT_TRUE(device.receivedFrames().isEmpty()) << device.logText().toStdString();

    // The same file without that entry reads.
    writeDeviceFile(file("node.dcf"), sampleWithoutFormulas());
    EXPECT_EQ(run(batchLine("-read", "node.dcf", device.slavePath())).exitCode, 0);
    EXPECT_FALSE(device.receivedFrames().isEmpty());
}

// A formula object without HighLimit has no sub-index to read: "Tunexa -read" asked
// nothing of it, ended with 0 and saved the file's own formula as the device's. A
// variable without a data type was read as 00 bytes and written as none.
TEST_F(TunexaProcess, BatchRunOfAnObjectTheFileDescribesTooLittle_EndsWithDataErrorsAndSendsNothing)
{
    const QString node = QString::fromUtf8(kNodeFile);
    const QString formula2 = QStringLiteral("ParameterName=Формула 2\nObjectType=0x7\nDataType=0x00F0\nAccessType=rw\n"
                                            "HighLimit=32\n");
    const auto formula2Limit = [&](const QString &line) {
        return QString(node).replace(formula2, QString(formula2).replace(QStringLiteral("HighLimit=32\n"), line));
    };
    // 0x1001 lies below the objects a device run takes, 0x6000 above them.
    QString outsideTheTree = QString(node)
                                 .replace(QStringLiteral("SupportedObjects=11\n"), QStringLiteral("SupportedObjects=13\n"))
                                 .replace(QStringLiteral("11=0x3000\n"), QStringLiteral("11=0x3000\n12=0x1001\n13=0x6000\n"));
    outsideTheTree += QStringLiteral("[1001]\nParameterName=Резерв\nObjectType=0x7\nDefaultValue=1\n"
                                     "[6000]\nParameterName=Формула профиля\nObjectType=0x7\nDataType=0x00F0\n");
    const struct
    {
        const char *name;
        QString file;
        int code; ///< of the read and of the write
    } cases[] = {
        {"a formula without HighLimit", formula2Limit({}), 2},
        {"a formula whose HighLimit is no number", formula2Limit(QStringLiteral("HighLimit=много\n")), 2},
        {"a variable without a data type",
         QString(node).replace(QStringLiteral("ParameterName=Задержка\nObjectType=0x7\nDataType=0x0005\n"),
                               QStringLiteral("ParameterName=Задержка\nObjectType=0x7\n")),
         2},
        // the neighbours that are exchanged as before
        {"a formula of 30 bytes", formula2Limit(QStringLiteral("HighLimit=30\n")), 0},
        {"both faults outside the objects a device run takes", outsideTheTree, 0},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.file, node) << c.name;
        for (const char *mode : {"-read", "-write"}) {
            SCOPED_TRACE(std::string(c.name) + " " + mode);
            DevsimProcess device;
            ASSERT_TRUE(device.start(QString::fromUtf8(kOtherDevice))) << device.errorText().toStdString();
            writeDeviceFile(file("node.dcf"), c.file);
            const QByteArray before = fileBytes("node.dcf");

            const ProcessRun result = run(batchLine(mode, "node.dcf", device.slavePath()));

            EXPECT_FALSE(result.crashed);
            EXPECT_EQ(result.exitCode, c.code) << result.errors.toStdString() << device.logText().toStdString();
            expectNoBox(result);
            if (c.code == 0) {
                EXPECT_FALSE(device.receivedFrames().isEmpty());
                continue;
            }
            EXPECT_TRUE(device.receivedFrames().isEmpty()) << device.logText().toStdString();
            EXPECT_EQ(fileBytes("node.dcf"), before);
        }
    }
}

TEST_F(TunexaProcess, MissingArgumentDatabase_EndsWithDatabaseErrorAndWritesNothing)
{
    writeDeviceFile(file("node.dcf"));
    QFile::remove(file("ArgDef.mdb"));
    const QDateTime before = QFileInfo(file("node.dcf")).lastModified();
    QStringList line = batchLine("-read", "node.dcf");
    line[line.indexOf("-argsbase") + 1] = "tmpprjct/Templates/gone.mdb";
    const ProcessRun result = run(line);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 6);
    expectNoBox(result);
    EXPECT_EQ(QFileInfo(file("node.dcf")).lastModified(), before);
}

TEST_F(TunexaProcess, MissingNamedDatabase_FallsBackToArgDefBesideTheProgram)
{
    writeNodeFileWithoutFormulas("node.dcf");
    QStringList line = batchLine("-write", "node.dcf", "/dev/nonexistent-port");
    line[line.indexOf("-argsbase") + 1] = "gone.mdb";
    const ProcessRun result = run(line);
    EXPECT_EQ(result.exitCode, 4) << "the database opened; the port did not";
}

TEST_F(TunexaProcess, UnknownPort_IsUsedAsGivenAndEndsWithTransferError)
{
    // Never another port: a write that cannot reach the named one fails.
    writeNodeFileWithoutFormulas("node.dcf");
    for (const char *mode : {"-read", "-write"}) {
        SCOPED_TRACE(mode);
        const ProcessRun result = run(batchLine(mode, "node.dcf", "/dev/nonexistent-port"));
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 4);
        expectNoBox(result);
    }
}

TEST_F(TunexaProcess, BatchRead_WritesWhatTheDeviceHoldsBackIntoTheFileAndEndsWithSuccess)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start("unknown zeros\n"
                             "object 01.02.03 2000.00 2A\n"
                             "object 01.02.03 2003.00 4F4B\n"
                             "object 01.02.03 2006.00 FFFB\n"))
        << device.errorText().toStdString();
    writeNodeFileWithoutFormulas("node.dcf");

    const ProcessRun result = run(batchLine("-read", "node.dcf", device.slavePath()));

    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString() << device.logText().toStdString();
    expectNoBox(result);
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2000)->FormatValue(saved.FindIndex(0x2000)->ParameterValue), "42");
    EXPECT_EQ(saved.FindIndex(0x2003)->ParameterValue, "OK");
    EXPECT_EQ(saved.FindIndex(0x2006)->FormatValue(saved.FindIndex(0x2006)->ParameterValue), "-5");
}

TEST_F(TunexaProcess, BatchWrite_SendsTheFileToTheAddressGivenAndEndsWithSuccess)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start("unknown zeros\n")) << device.errorText().toStdString();
    writeNodeFileWithoutFormulas("node.dcf");

    const ProcessRun result = run(batchLine("-write", "node.dcf", device.slavePath()));

    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QList<DevsimFrame> frames = device.receivedFrames();
    ASSERT_FALSE(frames.isEmpty());
    for (const DevsimFrame &frame : frames)
        EXPECT_TRUE(frame.text.startsWith("02010203")) << "write to controller 1, bus 2, node 3: "
                                                      << frame.text.toStdString();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                            [](const DevsimFrame &frame) { return frame.text.startsWith("0201020320000001" "0A"); }))
        << "the delay 10 is written";
}

TEST_F(TunexaProcess, BatchReadOfANodeWithFormulas_SavesTheDevicesFormulasAndKeepsTheDesignersSubIndices)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start(QString::fromUtf8(kOtherDevice))) << device.errorText().toStdString();
    writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));

    const ProcessRun result = run(batchLine("-read", "node.dcf", device.slavePath()));

    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString() << device.logText().toStdString();
    expectNoBox(result);
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2001)->ParameterValue, QStringLiteral("0x2A"));
    EXPECT_EQ(saved.FindIndex(0x2100)->ParameterValue, QStringLiteral("Дат[3,17].Пожар иск Дат[3,18].Неисправность"));
    EXPECT_EQ(saved.FindIndex(0x2101)->ParameterValue, QStringLiteral("Дат[3,17].Запыленность < 7 и Пульт.ДЫМ"));
    // The configurator loads the node object only up to sub-index 5; the designer's
    // sub-indices 6 to A stay in the file as they were.
    const QString text = Cp1251Codec::decode(fileBytes("node.dcf"));
    for (const char *section : {"[3000sub6]", "[3000sub7]", "[3000sub8]", "[3000sub9]", "[3000subA]"})
        EXPECT_TRUE(text.contains(QLatin1String(section))) << section;
    EXPECT_TRUE(text.contains(QStringLiteral("[3000sub8]\r\nParameterName=Vivor\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
                                             "AccessType=rw\r\nParameterValue=17")))
        << text.toStdString();
}

TEST_F(TunexaProcess, BatchReadThatFails_EndsWithItsCodeAndLeavesTheFile)
{
    struct Case
    {
        const char *name;
        QString scenario;
        int code;
        bool quiet;
    };
    // Formula 1's token 0x41 is no operand or operation a formula text can say. The
    // UNSIGNED8 0x2001 answered with 255 bytes was saved as 510 digits with code 0.
    // Their neighbours that read: BatchReadOfRepliesThatCarryTheValueOtherwise_*.
    const QString device = QString::fromUtf8(kOtherDevice);
    const std::vector<Case> cases = {
        {"a reply that cannot be decoded", QString(device).replace("2100 2 0100 0101 005E FFFF", "2100 2 0100 0041 FFFF"),
         5, false},
        {"an UNSIGNED8 answered with 255 bytes of AB",
         QString(device).replace("2001.00 2A", QStringLiteral("2001.00 ") + QStringLiteral("AB").repeated(255)), 5,
         false},
        {"a reply with fewer data digits than its length counts",
         device + QStringLiteral("fault 0101020320010001 * unsolicited 01010203200100022A\n"), 5, false},
        {"a silent device", QStringLiteral("answer-time 0\nfault * * silent\n"), 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<BriefAnswerTime> briefWait;
        if (c.quiet)
            briefWait.emplace();
        DevsimProcess device;
        ASSERT_TRUE(device.start(c.scenario)) << device.errorText().toStdString();
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
        const QByteArray before = fileBytes("node.dcf");

        const ProcessRun result = run(batchLine("-read", "node.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, c.code) << result.errors.toStdString();
        expectNoBox(result);
        EXPECT_EQ(fileBytes("node.dcf"), before);
    }
}

TEST_F(TunexaProcess, BatchReadOfRepliesThatCarryTheValueOtherwise_ReadsItAndWritesItBackInItsSize)
{
    // A device that pads its UNSIGNED8 to two bytes, or sends digits after the data
    // its length counts, was refused with 5 and the node never read.
    const QString device = QString::fromUtf8(kOtherDevice);
    const std::pair<const char *, QString> cases[] = {
        {"an UNSIGNED8 padded to two bytes", QString(device).replace("2001.00 2A", "2001.00 002A")},
        {"digits after the data its length counts",
         device + QStringLiteral("fault 0101020320010001 * unsolicited 01010203200100012A30\n")},
    };
    for (const auto &[name, scenario] : cases) {
        SCOPED_TRACE(name);
        DevsimProcess device;
        ASSERT_TRUE(device.start(scenario)) << device.errorText().toStdString();
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));

        const ProcessRun read = run(batchLine("-read", "node.dcf", device.slavePath()));

        EXPECT_FALSE(read.crashed);
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString() << device.logText().toStdString();
        expectNoBox(read);
        TDictionary saved;
        ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
        const TIndex *delay = saved.FindIndex(0x2001);
        EXPECT_EQ(delay->ParameterValue, QStringLiteral("0x2A"));
        EXPECT_EQ(delay->FormatValue(delay->ParameterValue), QStringLiteral("42"));

        const ProcessRun write = run(batchLine("-write", "node.dcf", device.slavePath()));

        EXPECT_EQ(write.exitCode, 0) << write.errors.toStdString() << device.logText().toStdString();
        const QStringList sent = device.requestTexts();
        EXPECT_TRUE(sent.contains(QStringLiteral("02010203200100012A"))) << sent.join(u'\n').toStdString();
    }
}

// The link does not check a reply's checksum: a length field hit on the line shows only
// as a count below what was asked with digits after it. The UNSIGNED16 0x2003 answered
// 01 and 1111 was saved as 0x11 with code 0; formula 1 (не A) whose first sub-index
// answered 02 and 0100 007E lost its "не" and was saved as A.
TEST_F(TunexaProcess, BatchReadOfAReplyCountingLessThanAskedWithDigitsAfter_EndsWith5AndLeavesTheFile)
{
    const struct
    {
        const char *name;
        const char *request; ///< the read of 0x2003 (2 bytes) or of formula 1's sub-index 1
        const char *reply;   ///< the device's answer to it
        int code;
        QString version; ///< 0x2003 as saved; none: the file stays as it was
    } cases[] = {
        {"counts what was asked, digits after", "0101020320030002", "0101020320030002" "0011" "11", 0,
         QStringLiteral("17")},
        {"counts less, nothing after: the device sent one byte", "0101020320030002", "0101020320030001" "11", 0,
         QStringLiteral("17")},
        {"counts less, digits after", "0101020320030002", "0101020320030001" "11" "11", 5, {}},
        {"a formula sub-index counting one token, the other after it", "0101020321000104",
         "0101020321000102" "0100" "007E", 5, {}},
    };
    const QString formula1 = QStringLiteral("2100 2 0100 007E FFFF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DevsimProcess device;
        const QString fault =
            QStringLiteral("fault %1 * unsolicited %2\n").arg(QLatin1String(c.request), QLatin1String(c.reply));
        ASSERT_TRUE(device.start(QString::fromUtf8(kOtherDevice).replace("2100 2 0100 0101 005E FFFF", formula1) + fault))
            << device.errorText().toStdString();
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
        const QByteArray before = fileBytes("node.dcf");

        const ProcessRun result = run(batchLine("-read", "node.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, c.code) << result.errors.toStdString() << device.logText().toStdString();
        expectNoBox(result);
        if (c.version.isEmpty()) {
            EXPECT_EQ(fileBytes("node.dcf"), before);
            continue;
        }
        TDictionary saved;
        ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
        const TIndex *version = saved.FindIndex(0x2003);
        EXPECT_EQ(version->FormatValue(version->ParameterValue), c.version);
    }
}

TEST_F(TunexaProcess, BatchWriteOfANodeWithFormulas_SendsTheTableAndTheFormulas)
{
    DevsimProcess device;
    ASSERT_TRUE(device.start(QString::fromUtf8(kBlankDevice))) << device.errorText().toStdString();
    writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));

    const ProcessRun result = run(batchLine("-write", "node.dcf", device.slavePath()));

    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString() << device.logText().toStdString();
    const QStringList sent = device.requestTexts();
    EXPECT_TRUE(sent.contains(QStringLiteral("020102032200010403113001"))) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("02010203210002040026FFFF"))) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("020102032001000105"))) << "the delay 5";
}

TEST_F(TunexaProcess, BatchWriteWithStateIdsNoCodeCarries_EndsWithDataErrorsAndSendsNothing)
{
    // The ID went raw into the argument table's write request: the device met letters,
    // blanks or Cyrillic where hex digits belong, and 0x05 ended the frame early; every
    // retry failed and the write ended with 4 after 15 s.
    // SQL expressions of the ID that formula 1's Дат[3,17].Пожар gets; the last is the
    // bytes 05 01 and a digit.
    const QString ids[] = {QStringLiteral("'ZZZ'"), QStringLiteral("'0 1'"), QStringLiteral("'яяя'"),
                           QStringLiteral("char(5, 1) || '1'")};
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(
            file("ArgDef.mdb"), QStringLiteral("UPDATE StatesDet SET ID = %1 WHERE Denotation = 'Пожар';").arg(id)));
        DevsimProcess device;
        ASSERT_TRUE(device.start(QString::fromUtf8(kBlankDevice))) << device.errorText().toStdString();
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
        const QByteArray before = fileBytes("node.dcf");

        const ProcessRun result = run(batchLine("-write", "node.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 2) << result.errors.toStdString();
        expectNoBox(result);
        EXPECT_TRUE(device.receivedFrames().isEmpty()) << device.logText().toStdString();
        EXPECT_EQ(fileBytes("node.dcf"), before);
    }
}

TEST_F(TunexaProcess, FormulaWithALowerCaseStateId_IsWrittenInUpperCaseAndReadsBackAsItsText)
{
    // The database's queries find IDs without case, and a database with the ID "00a"
    // was refused with 2 for want of an upper-case one. Its neighbours that stay
    // refused: BatchWriteWithStateIdsNoCodeCarries_*.
    ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(
        file("ArgDef.mdb"), QStringLiteral("UPDATE StatesDet SET ID = '00a' WHERE Denotation = 'Пожар';")));
    DevsimProcess device;
    ASSERT_TRUE(device.start(QString::fromUtf8(kBlankDevice))) << device.errorText().toStdString();
    writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));

    const ProcessRun write = run(batchLine("-write", "node.dcf", device.slavePath()));

    EXPECT_EQ(write.exitCode, 0) << write.errors.toStdString() << device.logText().toStdString();
    const QStringList sent = device.requestTexts();
    EXPECT_TRUE(sent.contains(QStringLiteral("0201020322000104" "0311300A"))) << sent.join(u'\n').toStdString();

    const ProcessRun read = run(batchLine("-read", "node.dcf", device.slavePath()));

    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString() << device.logText().toStdString();
    expectNoBox(read);
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(file("node.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2100)->ParameterValue, kFormula1);
    EXPECT_EQ(saved.FindIndex(0x2101)->ParameterValue, kFormula2);
}

TEST_F(TunexaProcess, ArgumentDatabaseWithAnEndlessView_EndsWithDatabaseErrorAndLeavesTheDevice)
{
    // A view over an endless recursive query kept "Tunexa -read" at 100 % CPU for
    // ever, and the designer waiting for it on every node.
    ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(
        file("ArgDef.mdb"), "ALTER TABLE Root RENAME TO RootOld; CREATE VIEW Root AS WITH RECURSIVE c(x) AS "
                            "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT r.* FROM c, RootOld r;"));
    for (const char *mode : {"-read", "-write"}) {
        SCOPED_TRACE(mode);
        DevsimProcess device;
        ASSERT_TRUE(device.start(QString::fromUtf8(kOtherDevice))) << device.errorText().toStdString();
        writeDeviceFile(file("node.dcf"), QString::fromUtf8(kNodeFile));
        const QByteArray before = fileBytes("node.dcf");

        const ProcessRun result = run(batchLine(mode, "node.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 6) << result.errors.toStdString();
        expectNoBox(result);
        EXPECT_EQ(fileBytes("node.dcf"), before);
        EXPECT_TRUE(device.receivedFrames().isEmpty()) << "no request goes out over a failed database";
    }
}

TEST_F(TunexaProcess, FileThatIsNoDeviceFile_EndsWithDataErrorsAndStaysAsItWas)
{
    // Random bytes read as an empty device: the read ended with success and replaced
    // them with empty sections, and the write ended with success too.
    QByteArray noise(65536, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + (i >> 3) * 104729) & 0xFF);
    for (const char *mode : {"-read", "-write"}) {
        SCOPED_TRACE(mode);
        DevsimProcess device;
        ASSERT_TRUE(device.start("unknown zeros\n")) << device.errorText().toStdString();
        QFile out(file("bin.dcf"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(noise);
        out.close();

        const ProcessRun result = run(batchLine(mode, "bin.dcf", device.slavePath()));

        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 2) << result.errors.toStdString();
        expectNoBox(result);
        EXPECT_TRUE(fileBytes("bin.dcf") == noise) << "never written";
        EXPECT_TRUE(device.receivedFrames().isEmpty());
    }
}
