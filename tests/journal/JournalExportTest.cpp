// The XHTML export of a journal: the page byte for byte against a golden file,
// escaped texts, the style rules, and what happens when the file cannot be saved.

#include "journal/JournalExport.h"

#include "journal/TGridStyle.h"
#include "JournalRecords.h"
#include "support/QtPrinters.h"
#include "support/RecordingProgress.h"
#include "journal/ExportedPageCheck.h"
#include "platform/Cp1251Codec.h"
#include "platform/DocumentOpener.h"
#include "platform/IniDocument.h"
#include "support/ExpectedPage.h"
#include "support/HeadlessBrowser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using chronika::JournalExport;
using namespace JournalRecords;

namespace {

// A fixed instant given to the export as its clock, so anything the page takes from Clock is the
// same on every run, as the byte-for-byte golden comparison needs.
const QDateTime kNow(QDate(2024, 5, 3), QTime(14, 30, 9));

// Returns the whole file, or an empty array when it cannot be opened, so a missing page shows up
// as failing content checks.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own temporary folder, which holds the style file the constructor writes and
// every exported page, along with recorders for progress calls and for documents opened.
class JournalExportTest : public ::testing::Test
{
protected:
    // Writes ExportGridStyle.ini before any test body runs. Tests that build a TGridStyle from
    // that path rely on it; the ones built from none.ini rely on that file never being written.
    JournalExportTest()
    {
        IniDocument::fromText(QStringLiteral("[Type_1]\nType=Fire\nFont=255\nBack=0x00C8C8FF\n"
                                             "[Type_2]\nType=Неисправность\nFont=0x00004080\nBack=0x00B0E0FF\n"
                                             "[Ok]\nFont=0x00006000\n[Error]\nFont=0x000000C0\n"
                                             "[Default]\nFont=0x00404040\n"))
            .saveToFile(folder.filePath(QStringLiteral("ExportGridStyle.ini")));
    }

    // Exports with the clock pinned to kNow and checks success without stopping the test, then
    // returns the path so the caller can read the page. Every call writes the same file name, so a
    // later export in one test replaces the earlier one.
    QString exportPage(const TLog &journal, const TGridStyle &style, const QString &deviceName)
    {
        JournalExport page(style, deviceName);
        page.Clock = [] { return kNow; };
        const QString path = folder.filePath(QStringLiteral("журнал.html"));
        EXPECT_TRUE(page.ExportToHtml(path, journal, progress, opener));
        return path;
    }

    /// A fire journal of four records, with texts to escape, on a device name with quotes.
    QString exportFireJournal()
    {
        const TGridStyle style(folder.filePath(QStringLiteral("ExportGridStyle.ini")));
        TLog journal(QStringLiteral("Журнал пожаров"));
        const EventRef fire = event(QStringLiteral("Fire"), QStringLiteral("Пожар"));
        // The object text is padded to 55 characters before its bracketed suffix, so the golden
        // page fixes how the padding spaces are written out.
        journal.Add(record(at(2024, 5, 3, 10, 0, 5), fire, QStringLiteral(" Изв. 5").leftJustified(55) + "(05;00;00)"));
        journal.Add(record(at(2024, 5, 3, 9, 59, 0), event(QStringLiteral("Неисправность"), QStringLiteral("Обрыв")),
                           QStringLiteral("Зона 7")));
        // A type the main grid styles but the export does not: class default.
        journal.Add(record(at(2024, 4, 30, 23, 1, 2), event(QStringLiteral("Restore"), QStringLiteral("Норма")),
                           QStringLiteral("Группа <2> & \"Лестница\""), true));
        // A record with no time, no event and no object text: as the Rows cases show, its cells
        // fall back to its codes in brackets.
        journal.Add(new TLogEvent(DeviceTime(), nullptr, QString(), QStringLiteral("FFFFFFFF"), QStringLiteral("80FF"),
                                  QStringLiteral("3F"), true));
        // The device name holds guillemets, an ampersand and parentheses, so the page heading must
        // escape it and still read back unchanged in a browser.
        return exportPage(journal, style, QStringLiteral("Пульт «Север» & Юг (5)"));
    }

