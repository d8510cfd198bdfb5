/*
 * Plays sound files through one media player made on first use, and reports the end of each sound
 * by `finished` and problems by `failed`. The player and its output are made only when an audio
 * output exists. `stop` and `close` act on the player only if it was made. `close` also clears the
 * name that `fileName` reports.
 */
#include "designer/sound/QtSoundPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject *parent) : SoundPlayer(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool QtSoundPlayer::ensurePlayer()
{
    // Made once; later plays reuse the same player and its connections.
    if (m_player)
        return true;
    if (!hasAudioOutput())
        return false;
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        // Any stop, whether the sound ran out or `stop()` was called, emits `finished`.
        if (state == QMediaPlayer::StoppedState)
            emit finished();
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                if (error == QMediaPlayer::NoError)
                    return;
                // `m_fileName` holds the path of the last `play`, so the message names that file.
                QString message = QStringLiteral("Не удается воспроизвести файл %1").arg(m_fileName);
                if (!text.isEmpty())
                    message += QStringLiteral(": ") + text;
                emit failed(message);
            });
    return true;
}

void QtSoundPlayer::play(const QString &path)
{
    m_fileName = path;
    if (!ensurePlayer()) {
        // Nothing to play on: the sound is over as soon as it began.
        QMetaObject::invokeMethod(this, &SoundPlayer::finished, Qt::QueuedConnection);
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QtSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void QtSoundPlayer::close()
{
    if (m_player) {
        m_player->stop();
        // An empty source detaches the player from the file that was playing.
        m_player->setSource(QUrl());
    }
    m_fileName.clear();
}

void QtSoundPlayer::beep()
{
    QApplication::beep();
}
