#pragma once
// A throw-away program folder for designer tests: the executable folder points at
// it, and it holds copies of the built templates.zip and AddStIcons.icl, so new
// projects are made from the shipped template set. The dialog service records.

#include "platform/Paths.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

class DesignerFolder : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QString builtProgramFolder() { return QStringLiteral(BUILT_PROGRAM_DIR "/"); }
    QString programFolder() const { return Paths::executableFolder(); }
    RecordingDialogService &dialogs() { return **m_dialogs; }
    /// The texts of the boxes shown so far, in order.
    QStringList shownTexts() const;

    QTemporaryDir m_programFolder;

private:
    std::optional<RecordingDialogs> m_dialogs;
};
