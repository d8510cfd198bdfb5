/*
 * Keeps the stage captions and Cancel choices in one table, indexed by stage number, which the
 * three lookups read.
 */
#include "journal/ProgressStages.h"

#include <array>

namespace chronika::ProgressStages {

namespace {

struct StageLook
{
    const char *caption;
    bool cancelable;
};

constexpr std::array<StageLook, 4> kStages = {{
    {"Чтение заголовочных данных", true},
    {"Чтение журналов событий", true},
    {"Визуализация данных", false},
    {"Экспорт журнала событий", false},
}};

} // namespace

QString caption(quint8 stage)
{
    // A stage past the table gets an empty caption here and no Cancel in cancelable().
    return stage < kStages.size() ? QString::fromUtf8(kStages[stage].caption) : QString();
}

int stageOf(const QString &text)
{
    // The first stage whose caption equals the text exactly wins.
    for (std::size_t stage = 0; stage < kStages.size(); ++stage)
        if (text == QString::fromUtf8(kStages[stage].caption))
            return int(stage);
    return -1;
}

bool cancelable(quint8 stage)
{
    return stage < kStages.size() && kStages[stage].cancelable;
}

} // namespace chronika::ProgressStages
