// The program's sound player on a machine without an audio output, as on the
// build machines: every sound is silent, ends at once and reports no error.
#include "designer/sound/QtSoundPlayer.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QtSoundPlayer, NoAudioOutput_PlaysSilentlyAndEndsWithoutError)
{
    if (QtSoundPlayer::hasAudioOutput())
        GTEST_SKIP() << "this machine has an audio output; the silent path is not taken";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("siren.wav"));
    for (const QString &file : {path, folder.filePath(QStringLiteral("missing.wav"))}) {
        SCOPED_TRACE(file.toStdString());
        QtSoundPlayer player;
        QSignalSpy finished(&player, &SoundPlayer::finished);
        QSignalSpy failed(&player, &SoundPlayer::failed);
        player.play(file);
        EXPECT_EQ(player.fileName(), file);
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(failed.count(), 0);
        player.stop();
        player.close();
        EXPECT_TRUE(player.fileName().isEmpty());
    }
}
