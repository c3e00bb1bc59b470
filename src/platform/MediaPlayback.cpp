#include "platform/MediaPlayback.h"

#include "platform/MessageSink.h"
#include "platform/UntaggedDevice.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace lectern {
namespace {

// The message when the backend fails without a text of its own.
QString UnplayableText()
{
    return QString::fromUtf8("Файл не удаётся воспроизвести");
}

}  // namespace

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent) {}

MediaPlayback::~MediaPlayback()
{
    Release();
}

void MediaPlayback::MakePlayer()
{
    // The backend is loaded with the first media: a playback that never
    // plays starts without it.
    if (output_ == nullptr)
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
        playWhenLoaded_ = false;
        Report(text.isEmpty() ? UnplayableText() : text);
    });
}

void MediaPlayback::Release()
{
    if (player_ == nullptr)
        return;
    player_->stop();
    // The backend tears its pipeline down while the player lives: a player
    // destroyed with its media hears from the pipeline after it has gone.
    // The backend lets go of the device before the device goes.
    player_->setSource(QUrl());
    player_.reset();
    device_.reset();
}

QString MediaPlayback::NotOpenText()
{
    return QString::fromUtf8("Медиафайл не открыт");
}

void MediaPlayback::OpenFile(const QString& path, const QString& name)
{
    // The backend reads a file of its own from the first moment, racing the
    // set-up it finishes on this thread, and a seek at the end of that set-up
    // can deadlock with its reading threads. Bytes that this thread hands
    // over arrive only after the set-up. A file that does not open goes to
    // the backend by name, which reports it.
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadOnly)) {
        OpenSource(std::move(file), QUrl::fromLocalFile(path), name);
        return;
    }
    Close();
    name_ = name;
    StartOpen();
    player_->setSource(QUrl::fromLocalFile(path));
}

void MediaPlayback::OpenDevice(std::unique_ptr<QIODevice> device, const QString& name)
{
    OpenSource(std::move(device), QUrl(name), name);
}

void MediaPlayback::OpenSource(std::unique_ptr<QIODevice> device, const QUrl& url, const QString& name)
{
    Close();
    name_ = name;
    if (device->isSequential())
        device_ = std::move(device);
    else
        device_ = std::make_unique<UntaggedDevice>(std::move(device));
    StartOpen();
    player_->setSourceDevice(device_.get(), url);
}

void MediaPlayback::StartOpen()
{
    MakePlayer();
    reported_ = false;
    pendingSeek_ = -1;
    playWhenLoaded_ = false;
    state_ = State::Stopped;
}

void MediaPlayback::Close()
{
    // Each media gets a player of its own (made as it opens): the backend
    // keeps one reader of devices per player, and calls it queued for the
    // media before would reach the next one (a seek of the new device to an
    // old offset).
    Release();
    state_ = State::Closed;
    pendingSeek_ = -1;
    playWhenLoaded_ = false;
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
    StartPlaying();
    return true;
}

bool MediaPlayback::Loading() const
{
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    return status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::NoMedia;
}

void MediaPlayback::StartPlaying()
{
    // While the backend is still building its pipeline, a playing player
    // would seek when it is stopped or given another file, and such a seek
    // can deadlock with that building: it starts once the media is loaded.
    if (Loading())
        playWhenLoaded_ = true;
    else
        player_->play();
    state_ = State::Playing;
}

void MediaPlayback::HoldPlaying(State held)
{
    if (playWhenLoaded_)
        playWhenLoaded_ = false;
    else
        player_->pause();
    state_ = held;
}

void MediaPlayback::Stop()
{
    if (state_ != State::Playing && state_ != State::Paused)
        return;
    HoldPlaying(State::Stopped);
}

bool MediaPlayback::Pause()
{
    switch (state_) {
    case State::Closed:
        Messages().Show(NotOpenText(), MessageKind::Information);
        return false;
    case State::Playing:
        HoldPlaying(State::Paused);
        break;
    case State::Paused:
        StartPlaying();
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
    if (Loading()) {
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
        if (pendingSeek_ >= 0 || playWhenLoaded_)
            QMetaObject::invokeMethod(this, &MediaPlayback::ApplyPending, Qt::QueuedConnection);
        break;
    case QMediaPlayer::EndOfMedia:
        if (state_ == State::Playing)
            state_ = State::Stopped;
        break;
    default:
        break;
    }
}

void MediaPlayback::ApplyPending()
{
    // A call queued for the media before finds this one still loading.
    if (!IsOpen() || Loading())
        return;
    if (pendingSeek_ >= 0) {
        const qint64 length = Length();
        player_->setPosition(length > 0 ? std::min(pendingSeek_, length) : pendingSeek_);
        pendingSeek_ = -1;
    }
    if (playWhenLoaded_) {
        playWhenLoaded_ = false;
        player_->play();
    }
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
