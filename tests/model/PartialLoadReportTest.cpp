/*
 * Checks the text of a PartialLoadReport, which is built by add() calls of file, reason, save
 * effect and an optional node name. The text opens with a heading and lists the files under one
 * heading per reason. After a blank line it tells once, in a fixed order, what a save does for
 * each effect present. The list stops after kShownEntries files and cuts long names to
 * kLongestName characters, while the save lines still cover every file added.
 */
#include "model/PartialLoadReport.h"

#include <QStringList>

#include <gtest/gtest.h>

// Files that share a reason share one heading and keep the order they were added in, so the plan
// file follows the node file under the not-found heading.
TEST(PartialLoadReport, Text_NamesEachFileUnderItsReason)
{
    using SaveEffect = PartialLoadReport::SaveEffect;
    PartialLoadReport report;
    report.add(QStringLiteral("System_1\\2.ini"), UnreadReason::kMissing, SaveEffect::NodeLeftOut);
    report.add(QStringLiteral("System_1\\3.ini"), UnreadReason::kParentMissing, SaveEffect::NodeLeftOut);
    report.add(QStringLiteral("System_1\\4.ini"), UnreadReason::kParentMissing, SaveEffect::NodeLeftOut);
    report.add(QStringLiteral("Plans\\5.ini"), UnreadReason::kMissing, SaveEffect::PlanWrittenEmpty);

    // The save part holds one line per effect present, here NodeLeftOut and PlanWrittenEmpty: the
    // first ends in a semicolon and the last in a period.
    EXPECT_EQ(report.text(), QStringLiteral("Проект загружен не полностью. Не удалось прочитать:\n"
                                            "Файл не найден:\n"
                                            "    System_1\\2.ini\n"
                                            "    Plans\\5.ini\n"
                                            "Не загружен узел, к которому он подключён:\n"
                                            "    System_1\\3.ini\n"
                                            "    System_1\\4.ini\n"
                                            "\n"
                                            "При сохранении проект будет записан:\n"
                                            "    без узлов, которые не удалось прочитать, и их устройств;\n"
                                            "    с пустыми планами вместо тех, чьи файлы не найдены."));
}