    // Removed with its contents when the fixture is destroyed, so no page or style file carries
    // over from one test to the next.
    QTemporaryDir folder;
    RecordingProgress progress;
    RecordingDocumentOpener opener;
};

} // namespace

TEST_F(JournalExportTest, Page_IsTheGoldenPage_AndWellFormed)
{
    const QString path = exportFireJournal();

    // goldenDifference returns an empty string on a match; otherwise the difference text appears
    // in the failure message.
    EXPECT_EQ(ExportedPageCheck::goldenDifference(path, QStringLiteral("fire-journal.golden.html")), QString());
    // A successful export asks the opener exactly once, for the page it wrote.
    EXPECT_EQ(opener.opened, QStringList{path});
    // One progress stage whose maximum is the record count (4), one step per record and exactly
    // one end; ASSERT keeps stages[0] from being read when there is no stage.
    ASSERT_EQ(progress.stages.size(), 1u);
    EXPECT_EQ(progress.stages[0].caption, QStringLiteral("Экспорт журнала событий"));
    EXPECT_EQ(progress.stages[0].maximum, 4);
    EXPECT_EQ(progress.steps, 4);
    EXPECT_EQ(progress.ends, 1);

    // Only the parse checks are skipped when the tool is missing; the golden and progress checks
    // above have already run.
    if (!ExportedPageCheck::xmllintAvailable())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils): the page was not parsed";
    // The page must parse without errors both as HTML and as XML.
    EXPECT_EQ(ExportedPageCheck::htmlErrors(path), QString());
    EXPECT_EQ(ExportedPageCheck::xmlErrors(path), QString());
}

// What the browser builds of the Windows-1251 page: its texts decoded, the escaped ones
// back as they were. That a page in another encoding than it declares fails these
// checks, the designer's report shows.
TEST_F(JournalExportTest, Page_AsTheBrowserBuildsIt_ShowsItsTextsDecoded)
{
    // Skips before exporting, so no page is written when there is no browser to load it.
    if (!HeadlessBrowser::installed())
        GTEST_SKIP() << "no " << HeadlessBrowser::programPath().toStdString() << " (scripts/setup installs chromium)";
    const QString path = exportFireJournal();

    // Each entry gives a label, the opening tag to look for and the text the browser should show.
    // The object text comes back with its <, & and quotes as written only if the page escaped them
    // and the browser decoded them.
    ExpectedPage expected;
    expected.addText(QStringLiteral("title"), QStringLiteral("<title>"), QStringLiteral("Журнал событий"));
    expected.addText(QStringLiteral("program"), QStringLiteral("<h3 class=\"software\">"),
                     QStringLiteral("Орника-Vivor - Хронар"));
    expected.addText(QStringLiteral("device"), QStringLiteral("<h2>"), QStringLiteral("Пульт «Север» & Юг (5)"));
    expected.addText(QStringLiteral("journal"), QStringLiteral("<h3>"), QStringLiteral("Журнал пожаров"));
    expected.addText(QStringLiteral("count"), QStringLiteral("<p>"), QStringLiteral("Количество событий: 4"));
    expected.addText(QStringLiteral("column"), QStringLiteral("<th class=\"event\">"), QStringLiteral("Событие"));
    expected.addText(QStringLiteral("event"), QStringLiteral("<td class=\"event\">"), QStringLiteral("Пожар"));
    expected.addText(QStringLiteral("object"), QStringLiteral("<td class=\"object\">"),
                     QStringLiteral("Группа <2> & \"Лестница\""));
    expected.addText(QStringLiteral("maker"), QStringLiteral("<h3 class=\"company\">"),
                     QStringLiteral("«ООО Орника»"));

    const BrowserPage page = HeadlessBrowser::load(path);
    // ASSERT stops the test here, because there are no faults to compute on a page that did not
    // load.
    ASSERT_TRUE(page.loaded()) << page.failure.toStdString();
    const QList<PageFault> faults = expected.faultsOf(page);
    // Comparing only labels keeps the expected value short; describe supplies the detail when they
    // differ.
    EXPECT_EQ(labelsOf(faults), QStringList()) << describe(faults).toStdString();
}

