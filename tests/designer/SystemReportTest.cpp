// The system and formula reports of a small project, compared byte for byte with
// golden pages, and as headless Chromium builds them.

#include "StructureWindowFixture.h"

#include "designer/SystemReport.h"
#include "model/FileHelpers.h"
#include "platform/Cp1251Codec.h"
#include "platform/DocumentOpener.h"
#include "platform/IniDocument.h"
#include "support/ExpectedPage.h"
#include "support/HeadlessBrowser.h"
#include "support/QtPrinters.h"
#include "support/StoredAddressCases.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace {

using C = StructureCommand;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fileNameOf(const TAddrNode &node)
{
    return QFileInfo(node.FileName()).fileName();
}

// The report without the fragment of the node whose file this is.
QString withoutFragmentOf(QString page, const QString &fileName)
{
    const qsizetype anchor = page.indexOf(QStringLiteral("<a href=\"#%1\">").arg(fileName));
    const qsizetype begin = page.lastIndexOf(QStringLiteral("<div class=\"level_"), anchor);
    const qsizetype end = page.indexOf(QStringLiteral("</div>"), anchor) + qsizetype(sizeof "</div>") - 1;
    return anchor < 0 || begin < 0 ? page : page.remove(begin, end - begin);
}

// The report whose fold script fails once it has marked the nodes: a call of a
// function nobody defined at the end of its handler.
QString withErrorAfterFold(QString page)
{
    const qsizetype handlerEnd = page.lastIndexOf(QStringLiteral("});"), page.indexOf(QStringLiteral("</script>")));
    return handlerEnd < 0 ? page : page.insert(handlerEnd, QStringLiteral("  foldDone();\n"));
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

// What the browser builds of the report: the Windows-1251 texts decoded, every node's
// fragment there, and the fold script run (it alone marks the tree nodes open). The
// damaged page shows that each check trips: written in UTF-8 under its declaration of
// windows-1251, the detector's fragment cut out, and an error once the nodes are marked.
TEST_F(SystemReportTest, Page_AsTheBrowserBuildsIt_ShowsEveryNodeDecodedAndFolding)
{
    if (!HeadlessBrowser::installed())
        GTEST_SKIP() << "no " << HeadlessBrowser::programPath().toStdString() << " (scripts/setup installs chromium)";
    select(window, {controller});
    window->CreateReport(target(), SystemReport::SystemMode);
    const QByteArray written = readAll(target());
    ASSERT_FALSE(written.isEmpty());

    ExpectedPage expected;
    expected.addText(QStringLiteral("title"), QStringLiteral("<title>"), QStringLiteral("Отчет АСПС"));
    expected.addText(QStringLiteral("controller's name"), QStringLiteral("<strong class=\"name\">"),
                     controller->Name());
    for (const TAddrNode *node : std::initializer_list<const TAddrNode *>{controller, bus, detector, ioUnit,
                                                                          controller->Children()->Items(1)})
        expected.addMarkup(QStringLiteral("node ") + node->Name(),
                           QStringLiteral("<treenode class=\"open\"><h4><a href=\"#%1\">").arg(fileNameOf(*node)));
    expected.addAbsentMarkup(QStringLiteral("object left unfolded"), QStringLiteral("<treenode><a href="));

    struct Row
    {
        const char *name;
        QByteArray page;
        QStringList faults;
    };
    const QString damaged = withErrorAfterFold(withoutFragmentOf(Cp1251Codec::decode(written), fileNameOf(*detector)));
    const Row rows[] = {
        {"as written", written, {}},
        {"in UTF-8 under its windows-1251, the detector cut out, an error after the fold", damaged.toUtf8(),
         {"title", "controller's name", QStringLiteral("node ") + detector->Name(), kConsoleFault}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = programFolder() + QStringLiteral("page.html");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.page);
        file.close();
        const BrowserPage page = HeadlessBrowser::load(path);
        ASSERT_TRUE(page.loaded()) << page.failure.toStdString();
        const QList<PageFault> faults = expected.faultsOf(page);
        EXPECT_EQ(labelsOf(faults), row.faults) << describe(faults).toStdString();
    }
}

} // namespace
