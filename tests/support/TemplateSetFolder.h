#pragma once
// A throw-away program folder whose working folder holds the small test template
// set (tests/data/model/templates), for benchmarks that build networks. Time-stamp
// names come from a clock that steps one millisecond per name, so nothing sleeps
// the 10 ms the program waits before each new file. The executable folder and the
// clock are put back when the object goes.

#include <QDateTime>
#include <QTemporaryDir>

class TemplateSetFolder
{
public:
    TemplateSetFolder();
    ~TemplateSetFolder();
    TemplateSetFolder(const TemplateSetFolder &) = delete;
    TemplateSetFolder &operator=(const TemplateSetFolder &) = delete;

private:
    QTemporaryDir m_dir;
    QDateTime m_now{QDate(2026, 1, 1), QTime(0, 0)};
};
