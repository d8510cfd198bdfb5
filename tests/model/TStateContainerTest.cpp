/*
 * Checks the state catalogues. Each node kind's TStateContainer subclass starts with a fixed,
 * ordered list of TStateItem rows, each with a Key, Kind, Caption and RestoreCaption. describe
 * flattens a container into one line per item, so a whole catalogue compares as a single string.
 * The lookup tests show that FindItem and IsActive match exact keys, while AnyActiveOfKind matches
 * the Kind column, both case-sensitively. The last test builds a real bus unit through ModelTest
 * and shows that each item's SourceName is fixed when the item is created.
 */
#include "ModelFixture.h"

#include "model/TBusUnitBusState.h"
#include "model/TBusUnitState.h"
#include "model/TControllerState.h"
#include "model/TDetectorState.h"
#include "model/TIOChannelState.h"
#include "model/TIOUnitState.h"

#include <functional>
#include <memory>

namespace {

// Writes each item as Key|Kind|Caption|RestoreCaption, one line per item. It also checks that
// keyAt agrees with the item's own Key.
QString describe(const TStateContainer &states)
{
    QStringList lines;
    for (int i = 0; i < states.Count(); ++i) {
        const TStateItem *item = states.Items(i);
        EXPECT_EQ(states.keyAt(i), item->Key);
        lines << item->Key + u'|' + item->Kind + u'|' + item->Caption + u'|' + item->RestoreCaption;
    }
    return lines.join(u'\n');
}

// Builds the restore caption that restorable items carry. Items that have none end with an empty
// last column.
QString restore(const char *caption)
{
    return QStringLiteral("Восстановление из состояния \"") + QString::fromUtf8(caption) + u'"';
}

} // namespace

