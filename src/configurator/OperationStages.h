#pragma once
// What the progress window shows of a device operation beyond the shared progress
// shape (platform/Progress.h): which operation runs (its picture) and its stage
// (caption, Cancel button and bar). The configurator's progress window implements both.
//
// The calls of one operation, in order:
//   setOperation(op); setStage(Preparing); begin(caption, 0)      compare: Transfer at once
//   setStage(Transfer); begin(caption, number of list lines)      when the list is built
//   step() per handled line; reportError(text) when a request failed
//   setStage(Decoding); setPosition(number of list lines)         reads and compare
//   end()
// begin's caption is always stageCaption(op, stage); the first begin shows the window.
// The operation's cancel flag is handed over with setCancelFlag before the first begin.

#include <QString>
#include <QtGlobal>

enum class DeviceOperation : quint8 { ReadAll = 0, WriteAll = 1, ReadSelected = 2, WriteSelected = 3, Compare = 4 };

/// Preparing and decoding cannot be cancelled; the transfer can.
enum class OperationStage : quint8 { Preparing = 0, Transfer = 1, Decoding = 2 };

/// "  Подготовка данных", "  Чтение данных", "  Запись данных", "  Сравнение данных",
/// "  Декодирование данных" (each begins with two blanks).
QString stageCaption(DeviceOperation operation, OperationStage stage);

/// Whether the Cancel button is enabled in the stage.
bool stageCancelable(OperationStage stage);

class OperationStages
{
public:
    virtual ~OperationStages() = default;

    virtual void setOperation(DeviceOperation operation) = 0;
    virtual void setStage(OperationStage stage) = 0;
};
