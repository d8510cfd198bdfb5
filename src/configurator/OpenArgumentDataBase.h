#pragma once
// Opening the argument database when the configurator starts.

#include "configurator/RunFailure.h"
#include "configurator/TDataBase.h"

#include <memory>

/// The file at path, or else the same path beside the program (a name that differs in
/// letter case only is found too). A missing file, or one that cannot be connected,
/// shows "Не удается подключиться к базе данных. Работа приложения будет завершена"
/// (not in a batch run), sets the result code 6 and gives nothing.
std::unique_ptr<TDataBase> openArgumentDataBase(const QString &path, RunControl *run);
