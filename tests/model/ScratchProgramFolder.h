#pragma once
// A throw-away program folder for model tests: the executable folder points at it
// and it holds tmpprjct/ with Templates/, Plans/ and Sounds/, as an open project has.

#include "model/FileHelpers.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ScratchProgramFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Paths::setExecutableFolder(m_dir.path());
        for (const char *folder : {"tmpprjct", "tmpprjct/Templates", "tmpprjct/Plans", "tmpprjct/Sounds"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
        // Distinct stamps without sleeping: every call moves the clock on by 1 ms.
        m_tick = 0;
        setTimeStampClock({[this] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)).addMSecs(m_tick++); }, [] {}});
    }

    void TearDown() override
    {
        resetTimeStampClock();
        Paths::setExecutableFolder(QString());
    }

    QString programFolder() const { return Paths::executableFolder(); }
    QString templates() const { return Paths::workingFolder() + QStringLiteral("Templates/"); }
    QString plans() const { return Paths::workingFolder() + QStringLiteral("Plans/"); }
    QString sounds() const { return Paths::workingFolder() + QStringLiteral("Sounds/"); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// Names in a folder, sorted; hidden ones too.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    qint64 m_tick = 0;
};
