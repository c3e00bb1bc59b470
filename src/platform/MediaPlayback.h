// One sound or video played through the desktop's multimedia system: open,
// play, pause, stop, seek, position and length in milliseconds. The sound
// window, the main window and the media control each play through one.
// Stop holds the current position; pause toggles between paused and playing.
// Failures are shown through the message sink: the backend's once per opened
// file, a verb that needs an open file each time.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPluginLoader;
class QUrl;

namespace lectern {

class MediaOutput;
class MediaSession;

class MediaPlayback final : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Stopped, Playing, Paused };

    explicit MediaPlayback(QObject* parent = nullptr);
    ~MediaPlayback() override;

    // Any media open before is closed first. The name is what messages show.
    // Opening is asynchronous: a file the backend cannot play is reported
    // once it has looked at it, and the length is 0 until it is known.
    void OpenFile(const QString& path, const QString& name);
    // Plays bytes that are not a file of their own (an archive member).
    void OpenDevice(std::unique_ptr<QIODevice> device, const QString& name);
    void Close();

    State CurrentState() const { return state_; }
    bool IsOpen() const { return state_ != State::Closed; }
    // False (after the message) when nothing is open. Playing from the end
    // starts again at the beginning.
    bool Play();
    // Holds at the current position; nothing happens when nothing is open.
    void Stop();
    // A playing file pauses, a paused one plays on; false (after the
    // message) when nothing is open.
    bool Pause();
    // Clamped to the media's length once it is known.
    void Seek(qint64 milliseconds);
    qint64 Position() const;
    qint64 Length() const;

    // Where the frames of a video go; none: video is not shown.
    void SetVideoFrames(std::function<void(const QImage&)> frames);
    bool HasVideo() const;

    // The message when a verb needs an open file and none is.
    static QString NotOpenText();

signals:
    void lengthChanged(qint64 milliseconds);
    void hasVideoChanged(bool hasVideo);

private:
    // False (said on the standard error) when the multimedia plugin is
    // missing or does not load.
    bool MakePlayer();
    // Stops and lets go of the player and the device.
    void Release();
    void Report(const QString& text);
    void MediaStatusChanged();
    void ApplyPending();
    // False (after the message) when there is no player to open the media in.
    bool StartOpen();
    void OpenSource(std::unique_ptr<QIODevice> device, const QUrl& url, const QString& name);
    // Whether the backend is still building its pipeline for the media.
    bool Loading() const;
    // Playing and holding, with a start that waits for the media to load.
    void StartPlaying();
    void HoldPlaying(State held);

    // The player goes first, then its output and the device it reads; the
    // plugin stays loaded.
    std::unique_ptr<QPluginLoader> plugin_;
    std::unique_ptr<QIODevice> device_;
    std::unique_ptr<MediaOutput> output_;
    std::unique_ptr<MediaSession> player_;
    std::function<void(const QImage&)> frames_;
    QString name_;
    State state_ = State::Closed;
    // A seek asked for before the backend has loaded the media.
    qint64 pendingSeek_ = -1;
    // Play was asked for before the backend had loaded the media.
    bool playWhenLoaded_ = false;
    bool reported_ = false;
};

// Whether the desktop offers any audio output device at all.
bool AudioOutputAvailable();

}  // namespace lectern
