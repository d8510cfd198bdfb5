// The system and formula reports of a small project, compared byte for byte with
// golden pages, and opened in headless Chromium where it is installed.

#include "StructureWindowFixture.h"

#include "designer/SystemReport.h"
#include "model/FileHelpers.h"
#include "platform/Cp1251Codec.h"
#include "platform/DocumentOpener.h"
#include "platform/IniDocument.h"
#include "support/StoredAddressCases.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using C = StructureCommand;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SystemReportTest : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        // Node files get the same time-stamp names in every run.
        m_now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
        StructureWindowTest::SetUp();
        controller = addController(1);
        // Names and values that need escaping on a page.
        controller->SetName(QStringLiteral("Зал \"А\" <1> & 2"));
        bus = addBusUnit(controller, 2);
        detector = addDetector(bus, 5);
        ioUnit = type(3, QStringLiteral("БВВ"))->CreateNode(200, bus, {}, bus->Children());
        bus->Children()->Add(ioUnit);
        addBusUnit(controller, 3);
        window = openWindow();
        m_main->setDocumentOpener(&opener);
    }

    void TearDown() override
    {
        StructureWindowTest::TearDown();
        resetTimeStampClock();
    }

    QString target() const { return programFolder() + QStringLiteral("report.html"); }

    /// The golden page with the node files of this run in place of NODE1 ... NODE5.
    QByteArray golden(const char *name) const
    {
        QByteArray page = readAll(QStringLiteral(TEST_DATA_DIR "/designer/") + QLatin1String(name));
        const TAddrNode *nodes[] = {controller, bus, detector, ioUnit, controller->Children()->Items(1)};
        for (int i = 4; i >= 0; --i)
            page.replace("NODE" + QByteArray::number(i + 1), QFileInfo(nodes[i]->FileName()).fileName().toLatin1());
        return page;
    }

    QDateTime m_now;
    RecordingDocumentOpener opener;
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus = nullptr;
    TAddrNode *detector = nullptr;
    TAddrNode *ioUnit = nullptr;
    TfrmStructure *window = nullptr;
};

TEST_F(SystemReportTest, SystemAndFormulaReports_MatchTheirGoldenPagesAndAreOpened)
{
    focus(window, controller->Children());
    struct Row
    {
        const char *name;
        C command;
        const char *golden;
    };
    for (const Row &row : {Row{"system", C::Report, "report_system.html"},
                           Row{"formulas: devices above 128 only", C::FormulaReport, "report_formula.html"}}) {
        SCOPED_TRACE(row.name);
        dialogs().saveFiles.push_back(target());
        window->action(row.command)->trigger();
        const QByteArray page = readAll(target());
        EXPECT_EQ(page, golden(row.golden));
        EXPECT_EQ(opener.opened.back(), target());
        if (qEnvironmentVariableIsSet("REPORT_GOLDEN_OUT")) {
            QFile out(qEnvironmentVariable("REPORT_GOLDEN_OUT") + QLatin1String(row.golden));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(page);
        }
    }
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(dialogs().fileRequests.back().caption, QStringLiteral("Сохранить отчет как..."));
}

TEST_F(SystemReportTest, Failures_WriteNothingAndSaySo)
{
    focus(window, &network());
    window->CreateReport(target(), SystemReport::SystemMode);
    EXPECT_EQ(shownTexts(), QStringList{"Устройство не выбрано"});
    EXPECT_FALSE(QFileInfo::exists(target()));

    // Without its head the new report cannot be made: the report the user chose to
    // overwrite was deleted all the same.
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the report of last week");
    old.close();
    select(window, {controller});
    ASSERT_TRUE(QFile::remove(SystemReport::headPath()));
    window->CreateReport(target(), SystemReport::SystemMode);
    EXPECT_EQ(shownTexts().back(), QStringLiteral("Не удается создать файл отчета"));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(readAll(target()), "the report of last week");
}

// A node file that lists an object without its section made the report fail for the
// whole controller. The object shows as the file gives it, with its defaults.
TEST_F(SystemReportTest, NodeFileListingAnObjectWithoutItsSection_IsReportedWithTheRest)
{
    const Result<IniDocument> read = IniDocument::fromFile(detector->FileName());
    ASSERT_TRUE(read);
    IniDocument nodeFile = *read;
    const QString list = QStringLiteral("ManufacturerObjects");
    const int count = nodeFile.readInteger(list, QStringLiteral("SupportedObjects"), 0);
    nodeFile.writeInteger(list, QStringLiteral("SupportedObjects"), count + 1);
    nodeFile.writeString(list, QString::number(count + 1), QStringLiteral("0x2FFF"));
    nodeFile.saveToFile(detector->FileName());
    select(window, {controller});

    window->CreateReport(target(), SystemReport::SystemMode);

    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'\n').toStdString();
    const QString page = Cp1251Codec::decode(readAll(target()));
    for (const TAddrNode *node : std::initializer_list<const TAddrNode *>{controller, bus, detector, ioUnit})
        EXPECT_TRUE(page.contains(QFileInfo(node->FileName()).fileName())) << node->Name().toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<li><span><treenode><strong>:</strong> = </treenode></span></li>")))
        << "the listed object is on the page, without name or value";
}

// A node file edited by hand to address 300 was reported at address 44, and an I/O unit
// so stored was left out of the formula report as a device below 128. Its address
// shows as "?", and the formula report lists it.
TEST_F(SystemReportTest, DeviceWithoutAddress_IsReportedWithAQuestionMark)
{
    storeAddressText(ioUnit->FileName(), QStringLiteral("300"));
    ASSERT_TRUE(ioUnit->LoadFromFile());
    select(window, {controller});
    const QString entry = QFileInfo(ioUnit->FileName()).fileName() + QStringLiteral("\"><strong class=\"name\">");

    for (const int mode : {SystemReport::SystemMode, SystemReport::FormulaMode}) {
        SCOPED_TRACE(mode);
        window->CreateReport(target(), mode);
        const QString page = Cp1251Codec::decode(readAll(target()));
        const qsizetype at = page.indexOf(entry);
        ASSERT_GE(at, 0) << "the I/O unit is on the page";
        EXPECT_TRUE(page.mid(at, 200).contains(QStringLiteral("адрес:</strong> ?;"))) << page.mid(at, 200).toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("адрес:</strong> 44;")));
    }
}

TEST_F(SystemReportTest, Page_OpensInHeadlessChromium)
{
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    if (!QFileInfo(chromium).isExecutable())
        GTEST_SKIP() << "chromium is not installed";
    select(window, {controller});
    window->CreateReport(target(), SystemReport::SystemMode);
    ASSERT_TRUE(QFileInfo::exists(target()));
    QTemporaryDir profile;
    const QString shot = programFolder() + QStringLiteral("report.png");
    QProcess browser;
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--user-data-dir=" + profile.path(), "--window-size=900,700",
                             "--screenshot=" + shot, "file://" + target()});
    ASSERT_TRUE(browser.waitForFinished(120000)) << "chromium did not end";
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << browser.readAllStandardError().toStdString();
    EXPECT_EQ(image.size(), QSize(900, 700));
    if (qEnvironmentVariableIsSet("REPORT_GOLDEN_OUT"))
        QFile::copy(shot, qEnvironmentVariable("REPORT_GOLDEN_OUT") + QStringLiteral("report.png"));
}

} // namespace