// Calls BuildExportRow directly on a const export, so no file is written and the clock is not
// needed.
TEST_F(JournalExportTest, Rows)
{
    const TGridStyle style(folder.filePath(QStringLiteral("ExportGridStyle.ini")));
    const JournalExport page(style, QString());
    struct Case
    {
        const char *name;
        TLogEvent *record;
        const char *row;
    };
    // An invalid record gets the indicator class error and a valid one ok. A record with no time
    // shows its first code in brackets in the time cell, an empty date, the third code as the
    // event and the second code as the object. The apostrophe is escaped as &#39;.
    const Case cases[] = {
        {"a type with capitals takes its class in lower case",
         record(at(2024, 5, 3, 10, 0, 5), event("Fire", "Пожар"), "Зона 1"),
         "<tr class=\"fire\"><td class=\"indicator ok\"></td><td>10:00:05</td><td>03 май 2024</td>"
         "<td class=\"event\">Пожар</td><td class=\"object\">Зона 1</td></tr>"},
        {"a type without a style of the export is default",
         record(at(2024, 5, 3, 10, 0, 5), event("Restore", "Норма"), "Зона 1", true),
         "<tr class=\"default\"><td class=\"indicator error\"></td><td>10:00:05</td><td>03 май 2024</td>"
         "<td class=\"event\">Норма</td><td class=\"object\">Зона 1</td></tr>"},
        {"a code not in the table, no time, no object",
         new TLogEvent(DeviceTime(), nullptr, QString(), "0000FFFF", "0102", "7E", true),
         "<tr class=\"default\"><td class=\"indicator error\"></td><td>[ 0000FFFF ]</td><td></td>"
         "<td class=\"event\">[ 7E ]</td><td class=\"object\">[ 0102 ]</td></tr>"},
        {"markup in the texts is escaped",
         record(at(2024, 5, 3, 10, 0, 5), event("Fire", "<b>Пожар</b>"), "A & B 'x'"),
         "<tr class=\"fire\"><td class=\"indicator ok\"></td><td>10:00:05</td><td>03 май 2024</td>"
         "<td class=\"event\">&lt;b&gt;Пожар&lt;/b&gt;</td><td class=\"object\">A &amp; B &#39;x&#39;</td></tr>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each record was created with new in the array above; the unique_ptr deletes it after its
        // check, and a failed EXPECT does not leave the loop.
        const std::unique_ptr<TLogEvent> owned(c.record);
        // The expected rows are char literals holding Cyrillic text, so they are decoded as UTF-8
        // before comparing.
        EXPECT_EQ(page.BuildExportRow(*c.record), QString::fromUtf8(c.row));
    }
}

// Without a style file every rule is black on white. An empty device name gives no h2 heading, and
// an empty journal gives a count of 0 and a tbody with nothing inside.
TEST_F(JournalExportTest, EmptyJournalWithoutStyleFileOrDevice)
{
    const TGridStyle missing(folder.filePath(QStringLiteral("none.ini")));
    const TLog journal(QStringLiteral("Основной журнал"));
    // The page is decoded from Windows-1251 and split on CR LF, so a page with other line ends
    // fails the line checks below.
    const QString text = Cp1251Codec::decode(readFile(exportPage(journal, missing, QString())));
    const QStringList lines = text.split(QStringLiteral("\r\n"));

    // Exactly three rules, ok, error and default in that order, with no rule for any type, since
    // no style file exists.
    const QStringList rules = lines.filter(QStringLiteral("tbody ."));
    EXPECT_EQ(rules, QStringList({"\t\ttbody .ok {color: #000000; background-color: #ffffff;}",
                                  "\t\ttbody .error {color: #000000; background-color: #ffffff;}",
                                  "\t\ttbody .default {color: #000000; background-color: #ffffff;}"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("\t\t<p>Количество событий: 0</p>")));
    EXPECT_TRUE(lines.filter(QStringLiteral("<h2>")).isEmpty());
    // ASSERT because indexOf returns -1 when the line is absent, and lines[body + 1] would then
    // read the first line instead.
    const qsizetype body = lines.indexOf(QStringLiteral("\t\t\t<tbody>"));
    ASSERT_GT(body, 0);
    EXPECT_EQ(lines[body + 1], QStringLiteral("\t\t\t</tbody>"));
    // Splitting on the CR LF that ends the last line leaves one empty element at the end.
    EXPECT_EQ(lines.last(), QString()); // the last line ends with CR LF too
}

TEST_F(JournalExportTest, Characters_OutsideWindows1251AndControlCharacters_StayWellFormed)
{
    const TGridStyle missing(folder.filePath(QStringLiteral("none.ini")));
    TLog journal(QStringLiteral("Журнал"));
    journal.Add(record(at(2024, 5, 3, 10, 0, 5), event("Other", QStringLiteral("Ä\x01€")), "x"));
    // Omega is not in Windows-1251, so it is written as the decimal reference &#937;.
    const QString text = Cp1251Codec::decode(readFile(exportPage(journal, missing, QStringLiteral("Ω"))));
    EXPECT_TRUE(text.contains(QStringLiteral("<h2>&#937;</h2>")));
    // Ä becomes &#196;, the control character becomes &#65533;, and € stays literal because
    // Windows-1251 has it.
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"event\">&#196;&#65533;€</td>")));
}

