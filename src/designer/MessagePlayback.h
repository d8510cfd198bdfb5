#pragma once
// The play button of the messages dialog: whether a sound started from the dialog
// plays, and the picture the button shows (play, stop, or play greyed out for a
// message without sound). Pressing the button while a sound plays stops it; when
// playback ends by itself the button shows play again.

#include <QObject>
#include <QString>

class SoundPlayer;
class TEventMessage;

class MessagePlayback : public QObject
{
    Q_OBJECT

public:
    enum class Glyph { Play, Stop, PlayDisabled };

    explicit MessagePlayback(SoundPlayer &player);

    bool playing() const { return m_playing; }
    Glyph glyph() const { return m_glyph; }

    /// Another message took the focus: nothing counts as playing any more, and the
    /// button shows the glyph of that message.
    void reset(Glyph glyph);
    /// Plays the file unless a sound plays already; a missing file beeps instead.
    void PlaySound(const QString &path);
    /// Stops the player when it holds a file.
    void StopSound();
    /// The play button: nothing for no message or one without sound; stops a sound
    /// that plays, else plays the message's sound.
    void toggle(const TEventMessage *message);
    /// The dialog closes: the player lets go of its file; what goes wrong is ignored.
    void closePlayer();

    /// The button's glyph for a message: play with a sound, greyed out without.
    static Glyph glyphFor(const TEventMessage *message);

signals:
    void glyphChanged(MessagePlayback::Glyph glyph);

private:
    void onFinished();
    void setGlyph(Glyph glyph);

    SoundPlayer &m_player;
    bool m_playing = false;
    Glyph m_glyph = Glyph::PlayDisabled;
};
