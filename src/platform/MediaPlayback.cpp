#include "platform/MediaPlayback.h"

#include "platform/MediaBackend.h"
#include "platform/MessageSink.h"
#include "platform/UntaggedDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPluginLoader>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace lectern {
namespace {

// The message when the backend fails without a text of its own.
QString UnplayableText()
{
    return QString::fromUtf8("Файл не удаётся воспроизвести");
}

constexpr const char* kPluginFile = "lectern_media.so";

// Beside the player (as built) or in PREFIX/lib/lectern/media for PREFIX/bin.
QString PluginFile()
{
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& folder : {bin, QDir::cleanPath(bin + QStringLiteral("/../lib/lectern/media"))}) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(kPluginFile));
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

// The plugin's backend, loaded into loader; nullptr (after a line on the
// standard error) when there is none. Qt keeps one instance per plugin.
MediaBackend* LoadBackend(QPluginLoader& loader)
{
    const QString file = PluginFile();
    if (file.isEmpty()) {
        std::fprintf(stderr, "lectern: the multimedia plugin %s is missing; sounds and videos do not play\n",
                     kPluginFile);
        return nullptr;
    }
    loader.setFileName(file);
    auto* backend = qobject_cast<MediaBackend*>(loader.instance());
    if (backend == nullptr)
        std::fprintf(stderr, "lectern: the multimedia plugin %s does not load: %s\n", qPrintable(file),
                     qPrintable(loader.errorString()));
    return backend;
}

MediaSession::Status StatusOf(const MediaSession* player)
{
    return player != nullptr ? player->CurrentStatus() : MediaSession::Status::NoMedia;
}

}  // namespace

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent) {}

MediaPlayback::~MediaPlayback()
{
    Release();
}

bool MediaPlayback::MakePlayer()
{
    // The backend is loaded with the first media: a playback that never
    // plays starts without it, and the program without the plugin.
    if (plugin_ == nullptr)
        plugin_ = std::make_unique<QPluginLoader>();
    MediaBackend* backend =
        plugin_->isLoaded() ? qobject_cast<MediaBackend*>(plugin_->instance()) : LoadBackend(*plugin_);
    if (backend == nullptr)
        return false;
    if (output_ == nullptr)
        output_ = backend->CreateOutput();
    MediaEvents events;
    events.statusChanged = [this] { MediaStatusChanged(); };
    events.lengthChanged = [this](qint64 length) { emit lengthChanged(length); };
    events.hasVideoChanged = [this](bool hasVideo) { emit hasVideoChanged(hasVideo); };
    events.failed = [this](const QString& text) {
        // The backend may follow its first error with more about the same
        // failure; the file counts as not open from the first on.
        state_ = State::Closed;
        playWhenLoaded_ = false;
        Report(text.isEmpty() ? UnplayableText() : text);
    };
    player_ = backend->CreateSession(*output_, std::move(events));
    player_->SetFrames(frames_);
    return true;
}

void MediaPlayback::Release()
{
    if (player_ == nullptr)
        return;
    player_->Stop();
    // The backend tears its pipeline down while the player lives: a player
    // destroyed with its media hears from the pipeline after it has gone.
    // The backend lets go of the device before the device goes.
    player_->SetSource(QUrl());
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
    if (StartOpen())
        player_->SetSource(QUrl::fromLocalFile(path));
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
    if (StartOpen())
        player_->SetSourceDevice(device_.get(), url);
}

bool MediaPlayback::StartOpen()
{
    reported_ = false;
    pendingSeek_ = -1;
    playWhenLoaded_ = false;
    if (!MakePlayer()) {
        device_.reset();
        Report(UnplayableText());
        return false;
    }
    state_ = State::Stopped;
    return true;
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
    if (StatusOf(player_.get()) == MediaSession::Status::EndOfMedia || (length > 0 && Position() >= length)) {
        pendingSeek_ = -1;
        player_->SetPosition(0);
    }
    StartPlaying();
    return true;
}

bool MediaPlayback::Loading() const
{
    const MediaSession::Status status = StatusOf(player_.get());
    return status == MediaSession::Status::Loading || status == MediaSession::Status::NoMedia;
}

void MediaPlayback::StartPlaying()
{
    // While the backend is still building its pipeline, a playing player
    // would seek when it is stopped or given another file, and such a seek
    // can deadlock with that building: it starts once the media is loaded.
    if (Loading())
        playWhenLoaded_ = true;
    else
        player_->Play();
    state_ = State::Playing;
}

void MediaPlayback::HoldPlaying(State held)
{
    if (playWhenLoaded_)
        playWhenLoaded_ = false;
    else
        player_->Pause();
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
    player_->SetPosition(milliseconds);
}

qint64 MediaPlayback::Position() const
{
    if (pendingSeek_ >= 0)
        return pendingSeek_;
    return player_ != nullptr ? player_->Position() : 0;
}

qint64 MediaPlayback::Length() const
{
    return player_ != nullptr ? player_->Duration() : 0;
}

void MediaPlayback::SetVideoFrames(std::function<void(const QImage&)> frames)
{
    frames_ = std::move(frames);
    if (player_ != nullptr)
        player_->SetFrames(frames_);
}

bool MediaPlayback::HasVideo() const
{
    return player_ != nullptr && player_->HasVideo();
}

void MediaPlayback::MediaStatusChanged()
{
    switch (StatusOf(player_.get())) {
    case MediaSession::Status::Loaded:
    case MediaSession::Status::Buffered:
        // The backend takes a position only after it has announced the media.
        if (pendingSeek_ >= 0 || playWhenLoaded_)
            QMetaObject::invokeMethod(this, &MediaPlayback::ApplyPending, Qt::QueuedConnection);
        break;
    case MediaSession::Status::EndOfMedia:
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
        player_->SetPosition(length > 0 ? std::min(pendingSeek_, length) : pendingSeek_);
        pendingSeek_ = -1;
    }
    if (playWhenLoaded_) {
        playWhenLoaded_ = false;
        player_->Play();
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
    QPluginLoader plugin;
    MediaBackend* backend = LoadBackend(plugin);
    return backend != nullptr && backend->AudioOutputAvailable();
}

}  // namespace lectern
