#pragma once
// The template set as the build made it, opened the way the programs open it: a
// throw-away program folder holding copies of the built templates.zip and
// AddStIcons.icl, with the archive unpacked into tmpprjct/ as a new project does.

#include "model/FileHelpers.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class BuiltTemplateSet : public testing::Test
{
protected:
    /// The program folder of the build: templates.zip, Data/ and AddStIcons.icl.
    static QString builtProgramFolder() { return QStringLiteral(BUILT_PROGRAM_DIR "/"); }

    void SetUp() override
    {
        ASSERT_TRUE(m_programFolder.isValid());
        Paths::setExecutableFolder(m_programFolder.path());
        m_tick = 0;
        setTimeStampClock({[this] { return QDateTime(QDate(2026, 12, 13), QTime(20, 0)).addMSecs(m_tick++); }, [] {}});
        for (const char *name : {"templates.zip", "AddStIcons.icl"})
            ASSERT_TRUE(QFile::copy(builtProgramFolder() + QLatin1String(name), programFolder() + QLatin1String(name)))
                << name << " was not built";
    }

    void TearDown() override
    {
        resetTimeStampClock();
        Paths::setExecutableFolder(QString());
    }

    /// Unpacks templates.zip into tmpprjct/, as a new project starts.
    void unpackTemplates();

    QString programFolder() const { return Paths::executableFolder(); }
    QString templates() const { return Paths::workingFolder() + QStringLiteral("Templates/"); }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// Whether the folder holds a file of exactly this name, letter case included.
    static bool holdsExactName(const QString &folder, const QString &name)
    {
        return QDir(folder).entryList(QDir::Files).contains(name, Qt::CaseSensitive);
    }

private:
    QTemporaryDir m_programFolder;
    qint64 m_tick = 0;
};
