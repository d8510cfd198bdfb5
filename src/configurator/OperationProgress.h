#pragma once
// The progress window as a device operation drives it. Besides the shared progress
// shape it learns which operation runs (its picture), the stage (caption, Cancel
// button and bar), and the operation's cancel flag, which its Cancel button sets while
// the serial link waits for a reply.
//
// The calls of one operation, in order:
//   setOperation(op); setCancelFlag(&flag); setStage(Preparing); begin(caption, 0)
//       (compare starts in Transfer at once)
//   setStage(Transfer); begin(caption, number of list lines)    when the list is built
//   step() per handled line; reportError(text) when a request failed
//   setStage(Decoding); setPosition(number of list lines)       reads and compare
//   end(); setCancelFlag(nullptr)
// begin's caption is always stageCaption(op, stage); the first begin shows the window.

#include "platform/Progress.h"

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

class OperationProgress : public Progress
{
public:
    virtual void setOperation(DeviceOperation operation) = 0;
    virtual void setStage(OperationStage stage) = 0;
    /// The flag Cancel sets; null when no operation runs. Showing the window clears it.
    virtual void setCancelFlag(bool *flag) = 0;
};
