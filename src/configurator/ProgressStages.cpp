/*
 * Gives progress captions and Cancel states for raw operation and stage numbers. For numbers
 * outside the known ones it answers nothing, so the window keeps what it shows. It also formats
 * the percentage.
 */
#include "configurator/ProgressStages.h"

namespace tunexa::ProgressStages {

std::optional<QString> caption(quint8 operation, quint8 stage)
{
    switch (stage) {
    case kPreparingStage:
        return QStringLiteral("  Подготовка данных");
    case kTransferStage:
        // In the transfer stage an unknown operation gives nothing rather than a caption.
        switch (operation) {
        case kReadAllOperation:
        case kReadSelectedOperation:
            return QStringLiteral("  Чтение данных");
        case kWriteAllOperation:
        case kWriteSelectedOperation:
            return QStringLiteral("  Запись данных");
        case kCompareOperation:
            return QStringLiteral("  Сравнение данных");
        default:
            return std::nullopt;
        }
    case kDecodingStage:
        return QStringLiteral("  Декодирование данных");
    default:
        return std::nullopt;
    }
}

std::optional<bool> cancelEnabled(quint8 stage)
{
    // Only the transfer can be cancelled; unknown stages give nothing.
    switch (stage) {
    case kPreparingStage:
    case kDecodingStage:
        return false;
    case kTransferStage:
        return true;
    default:
        return std::nullopt;
    }
}

QString percentText(int position, int maximum)
{
    // A list without requests has nothing to divide by.
    const qint64 percent = maximum > 0 ? qint64(position) * 100 / maximum : 0;
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace tunexa::ProgressStages