// "При сохранении проект будет записан без них" was not true of a plan whose file was
// missing: that plan stays, empty, and a save writes it. Each effect is told once, in
// a fixed order, for every file, also those beyond the files the box names.
TEST(PartialLoadReport, Text_TellsWhatASaveDoesForEachKindOfFile)
{
    using SaveEffect = PartialLoadReport::SaveEffect;
    // The five save lines, each without its closing mark; a row adds ';' to each line but the
    // last, which gets '.'.
    const QString controllers = QStringLiteral("    без контроллеров с непрочитанной папкой или structure.ini");
    const QString nodes = QStringLiteral("    без узлов, которые не удалось прочитать, и их устройств");
    const QString plansLeftOut = QStringLiteral("    без планов, чьи файлы не удалось прочитать");
    const QString plansEmpty = QStringLiteral("    с пустыми планами вместо тех, чьи файлы не найдены");
    const QString addressKept = QStringLiteral("    с узлами, чей адрес не читается, и их файлами без изменений; обмен с "
                                               "такими устройствами невозможен, пока узлу не задан адрес");
    // Each row adds its files with one reason and gives the lines expected after the save heading.
    const struct
    {
        const char *name;
        std::vector<std::pair<QString, SaveEffect>> files;
        QStringList told;
    } rows[] = {
        {"a node file", {{"System_1\\2.ini", SaveEffect::NodeLeftOut}}, {nodes + u'.'}},
        {"a structure file", {{"System_1\\structure.ini", SaveEffect::ControllerLeftOut}}, {controllers + u'.'}},
        {"a plan file that does not read", {{"Plans\\5.ini", SaveEffect::PlanLeftOut}}, {plansLeftOut + u'.'}},
        {"a plan file that is missing", {{"Plans\\5.ini", SaveEffect::PlanWrittenEmpty}}, {plansEmpty + u'.'}},
        {"a node file whose address does not read", {{"System_1\\4.ini", SaveEffect::AddressKept}},
         {addressKept + u'.'}},
        {"all kinds, in any order",
         {{"Plans\\6.ini", SaveEffect::PlanWrittenEmpty},
          {"System_1\\4.ini", SaveEffect::AddressKept},
          {"Plans\\5.ini", SaveEffect::PlanLeftOut},
          {"System_1\\2.ini", SaveEffect::NodeLeftOut},
          {"System_2\\structure.ini", SaveEffect::ControllerLeftOut},
          {"System_1\\3.ini", SaveEffect::NodeLeftOut}},
         {controllers + u';', nodes + u';', plansLeftOut + u';', plansEmpty + u';', addressKept + u'.'}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PartialLoadReport report;
        for (const auto &[file, effect] : row.files)
            report.add(file, UnreadReason::kUnreadable, effect);
        // Only the save part is compared; the grouping by reason is checked by the other tests.
        const QStringList lines = report.text().split(u'\n');
        const qsizetype told = lines.indexOf(QStringLiteral("При сохранении проект будет записан:"));
        // indexOf gives -1 when the heading is absent, and a result above 0 also means some line
        // comes before it.
        ASSERT_GT(told, 0);
        EXPECT_EQ(lines.mid(told + 1), row.told);
    }

    // kShownEntries node files fill the list, so the plan file lies past what the list names; its
    // save line must still follow the node line.
    PartialLoadReport many;
    for (int i = 0; i < PartialLoadReport::kShownEntries; ++i)
        many.add(QStringLiteral("System_1\\%1.ini").arg(i), UnreadReason::kMissing, SaveEffect::NodeLeftOut);
    many.add(QStringLiteral("Plans\\5.ini"), UnreadReason::kMissing, SaveEffect::PlanWrittenEmpty);
    EXPECT_TRUE(many.text().endsWith(nodes + u';' + u'\n' + plansEmpty + u'.')) << "a file the box does not name";
}

// A node that loaded, but whose file gives no address, is named above its file, so
// that the user finds it in the tree.
TEST(PartialLoadReport, Text_NodeWithoutAddress_IsNamedAboveItsFile)
{
    using SaveEffect = PartialLoadReport::SaveEffect;
    PartialLoadReport report;
    // With a node name, the name stands at four spaces and its file under it at eight.
    report.add(QStringLiteral("System_1\\2.ini"), UnreadReason::kAddressUnread, SaveEffect::AddressKept,
               QStringLiteral("ИПК 3, в файле «300»"));
    report.add(QStringLiteral("System_1\\3.ini"), UnreadReason::kMissing, SaveEffect::NodeLeftOut);
    report.add(QStringLiteral("System_1\\4.ini"), UnreadReason::kAddressUnread, SaveEffect::AddressKept,
               QStringLiteral("Пост 1, в файле адреса нет"));

    EXPECT_EQ(report.text(), QStringLiteral("Проект загружен не полностью. Не удалось прочитать:\n"
                                            "Адрес в файле узла не читается:\n"
                                            "    ИПК 3, в файле «300»\n"
                                            "        System_1\\2.ini\n"
                                            "    Пост 1, в файле адреса нет\n"
                                            "        System_1\\4.ini\n"
                                            "Файл не найден:\n"
                                            "    System_1\\3.ini\n"
                                            "\n"
                                            "При сохранении проект будет записан:\n"
                                            "    без узлов, которые не удалось прочитать, и их устройств;\n"
                                            "    с узлами, чей адрес не читается, и их файлами без изменений; обмен "
                                            "с такими устройствами невозможен, пока узлу не задан адрес."));
}

// A damaged project may name thousands of files, and any of them with a name of any
// length: the box stays readable.
TEST(PartialLoadReport, Text_IsBoundedInLinesAndWidth)
{
    // One file with a bad name first, then 4999 more under a second reason: 5000 files in all.
    PartialLoadReport report;
    report.add(QStringLiteral("System_1\\") + QString(200, u'x'), UnreadReason::kBadFileName,
               PartialLoadReport::SaveEffect::NodeLeftOut);
    for (int i = 1; i < 5000; ++i)
        report.add(QStringLiteral("System_1\\%1.ini").arg(i), UnreadReason::kParentMissing,
                   PartialLoadReport::SaveEffect::NodeLeftOut);

    const QStringList lines = report.text().split(u'\n');

    // Heading, two reason headings, kShownEntries files and one count line, then a blank line, the
    // save heading and one save line; with the count line at lines[13], kShownEntries is 10.
    ASSERT_EQ(lines.size(), 1 + 2 + PartialLoadReport::kShownEntries + 1 + 3);
    EXPECT_EQ(lines[1], QStringLiteral("Недопустимое имя файла:"));
    // The name is cut to kLongestName characters: 9 of the prefix, kLongestName minus 10 x's and
    // the ellipsis.
    EXPECT_EQ(lines[2], QStringLiteral("    System_1\\") + QString(PartialLoadReport::kLongestName - 10, u'x') + u'…');
    EXPECT_EQ(lines[3], QStringLiteral("Не загружен узел, к которому он подключён:"));
    // lines[4] to lines[12] hold files 1 to 9, which makes ten shown with the bad-named file, and
    // 5000 minus 10 leaves 4990 for the count line.
    EXPECT_EQ(lines[12], QStringLiteral("    System_1\\9.ini"));
    EXPECT_EQ(lines[13], QStringLiteral("и ещё 4990"));
}
