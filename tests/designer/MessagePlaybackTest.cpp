// The play button of the messages dialog: play, stop, the end of a sound, and the
// beep for a sound file that is gone.
#include "RecordingSoundPlayer.h"
#include "SoundsFolder.h"

#include "designer/MessagePlayback.h"
#include "model/TEventMessage.h"

#include "support/QtPrinters.h"

namespace {

using Glyph = MessagePlayback::Glyph;

// Each test starts with a fire message that has a sound file, a silent message, a recording player
// and a playback built over that player.
class MessagePlaybackTest : public SoundsFolder
{
protected:
    void SetUp() override
    {
        SoundsFolder::SetUp();
        // Every test plays or removes this sound, so a failure here stops the test at once.
        ASSERT_TRUE(m_fire.SetSoundFile(outsideFile(QStringLiteral("siren.wav"))));
        // Puts the playback in the button state that glyphFor gives the fire message.
        m_playback.reset(MessagePlayback::glyphFor(&m_fire));
    }

    TEventMessage m_fire{QStringLiteral("Fire"), QStringLiteral("Пожар"), 0xFFFFFF, 0x4040FF};
    // This message is never given a sound file, so its button is disabled.
    TEventMessage m_silent{QStringLiteral("Loss"), QStringLiteral("Узел утерян"), 0, 0xD0D0D0};
    RecordingSoundPlayer m_player;
    // Declared after m_player, which it is built over, so the player is constructed first and
    // destroyed last.
    MessagePlayback m_playback{m_player};
};

} // namespace

TEST_F(MessagePlaybackTest, Toggle_PlaysThenStops)
{
    m_playback.toggle(&m_fire);
    EXPECT_EQ(m_player.played, QStringList{m_fire.SoundPath()});
    EXPECT_TRUE(m_playback.playing());
    EXPECT_EQ(m_playback.glyph(), Glyph::Stop);

    m_playback.toggle(&m_fire);
    EXPECT_EQ(m_player.stops, 1);
    EXPECT_FALSE(m_playback.playing());
    EXPECT_EQ(m_playback.glyph(), Glyph::Play);
    EXPECT_EQ(m_player.played.size(), 1) << "a stop plays nothing";
}

TEST_F(MessagePlaybackTest, SoundEndsByItself_ButtonShowsPlayAgain)
{
    m_playback.toggle(&m_fire);
    // The recorder reports the end of the sound, as if it ran out by itself.
    m_player.finishPlayback();
    EXPECT_FALSE(m_playback.playing());
    EXPECT_EQ(m_playback.glyph(), Glyph::Play);

    m_playback.toggle(&m_fire);
    EXPECT_EQ(m_player.played.size(), 2) << "the next press plays again";
}

TEST_F(MessagePlaybackTest, PlaySoundWhilePlaying_StartsNothingNew)
{
    m_playback.PlaySound(m_fire.SoundPath());
    // A second play while the first still sounds is ignored.
    m_playback.PlaySound(m_fire.SoundPath());
    EXPECT_EQ(m_player.played.size(), 1);
}

TEST_F(MessagePlaybackTest, SoundFileGoneFromSounds_BeepsAndDoesNotPlay)
{
    // The file is deleted after it was set, so the message still names it.
    ASSERT_TRUE(QFile::remove(m_fire.SoundPath()));
    m_playback.toggle(&m_fire);
    EXPECT_EQ(m_player.beeps, 1);
    EXPECT_TRUE(m_player.played.isEmpty());
    EXPECT_FALSE(m_playback.playing());
    EXPECT_EQ(m_playback.glyph(), Glyph::Play);
}

TEST_F(MessagePlaybackTest, MessageWithoutSoundOrNone_ButtonDoesNothing)
{
    m_playback.toggle(&m_silent);
    // A null message is accepted and ignored.
    m_playback.toggle(nullptr);
    EXPECT_TRUE(m_player.played.isEmpty());
    EXPECT_EQ(m_player.beeps, 0);
    EXPECT_EQ(MessagePlayback::glyphFor(&m_silent), Glyph::PlayDisabled);
    EXPECT_EQ(MessagePlayback::glyphFor(nullptr), Glyph::PlayDisabled);
}

TEST_F(MessagePlaybackTest, StopAndClose_TouchThePlayerOnlyWhenItHoldsAFile)
{
    // Nothing has been played yet, so neither call reaches the player.
    m_playback.StopSound();
    m_playback.closePlayer();
    EXPECT_EQ(m_player.stops, 0);
    EXPECT_EQ(m_player.closes, 0);

    m_playback.toggle(&m_fire);
    // Once a file has been played, closing reaches the player exactly once.
    m_playback.closePlayer();
    EXPECT_EQ(m_player.closes, 1);
}
