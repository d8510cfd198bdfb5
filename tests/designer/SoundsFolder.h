#pragma once
// A throw-away program folder whose working folder has an empty Sounds folder, and
// a dialog service that records: enough for the event messages and their sounds.

#include "platform/Paths.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

class SoundsFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        Paths::setExecutableFolder(m_folder.path());
        ASSERT_TRUE(QDir().mkpath(Paths::workingFolder() + QStringLiteral("Sounds")));
        m_dialogs.emplace();
    }
    void TearDown() override
    {
        m_dialogs.reset();
        Paths::setExecutableFolder(QString());
    }

    RecordingDialogService &dialogs() { return **m_dialogs; }

    /// A file outside the project, as the user would choose it.
    QString outsideFile(const QString &name, const QByteArray &content = "RIFF....WAVE")
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir m_folder;

private:
    std::optional<RecordingDialogs> m_dialogs;
};
