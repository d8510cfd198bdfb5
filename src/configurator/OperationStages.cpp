/*
 * Maps an operation and a stage to the progress caption. Only the Transfer stage depends on the
 * operation.
 */
#include "configurator/OperationStages.h"

QString stageCaption(DeviceOperation operation, OperationStage stage)
{
    switch (stage) {
    case OperationStage::Preparing:
        return QStringLiteral("  Подготовка данных");
    case OperationStage::Decoding:
        return QStringLiteral("  Декодирование данных");
    case OperationStage::Transfer:
        break;
    }
    // Compare, and any value outside the enum, falls through to the comparison caption.
    switch (operation) {
    case DeviceOperation::ReadAll:
    case DeviceOperation::ReadSelected:
        return QStringLiteral("  Чтение данных");
    case DeviceOperation::WriteAll:
    case DeviceOperation::WriteSelected:
        return QStringLiteral("  Запись данных");
    case DeviceOperation::Compare:
        break;
    }
    return QStringLiteral("  Сравнение данных");
}

// Only the transfer can be cancelled.
bool stageCancelable(OperationStage stage)
{
    return stage == OperationStage::Transfer;
}
