/*
 * Looks up each progress stage's caption and whether it may be cancelled in one fixed table, and
 * formats a position as a percent text. StageOf finds a stage only by an exact caption match.
 */
#include "journal/ReaderProgress.h"

#include <array>

namespace chronika {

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

QString ReaderProgress::StageCaption(quint8 stage)
{
    return stage < kStages.size() ? QString::fromUtf8(kStages[stage].caption) : QString();
}

int ReaderProgress::StageOf(const QString &caption)
{
    for (std::size_t stage = 0; stage < kStages.size(); ++stage)
        if (caption == QString::fromUtf8(kStages[stage].caption))
            return int(stage);
    return -1;
}

bool ReaderProgress::StageCancelable(quint8 stage)
{
    return stage < kStages.size() && kStages[stage].cancelable;
}

QString ReaderProgress::PercentText(int position, int maximum)
{
    // The product is taken in 64 bits so that position * 100 cannot overflow int; e.g. position
    // 250 of maximum 500 gives 25000 / 500 = 50, shown as "50%".
    const int percent = maximum > 0 ? int(qint64(position) * 100 / maximum) : 0;
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace chronika
