/*
 * Tests how a TEventMessage takes, replaces and drops its sound file in the Sounds folder of a
 * scratch program folder. SetSoundFile copies a picked file into Sounds under a time-stamp name
 * that keeps the source's extension, and removes the former sound only once the copy exists.
 * SetSoundIfPresent accepts only a bare name of a file already in Sounds, and RemoveSoundFile
 * deletes only a file inside Sounds. Some tests swap the stamp clock through setTimeStampClock,
 * either to force every name to clash or to count how many stamps are drawn.
 */
#include "model/TEventMessage.h"

#include "ScratchProgramFolder.h"

class TEventMessageTest : public ScratchProgramFolder
{
protected:
    /// A sound file the user picks, outside the working folder.
    QString pickedSound(const QString &name, const QByteArray &content)
    {
        // The file lies in the program folder, not in sounds(), so the tests can tell the
        // message's copy apart from the picked source.
        const QString path = programFolder() + name;
        writeFile(path, content);
        return path;
    }

    // Each test gets a fresh fixture, so the message always starts without a sound.
    TEventMessage message{QStringLiteral("Fire"), QStringLiteral("Пожар"), 0xFFFFFF, 0x4040FF};
};

TEST_F(TEventMessageTest, SetSoundFile_CopiesUnderAStampKeepingTheExtension)
{
    ASSERT_TRUE(message.SetSoundFile(pickedSound("alarm.WaV", "RIFF1")));
    EXPECT_TRUE(message.HasSound());
    // The mixed-case ".WaV" shows the extension is kept exactly as typed.
    EXPECT_TRUE(message.SoundFile.endsWith(".WaV")) << qPrintable(message.SoundFile);
    // chopped(4) drops the four characters of ".WaV", so what remains must parse as a positive
    // number, the stamp.
    EXPECT_TRUE(message.SoundFile.chopped(4).toLongLong() > 0) << "a time stamp: " << qPrintable(message.SoundFile);
    EXPECT_EQ(readFile(sounds() + message.SoundFile), "RIFF1");
    // Sounds holds only the copy, because the source stayed in the program folder.
    EXPECT_EQ(entries(sounds()), QStringList{message.SoundFile});
}

TEST_F(TEventMessageTest, SetSoundFile_ReplacesTheOldSoundAfterTheCopy)
{
    ASSERT_TRUE(message.SetSoundFile(pickedSound("one.wav", "first")));
    const QString first = message.SoundFile;
    ASSERT_TRUE(message.SetSoundFile(pickedSound("two.mp3", "second")));
    EXPECT_NE(message.SoundFile, first);
    // One entry is left, so the first copy was deleted after the second one was made.
    EXPECT_EQ(entries(sounds()), QStringList{message.SoundFile});
    EXPECT_EQ(readFile(sounds() + message.SoundFile), "second");

    // Choosing the present sound itself used to delete it before copying it.
    ASSERT_TRUE(message.SetSoundFile(sounds() + message.SoundFile));
    // Whatever name is chosen this time, exactly one file remains and it still holds the earlier
    // content.
    EXPECT_EQ(entries(sounds()), QStringList{message.SoundFile});
    EXPECT_EQ(readFile(sounds() + message.SoundFile), "second");
}

TEST_F(TEventMessageTest, SetSoundFile_FailingCopyKeepsTheOldSound)
{
    ASSERT_TRUE(message.SetSoundFile(pickedSound("one.wav", "first")));
    const QString first = message.SoundFile;

    // Every name the clock offers is taken: the retries end, nothing changes.
    setTimeStampClock({[] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0)); }, [] {}});
    // Under the fixed clock, MakeTimeStampName gives the only name SetSoundFile can try, and
    // writing it first makes every attempt clash.
    const QString taken = MakeTimeStampName() + ".wav";
    writeFile(sounds() + taken, "someone else's");
    EXPECT_FALSE(message.SetSoundFile(pickedSound("two.wav", "second")));
    EXPECT_EQ(message.SoundFile, first);
    EXPECT_EQ(readFile(sounds() + first), "first");
    // The clashing foreign file is left as it was, not overwritten.
    EXPECT_EQ(readFile(sounds() + taken), "someone else's");
}

TEST_F(TEventMessageTest, SetSoundFile_MissingSourceOrFolderReturnsAtOnce)
{
    int stamps = 0;
    // Each stamp request moves the clock on by one millisecond and bumps stamps, so the counter
    // shows how many names were drawn.
    setTimeStampClock({[&] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0)).addMSecs(stamps++); }, [] {}});
    EXPECT_FALSE(message.SetSoundFile(QString()));
    EXPECT_FALSE(message.SetSoundFile(programFolder() + "missing.wav"));
    // Still zero: an empty or absent source is refused before any name is made.
    EXPECT_EQ(stamps, 0);

    QDir(sounds()).removeRecursively();
    EXPECT_FALSE(message.SetSoundFile(pickedSound("one.wav", "first")));
    // With Sounds removed, exactly one stamp is drawn, then the copy fails and no further attempt
    // follows.
    EXPECT_EQ(stamps, 1);
    EXPECT_FALSE(message.HasSound());
}

TEST_F(TEventMessageTest, SetSoundIfPresent_TakesOnlyPlainNamesOfPresentFiles)
{
    writeFile(sounds() + "present.wav", "x");
    writeFile(programFolder() + "outside.wav", "x");
    struct Row
    {
        const char *name;
        const char *expected;
    };
    // Only a bare name of a file present in Sounds is kept. Parent references, either path
    // separator and a drive prefix all clear the name, as does a missing file or an empty name.
    const Row rows[] = {
        {"present.wav", "present.wav"},
        {"missing.wav", ""}, // the earlier project's name does not survive
        {"", ""},
        {"../../outside.wav", ""},
        {"..", ""},
        {"sub/present.wav", ""},
        {"sub\\present.wav", ""},
        {"C:present.wav", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Set before every row, so an empty result proves the call cleared the earlier name
        // instead of leaving it.
        message.SoundFile = QStringLiteral("earlier.wav");
        message.SetSoundIfPresent(QString::fromLatin1(row.name));
        EXPECT_EQ(message.SoundFile, QLatin1String(row.expected));
    }
}

TEST_F(TEventMessageTest, RemoveSoundFile_DeletesOnlyItsOwnFile)
{
    ASSERT_TRUE(message.SetSoundFile(pickedSound("one.wav", "first")));
    message.RemoveSoundFile();
    EXPECT_FALSE(message.HasSound());
    // Removing the only sound leaves Sounds empty.
    EXPECT_TRUE(entries(sounds()).isEmpty());

    // Without a sound: nothing to delete, still no sound.
    writeFile(sounds() + "other.wav", "x");
    message.RemoveSoundFile();
    // other.wav is not the message's file, so it stays.
    EXPECT_EQ(entries(sounds()), QStringList{"other.wav"});

    // A name that leads out of Sounds is forgotten, not followed.
    writeFile(programFolder() + "victim.wav", "x");
    message.SoundFile = QStringLiteral("../../victim.wav");
    message.RemoveSoundFile();
    EXPECT_FALSE(message.HasSound());
    // The name is dropped, and the file it pointed at outside Sounds survives.
    EXPECT_TRUE(QFile::exists(programFolder() + "victim.wav"));
}
