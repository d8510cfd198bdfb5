#pragma once
// The lines of the designer's progress log without the time of day in front
// ("9:05:33 - Начало чтения" reads " - Начало чтения"); a line without a time fails.

#include "designer/windows/TfrmProgress.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

inline QStringList logTextsOf(const TfrmProgress &progress)
{
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d"));
    QStringList texts;
    for (const QString &line : progress.logLines()) {
        EXPECT_TRUE(time.match(line).hasMatch()) << line.toStdString();
        texts << QString(line).remove(time);
    }
    return texts;
}
