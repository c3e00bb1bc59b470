// The media player ("media"): holds a hidden player for a sound or video
// file, draws video on the control it is described in, and keeps a linked
// track bar moving with the playback; pressing and releasing the bar jumps
// within it and tells the window's actions where to.
#pragma once

#include "controls/VideoSurface.h"
#include "engine/DescribedControl.h"
#include "platform/MediaPlayback.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>

namespace lectern {

class TrackBar;

class MediaPlayer final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "media";
    static std::vector<std::string_view> KeyNames();
    static constexpr int kPositionInterval = 300;

    MediaPlayer(DescriptionEngine& engine, QWidget& parent, const std::string& name);
    ~MediaPlayer() override;

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // Closes what is open, opens the file under the program folder and plays
    // it; an empty name does nothing.
    void Load(const std::string& name);
    void LinkTrackBar(TrackBar* bar);

    // The verbs "media_play", "media_pause" and "media_stop".
    void Play();
    void Pause();
    void Stop();

    const std::string& MediaName() const { return mediaName_; }
    TrackBar* LinkedTrackBar() const { return trackBar_; }
    bool Following() const { return positionTimer_.isActive(); }
    MediaPlayback& Playback() { return playback_; }
    VideoSurface& Video() const { return *video_; }

private:
    static const KeyTable<MediaPlayer>& Keys();
    void FollowPosition();
    void TrackPressed();
    void TrackReleased();
    void SendTrackAction(const char* verb);
    void LengthKnown(qint64 length);

    DescriptionEngine& engine_;
    MediaPlayback playback_;
    QTimer positionTimer_;
    QPointer<TrackBar> trackBar_;
    // The bar that was linked when the file was loaded takes its length.
    QPointer<TrackBar> lengthBar_;
    QPointer<VideoSurface> video_;
    std::string mediaName_;
};

}  // namespace lectern
