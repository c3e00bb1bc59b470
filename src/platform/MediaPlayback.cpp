#include "platform/MediaPlayback.h"

#include "platform/MessageSink.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace lectern {

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent) {}

QMediaPlayer& MediaPlayback::Player()
{
    if (player_ != nullptr)
        return *player_;
    // The backend is loaded with the first media: a player that never plays
    // starts without it.
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    player_->setVideoSink(videoSink_);
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &MediaPlayback::MediaStatusChanged);
    connect(player_.get(), &QMediaPlayer::durationChanged, this, &MediaPlayback::lengthChanged);
    connect(player_.get(), &QMediaPlayer::hasVideoChanged, this, &MediaPlayback::hasVideoChanged);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        // The backend may follow its first error with more about the same
        // failure; the file counts as not open from the first on.
        state_ = State::Closed;
        Report(text.isEmpty() ? QString::fromUtf8("Файл не удаётся воспроизвести") : text);
    });
    return *player_;
}

MediaPlayback::~MediaPlayback()
{
    Close();
}

QString MediaPlayback::NotOpenText()
{
    return QString::fromUtf8("Медиафайл не открыт");
}

void MediaPlayback::OpenFile(const QString& path, const QString& name)
{
    Close();
    name_ = name;
    StartOpen();
    Player().setSource(QUrl::fromLocalFile(path));
}

void MediaPlayback::OpenDevice(std::unique_ptr<QIODevice> device, const QString& name)
{
    Close();
    name_ = name;
    device_ = std::move(device);
    StartOpen();
    Player().setSourceDevice(device_.get(), QUrl(name));
}

void MediaPlayback::StartOpen()
{
    reported_ = false;
    pendingSeek_ = -1;
    state_ = State::Stopped;
}

void MediaPlayback::Close()
{
    if (player_ == nullptr || (state_ == State::Closed && device_ == nullptr && player_->source().isEmpty()))
        return;
    player_->stop();
    // The backend lets go of the device before the device goes.
    player_->setSource(QUrl());
    device_.reset();
    state_ = State::Closed;
    pendingSeek_ = -1;
}

bool MediaPlayback::Play()
{
    if (!IsOpen()) {
        Messages().Show(NotOpenText(), MessageKind::Information);
        return false;
    }
    const qint64 length = Length();
    if (player_->mediaStatus() == QMediaPlayer::EndOfMedia || (length > 0 && Position() >= length)) {
        pendingSeek_ = -1;
        player_->setPosition(0);
    }
    player_->play();
    state_ = State::Playing;
    return true;
}

void MediaPlayback::Stop()
{
    if (state_ != State::Playing && state_ != State::Paused)
        return;
    player_->pause();
    state_ = State::Stopped;
}

bool MediaPlayback::Pause()
{
    switch (state_) {
    case State::Closed:
        Messages().Show(NotOpenText(), MessageKind::Information);
        return false;
    case State::Playing:
        player_->pause();
        state_ = State::Paused;
        break;
    case State::Paused:
        player_->play();
        state_ = State::Playing;
        break;
    case State::Stopped:
        break;
    }
    return true;
}

void MediaPlayback::Seek(qint64 milliseconds)
{
    if (!IsOpen())
        return;
    milliseconds = std::max<qint64>(0, milliseconds);
    if (const qint64 length = Length(); length > 0)
        milliseconds = std::min(milliseconds, length);
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    if (status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::NoMedia) {
        pendingSeek_ = milliseconds;
        return;
    }
    player_->setPosition(milliseconds);
}

qint64 MediaPlayback::Position() const
{
    if (pendingSeek_ >= 0)
        return pendingSeek_;
    return player_ != nullptr ? player_->position() : 0;
}

qint64 MediaPlayback::Length() const
{
    return player_ != nullptr ? player_->duration() : 0;
}

void MediaPlayback::SetVideoSink(QVideoSink* sink)
{
    videoSink_ = sink;
    if (player_ != nullptr)
        player_->setVideoSink(sink);
}

bool MediaPlayback::HasVideo() const
{
    return player_ != nullptr && player_->hasVideo();
}

void MediaPlayback::MediaStatusChanged()
{
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // The backend takes a position only after it has announced the media.
        if (pendingSeek_ >= 0)
            QMetaObject::invokeMethod(this, &MediaPlayback::ApplyPendingSeek, Qt::QueuedConnection);
        break;
    case QMediaPlayer::EndOfMedia:
        if (state_ == State::Playing)
            state_ = State::Stopped;
        break;
    default:
        break;
    }
}

void MediaPlayback::ApplyPendingSeek()
{
    if (pendingSeek_ < 0 || !IsOpen())
        return;
    const qint64 length = Length();
    player_->setPosition(length > 0 ? std::min(pendingSeek_, length) : pendingSeek_);
    pendingSeek_ = -1;
}

void MediaPlayback::Report(const QString& text)
{
    if (reported_)
        return;
    reported_ = true;
    Messages().Show(text + QStringLiteral("\r\n") + name_, MessageKind::Information);
}

bool AudioOutputAvailable()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

}  // namespace lectern
