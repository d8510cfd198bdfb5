#pragma once
// The reader's progress window as its operations see it: the shared progress
// shape, plus the caller's cancel flag. The request layer reads that flag while it
// waits for a device, so Cancel stops a read in the middle of a wait; showing a
// stage clears it.
//
// Stages, chosen by the caption given to begin():
//   0 "Чтение заголовочных данных"   Cancel enabled
//   1 "Чтение журналов событий"      Cancel enabled
//   2 "Визуализация данных"          no Cancel
//   3 "Экспорт журнала событий"      no Cancel

#include "platform/Progress.h"

#include <QString>

namespace chronika {

class ReaderProgress : public Progress
{
public:
    enum Stage : quint8 { HeaderStage = 0, JournalsStage = 1, DrawingStage = 2, ExportStage = 3 };

    /// The flag Cancel sets. It belongs to the running operation, which hands it
    /// over before each begin(); end() lets go of it.
    virtual void setCancelFlag(bool *flag) = 0;

    static QString StageCaption(quint8 stage);
    /// The stage of a caption; -1 for a caption of no stage.
    static int StageOf(const QString &caption);
    static bool StageCancelable(quint8 stage);
    /// position * 100 div maximum, followed by "%"; "0%" while the maximum is 0.
    static QString PercentText(int position, int maximum);
};

} // namespace chronika
