/*
 * Wraps Qt's media player behind the backend interface. A session drives one player and passes its
 * signals on as the callbacks in MediaEvents, while video frames travel apart from these, through
 * a sink to the frame callback. The output is made first, because a session is built on it and
 * ties its player to it for life.
 */
#include "platform/media/QtMediaBackend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace lectern {
namespace {

class QtMediaOutput final : public MediaOutput {
public:
    QAudioOutput audio;
};

MediaSession::Status StatusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::NoMedia:
        return MediaSession::Status::NoMedia;
    case QMediaPlayer::LoadingMedia:
        return MediaSession::Status::Loading;
    case QMediaPlayer::LoadedMedia:
        return MediaSession::Status::Loaded;
    case QMediaPlayer::BufferedMedia:
        return MediaSession::Status::Buffered;
    case QMediaPlayer::EndOfMedia:
        return MediaSession::Status::EndOfMedia;
    // Stalled, buffering and invalid media all end up here, so Other alone does not tell a
    // failure; the error text comes through the failed event.
    default:
        return MediaSession::Status::Other;
    }
}

class QtMediaSession final : public MediaSession {
public:
    // Connected before a source can be set, so no early status is missed. Any callback may be
    // empty, hence the test at each signal.
    QtMediaSession(QtMediaOutput& output, MediaEvents events) : events_(std::move(events))
    {
        // The player does not take ownership of the audio output; it stays with the caller.
        player_.setAudioOutput(&output.audio);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this] {
            if (events_.statusChanged)
                events_.statusChanged();
        });
        QObject::connect(&player_, &QMediaPlayer::durationChanged, &player_, [this](qint64 length) {
            if (events_.lengthChanged)
                events_.lengthChanged(length);
        });
        QObject::connect(&player_, &QMediaPlayer::hasVideoChanged, &player_, [this](bool hasVideo) {
            if (events_.hasVideoChanged)
                events_.hasVideoChanged(hasVideo);
        });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (events_.failed)
                                 events_.failed(text);
                         });
        // With the sink as context, a frame delivered from another thread is queued to the sink's
        // own thread. The conversion to an image is costly and is done only for a valid frame that
        // someone receives.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            if (frames_ && frame.isValid())
                frames_(frame.toImage());
        });
    }

    void SetSource(const QUrl& url) override { player_.setSource(url); }
    // The player reads the device without owning it, so the device must stay alive while it is the
    // source.
    void SetSourceDevice(QIODevice* device, const QUrl& url) override { player_.setSourceDevice(device, url); }
    void Play() override { player_.play(); }
    void Pause() override { player_.pause(); }
    void Stop() override { player_.stop(); }
    void SetPosition(qint64 milliseconds) override { player_.setPosition(milliseconds); }
    qint64 Position() const override { return player_.position(); }
    qint64 Duration() const override { return player_.duration(); }
    bool HasVideo() const override { return player_.hasVideo(); }
    Status CurrentStatus() const override { return StatusOf(player_.mediaStatus()); }

    void SetFrames(std::function<void(const QImage&)> frames) override
    {
        frames_ = std::move(frames);
        // Tests the member, since the parameter is unspecified after the move. An empty callback
        // detaches the sink, and the player then has nowhere to send frames.
        player_.setVideoSink(frames_ ? &sink_ : nullptr);
    }

private:
    // Both callbacks stand before the sink and the player, so they still exist if either signals
    // while it is destroyed.
    MediaEvents events_;
    std::function<void(const QImage&)> frames_;
    // Declared before the player, which sends its frames here until it goes.
    QVideoSink sink_;
    QMediaPlayer player_;
};

}  // namespace

std::unique_ptr<MediaOutput> QtMediaBackend::CreateOutput()
{
    return std::make_unique<QtMediaOutput>();
}

std::unique_ptr<MediaSession> QtMediaBackend::CreateSession(MediaOutput& output, MediaEvents events)
{
    // Every output comes from CreateOutput.
    return std::make_unique<QtMediaSession>(static_cast<QtMediaOutput&>(output), std::move(events));
}

bool QtMediaBackend::AudioOutputAvailable()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

}  // namespace lectern
