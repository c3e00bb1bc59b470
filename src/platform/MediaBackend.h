// The seam between MediaPlayback and the desktop's multimedia system: a
// plugin (lectern_media.so, loaded with the first media a playback opens)
// implements MediaBackend over Qt Multimedia. The multimedia library and
// the sound system's libraries it brings are many: a player that plays
// nothing starts without them. Header only, so that the plugin shares no
// code, only this contract, with the player.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QIODevice;

namespace lectern {

// What a player reports; each may be empty. Called on the UI thread, from
// the multimedia system's own signals.
struct MediaEvents {
    std::function<void()> statusChanged;
    std::function<void(qint64 milliseconds)> lengthChanged;
    std::function<void(bool hasVideo)> hasVideoChanged;
    // The media cannot be played; the text may be empty.
    std::function<void(const QString& text)> failed;
};

// Where the sound of players goes; several players in turn may use one.
class MediaOutput {
public:
    virtual ~MediaOutput() = default;
};

// One media in one player, as Qt Multimedia's player plays it.
class MediaSession {
public:
    enum class Status { NoMedia, Loading, Loaded, Buffered, EndOfMedia, Other };

    virtual ~MediaSession() = default;
    virtual void SetSource(const QUrl& url) = 0;
    // The device stays the caller's; it must outlive the source.
    virtual void SetSourceDevice(QIODevice* device, const QUrl& url) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(qint64 milliseconds) = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;
    virtual bool HasVideo() const = 0;
    virtual Status CurrentStatus() const = 0;
    // Each new video frame as a picture; none: video is not shown.
    virtual void SetFrames(std::function<void(const QImage&)> frames) = 0;
};

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual std::unique_ptr<MediaOutput> CreateOutput() = 0;
    // The session plays into the output, which must outlive it.
    virtual std::unique_ptr<MediaSession> CreateSession(MediaOutput& output, MediaEvents events) = 0;
    // Whether the desktop offers any audio output device at all.
    virtual bool AudioOutputAvailable() = 0;
};

}  // namespace lectern

#define LECTERN_MEDIA_BACKEND_IID "org.lectern.MediaBackend/1"
Q_DECLARE_INTERFACE(lectern::MediaBackend, LECTERN_MEDIA_BACKEND_IID)
