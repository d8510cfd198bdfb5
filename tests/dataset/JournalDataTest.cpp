// The journal reader's data of the built set: Data/ beside the programs and Log/ in the
// template archive hold the same event-type and style files; both event-type files
// load through the readers, and every event type has its colours in both styles.
#include "BuiltTemplateSet.h"

#include "journal/TGridStyle.h"
#include "journal/TLogReadersFactory.h"
#include "platform/WinColor.h"

#include <QRegularExpression>

namespace {

class JournalDataTest : public BuiltTemplateSet
{
protected:
    static QString dataFolder() { return builtProgramFolder() + QStringLiteral("Data/"); }
};

const char *const kFiles[] = {"EventsType1.ini", "EventsType2.ini", "MainGridStyle.ini", "ExportGridStyle.ini"};

TEST_F(JournalDataTest, DataFolderHoldsTheFilesOfTheTemplatesLog)
{
    ASSERT_NO_FATAL_FAILURE(unpackTemplates());
    for (const char *name : kFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(holdsExactName(dataFolder(), QLatin1String(name)));
        ASSERT_TRUE(holdsExactName(templates() + QStringLiteral("Log/"), QLatin1String(name)));
        EXPECT_EQ(readFile(dataFolder() + QLatin1String(name)), readFile(templates() + QStringLiteral("Log/") + QLatin1String(name)));
    }
}

TEST_F(JournalDataTest, EveryEventOfBothLayoutsLoads_WithItsOwnCode_AndHasAStyleInBothStyles)
{
    const TGridStyle grids(dataFolder() + QStringLiteral("MainGridStyle.ini"));
    const TGridStyle export_(dataFolder() + QStringLiteral("ExportGridStyle.ini"));
    static const QRegularExpression code(QStringLiteral("^[0-9A-F]{2}$"));

    std::set<QString> types;
    for (int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        const auto reader = TLogReadersFactory().CreateReader(layout, nullptr, dataFolder());
        ASSERT_NE(reader, nullptr);
        const EventTable &events = *reader->Events;
        ASSERT_GT(events.Count(), 20);
        std::set<QString> codes;
        for (int i = 0; i < events.Count(); ++i) {
            const QString &id = events.keyAt(i);
            SCOPED_TRACE(qPrintable(id));
            // Records carry the code as two upper-case hex digits; a second entry of a
            // code would never be found.
            EXPECT_TRUE(code.match(id).hasMatch());
            EXPECT_TRUE(codes.insert(id).second);
            EXPECT_NE(events.Items(i)->Text, id) << "event without its text";
            const QString &type = events.Items(i)->TypeName;
            EXPECT_TRUE(grids.HasStyle(type)) << qPrintable(type);
            EXPECT_TRUE(export_.HasStyle(type)) << qPrintable(type);
            types.insert(type);
        }
    }
    for (const char *type : {"Fire", "Attention", "Failure", "Service", "Other"})
        EXPECT_TRUE(types.count(QLatin1String(type))) << type;

    // Fire rows are red and failure rows yellow in the grids.
    const QColor fire = WinColor::toQColor(grids.GetStyle(QStringLiteral("Fire"))->Back);
    const QColor failure = WinColor::toQColor(grids.GetStyle(QStringLiteral("Failure"))->Back);
    EXPECT_TRUE(fire.hue() < 15 || fire.hue() > 345) << fire.hue();
    EXPECT_TRUE(failure.hue() > 45 && failure.hue() < 65) << failure.hue();
}

} // namespace
