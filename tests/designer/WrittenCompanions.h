#pragma once
// The configurator and the journal reader written out of the designer beside it as
// QV.exe and QX.exe, as the designer's start-up writes them, for tests that run them.

#include "designer/CompanionPrograms.h"
#include "designer/EmbeddedPrograms.h"

#include <gtest/gtest.h>

#include <memory>

/// Writes both programs into the folder and waits until they are there; a failure
/// fails the test (check with ASSERT_NO_FATAL_FAILURE).
inline void writeOutCompanions(const QString &programFolder, std::unique_ptr<CompanionPrograms> &companions)
{
    companions = std::make_unique<CompanionPrograms>(
        programFolder, std::vector<CompanionPrograms::Program>{{QStringLiteral("QV.exe"), EmbeddedPrograms::tunexa()},
                                                               {QStringLiteral("QX.exe"), EmbeddedPrograms::chronika()}});
    companions->writeOut();
    const Result<void> written = companions->waitUntilWritten();
    ASSERT_TRUE(written) << written.errorText().toStdString();
}