TEST_F(JournalExportTest, StyleTypeNames_AreEscapedAsClassNamesOfTheStyleSheet)
{
    // A type named "a;}body{display:none}" in ExportGridStyle.ini was escaped for XML
    // only: in the style sheet it ended its rule and hid the whole page.
    IniDocument::fromText(QStringLiteral("[Type_1]\nType=a;}body{display:none}\n[Type_2]\nType=Неисправность\n"
                                         "[Type_3]\nType=2nd-Fire_x\n[Type_4]\nType=</style>&\n"))
        .saveToFile(folder.filePath(QStringLiteral("Hostile.ini")));
    // The style file has types but no colours, so every rule below is black on white.
    const TGridStyle style(folder.filePath(QStringLiteral("Hostile.ini")));
    TLog journal(QStringLiteral("Журнал"));
    journal.Add(record(at(2024, 5, 3, 10, 0, 5), event("a;}body{display:none}", "Пожар"), "x"));
    const QString path = exportPage(journal, style, QString());
    const QStringList lines = Cp1251Codec::decode(readFile(path)).split(QStringLiteral("\r\n"));

    // Expected rule bodies, with the space that follows each class name.
    const QString colours = QStringLiteral(" {color: #000000; background-color: #ffffff;}");
    // The first four rules follow Type_1 to Type_4. Names are lower-cased, and each character not
    // allowed in a CSS identifier becomes a backslash, its hex code and a space, e.g. ';' gives
    // "\3b ". A leading digit is escaped as well ('2' gives "\32 "), while Cyrillic letters stay
    // as they are.
    EXPECT_EQ(lines.filter(QStringLiteral("tbody .")).mid(0, 4),
              QStringList({"\t\ttbody .a\\3b \\7d body\\7b display\\3a none\\7d " + colours,
                           "\t\ttbody .неисправность" + colours, "\t\ttbody .\\32 nd-fire_x" + colours,
                           "\t\ttbody .\\3c \\2f style\\3e \\26 " + colours}));
    // The row's class attribute keeps the raw type name, because none of its characters needs XML
    // escaping.
    EXPECT_TRUE(lines.contains(QStringLiteral("<tr class=\"a;}body{display:none}\"><td class=\"indicator ok\"></td>"
                                              "<td>10:00:05</td><td>03 май 2024</td><td class=\"event\">Пожар</td>"
                                              "<td class=\"object\">x</td></tr>")));
    if (!ExportedPageCheck::xmllintAvailable())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils): the page was not parsed";
    EXPECT_EQ(ExportedPageCheck::htmlErrors(path), QString());
    EXPECT_EQ(ExportedPageCheck::xmlErrors(path), QString());
}

TEST_F(JournalExportTest, FileThatCannotBeWritten_FailsAndOpensNothing)
{
    const TGridStyle missing(folder.filePath(QStringLiteral("none.ini")));
    const TLog journal(QStringLiteral("Журнал"));
    JournalExport page(missing, QString());
    // The parent folder "нет" does not exist, so the page cannot be saved.
    EXPECT_FALSE(page.ExportToHtml(folder.filePath(QStringLiteral("нет/журнал.html")), journal, progress, opener));
    EXPECT_TRUE(opener.opened.isEmpty());
    // Progress is ended once even though the export failed.
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(JournalExport::FailureText(), QStringLiteral("Не удается экспортировать журнал событий"));
}