TEST(TStateContainer, Catalogues_HoldTheirItemsInOrder)
{
    using Make = std::function<std::unique_ptr<TStateContainer>()>;
    // Detectors and input/output units share this list. Absent has the kind Lost, which the kind
    // lookups below rely on.
    const QString unitItems = QStringLiteral("Attention|Attention|Внимание|\n") + "Fire|Fire|Пожар|" + restore("Пожар")
                              + "\nFailure|Failure|Неисправность|" + restore("Неисправность")
                              + "\nDisconnect|Disconnect|Отключен|\nLost|Lost|Утерян|\nAbsent|Lost|Отсутствует|\n"
                                "Test|Test|Тестирование|\nNotResponse|NotResponse|Не отвечает|";
    struct Row
    {
        const char *name;
        Make make;
        QString expected;
    };
    // Each container is built with no owner. The names given to the bus and the channel do not
    // appear in these columns.
    const std::vector<Row> rows = {
        {"controller", [] { return std::make_unique<TControllerState>(nullptr, QString()); },
         QStringLiteral("Attention|Attention|Внимание|\n") + "Fire|Fire|Пожар|" + restore("Пожар")
             + "\nFailure|Failure|Неисправность|" + restore("Неисправность")
             + "\nDisconnect|Disconnect|Отключено|\nTest|Test|Тестирование|\nAddressing|Addressing|Адресация|\n"
               "NotResponse|NotResponse|Не отвечает|"},
        {"bus unit", [] { return std::make_unique<TBusUnitState>(nullptr, QString()); },
         "Communication_Flr|Failure|Неисправность связи|" + restore("Неисправность связи")
             + "\nPower_Flr|Failure|Неисправность питания|" + restore("Неисправность питания")
             + "\nGround3_Flr|Failure|Неисправность выхода|" + restore("Неисправность выхода")
             + "\nGround4_Flr|Failure|Неисправность входа|" + restore("Неисправность входа")
             + "\nMeasurement_Flr|Failure|Неисправность измерений|" + restore("Неисправность измерений")
             + "\nSystem_Flr|Failure|Системная ошибка|" + restore("Системная ошибка")
             + "\nExternal_Flr|Failure|Внешняя ошибка|" + restore("Внешняя ошибка")
             + "\nResPwr_Flr|Failure|Неисправность резервного питания|" + restore("Неисправность резервного питания")
             + "\nDisconnect|Disconnect|Отключен|\nLost|Lost|Утерян|\nAbsent|Lost|Отсутствует|\n"
               "NotResponse|NotResponse|Не отвечает|"},
        {"bus", [] { return std::make_unique<TBusUnitBusState>(nullptr, QStringLiteral("Шлейф")); },
         QStringLiteral("Attention|Attention|Внимание|\n") + "Fire|Fire|Пожар|" + restore("Пожар")
             + "\nFireLoop_Flr|Failure|Неисправность шлейфа|" + restore("Неисправность шлейфа")
             + "\nDoubleAdr_Flr|Failure|Двойной адрес|" + restore("Двойной адрес")
             + "\nAddressing|Addressing|Адресация|\nTest|Test|Тестирование|\nDisconnect|Disconnect|Отключено|\n"
               "NotResponse|NotResponse|Не отвечает|"},
        {"detector", [] { return std::make_unique<TDetectorState>(nullptr, QString()); }, unitItems},
        {"input/output unit", [] { return std::make_unique<TIOUnitState>(nullptr, QString()); }, unitItems},
        {"channel", [] { return std::make_unique<TIOChannelState>(nullptr, QStringLiteral("Ключ 1")); },
         "Fire|Fire|Пожар|" + restore("Пожар") + "\nFailure|Failure|Неисправность|" + restore("Неисправность")
             + "\nDisconnect|Disconnect|Отключен|\nOnOff|OnOff|Включен|Выключен"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto states = row.make();
        EXPECT_EQ(describe(*states), row.expected);
        // A freshly built container has StateKnown set to false.
        EXPECT_FALSE(states->StateKnown);
    }
}

TEST(TStateContainer, Lookups_ByExactKeyAndKind)
{
    TBusUnitState unit(nullptr, QString());
    TControllerState controller(nullptr, QString());

    // The controller catalogue has no Lost item, so the lookup gives null and the item counts as
    // inactive.
    EXPECT_EQ(controller.FindItem(QStringLiteral("Lost")), nullptr);
    EXPECT_FALSE(controller.IsActive(QStringLiteral("Lost")));
    // Keys match case-sensitively, so "fire" misses Fire.
    EXPECT_EQ(controller.FindItem(QStringLiteral("fire")), nullptr);

    unit.FindItem(QStringLiteral("Power_Flr"))->Active = true;
    EXPECT_TRUE(unit.AnyActiveOfKind(QStringLiteral("Failure")));
    // Failure is the kind of Power_Flr, and no item has Failure as its key.
    EXPECT_FALSE(unit.IsActive(QStringLiteral("Failure"))); // a kind, not a key
    EXPECT_FALSE(unit.AnyActiveOfKind(QStringLiteral("failure")));
    EXPECT_FALSE(unit.AnyActiveOfKind(QStringLiteral("Lost")));
    // Absent is of kind Lost, so the kind lookup succeeds while the key lookup for Lost still
    // reports inactive.
    unit.FindItem(QStringLiteral("Absent"))->Active = true;
    EXPECT_TRUE(unit.AnyActiveOfKind(QStringLiteral("Lost")));
    EXPECT_FALSE(unit.IsActive(QStringLiteral("Lost")));
}

// GetText returns Caption while the item is Active and RestoreCaption otherwise. Test has no
// restore caption, so it gives empty text while inactive.
TEST(TStateItem, GetText_CaptionWhileActiveElseRestoreCaption)
{
    TIOChannelState channel(nullptr, QStringLiteral("Ключ 1"));
    TDetectorState detector(nullptr, QString());
    TStateItem *onOff = channel.FindItem(QStringLiteral("OnOff"));

    EXPECT_EQ(onOff->GetText(), QStringLiteral("Выключен"));
    onOff->Active = true;
    EXPECT_EQ(onOff->GetText(), QStringLiteral("Включен"));
    EXPECT_EQ(detector.FindItem(QStringLiteral("Test"))->GetText(), QString());
}

using StateSourceTest = ModelTest;

TEST_F(StateSourceTest, SourceNames_NodeNameWithCatalogueName)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, QStringLiteral("Блок 1"));

    EXPECT_EQ(bus->BusState()->FindItem(QStringLiteral("Fire"))->SourceName, QStringLiteral("Блок 1 - Шлейф"));
    // GetChannel(3) is named "Ключ 4": channel indices start at zero, while channel names are
    // numbered from one.
    EXPECT_EQ(bus->GetChannel(3)->FindItem(QStringLiteral("OnOff"))->SourceName, QStringLiteral("Блок 1 - Ключ 4"));
    EXPECT_EQ(bus->OwnState()->FindItem(QStringLiteral("Lost"))->SourceName, QStringLiteral("Блок 1"));
    EXPECT_EQ(bus->OwnState()->Owner, bus);

    // SourceName was copied when the item was made, so renaming the node afterwards leaves it
    // unchanged.
    bus->SetName(QStringLiteral("Другое"));
    EXPECT_EQ(bus->OwnState()->FindItem(QStringLiteral("Lost"))->SourceName, QStringLiteral("Блок 1"));
}
