/*
 * Tracks one playback on the shared player. PlaySound and StopSound set m_playing and the glyph,
 * the player's finished signal resets both, and setGlyph emits glyphChanged only when the glyph
 * actually changes.
 */
#include "designer/MessagePlayback.h"

#include "designer/SoundPlayer.h"
#include "model/TEventMessage.h"
#include "platform/Paths.h"

MessagePlayback::MessagePlayback(SoundPlayer &player) : m_player(player)
{
    connect(&m_player, &SoundPlayer::finished, this, &MessagePlayback::onFinished);
}

void MessagePlayback::reset(Glyph glyph)
{
    m_playing = false;
    setGlyph(glyph);
}

void MessagePlayback::PlaySound(const QString &path)
{
    // A play request while a sound is already playing is ignored rather than restarting the sound.
    if (m_playing)
        return;
    if (!Paths::fileExists(path)) {
        // A missing file only beeps; m_playing stays false and the glyph stays unchanged.
        m_player.beep();
        return;
    }
    m_player.play(path);
    m_playing = true;
    setGlyph(Glyph::Stop);
}

void MessagePlayback::StopSound()
{
    // A player that holds no file has nothing to stop, and the state is left untouched.
    if (m_player.fileName().isEmpty())
        return;
    m_player.stop();
    m_playing = false;
    setGlyph(Glyph::Play);
}

void MessagePlayback::toggle(const TEventMessage *message)
{
    if (!message || !message->HasSound())
        return;
    // Chooses by m_playing rather than by asking the player, so after reset the next press plays.
    if (m_playing)
        StopSound();
    else
        PlaySound(message->SoundPath());
}

void MessagePlayback::closePlayer()
{
    if (m_player.fileName().isEmpty())
        return;
    try {
        m_player.close();
    } catch (...) {
        // Closing the dialog must not fail over a player that will not let go.
    }
}

MessagePlayback::Glyph MessagePlayback::glyphFor(const TEventMessage *message)
{
    return message && message->HasSound() ? Glyph::Play : Glyph::PlayDisabled;
}

void MessagePlayback::onFinished()
{
    m_playing = false;
    setGlyph(Glyph::Play);
}

void MessagePlayback::setGlyph(Glyph glyph)
{
    // An unchanged glyph sends no signal, so listeners hear only real changes.
    if (m_glyph == glyph)
        return;
    m_glyph = glyph;
    emit glyphChanged(glyph);
}
