#pragma once
// The four stages of the reader's progress window, each named by the caption the
// operation gives Progress::begin:
//   0 "Чтение заголовочных данных"   Cancel offered
//   1 "Чтение журналов событий"      Cancel offered
//   2 "Визуализация данных"          no Cancel
//   3 "Экспорт журнала событий"      no Cancel

#include <QString>

namespace chronika::ProgressStages {

enum Stage : quint8 { HeaderStage = 0, JournalsStage = 1, DrawingStage = 2, ExportStage = 3 };

QString caption(quint8 stage);
/// The stage of a caption; -1 for a caption of no stage.
int stageOf(const QString &caption);
bool cancelable(quint8 stage);

} // namespace chronika::ProgressStages
