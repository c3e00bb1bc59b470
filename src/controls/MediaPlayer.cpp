/*
 * Plays a sound or video file through a playback object and ties it to an optional track bar.
 * While the position timer runs, each tick copies the playback position into the bar; pressing the
 * bar stops timer and playback, and releasing it seeks to the bar's value and starts both again.
 * Bar and video surface belong to other widgets, so both are held by pointers that turn null when
 * their target is deleted. Link the bar before loading: loading starts the timer only for a bar
 * already linked, and only that bar receives the length.
 */
#include "controls/MediaPlayer.h"

#include "controls/SharedKeys.h"
#include "controls/TrackBar.h"
#include "engine/DescriptionEngine.h"
#include "resources/CourseMedia.h"
#include "resources/Paths.h"

#include <limits>

namespace lectern {

struct MediaPlayerKeys {
    static void Load(MediaPlayer& player, const std::string& value, DescriptionEngine&)
    {
        // The value is joined to the folder as it is, without a separator.
        player.Load(ProgramFolder() + value);
    }

    static void LinkTrackBar(MediaPlayer& player, const std::string& value, DescriptionEngine& engine)
    {
        player.LinkTrackBar(engine.Get<TrackBar>(value));
    }
};

MediaPlayer::MediaPlayer(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name), engine_(engine), video_(new VideoSurface(parent))
{
    // The holder has no area of its own; only the video shows, on the parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
    video_->hide();
    playback_.SetVideoFrames([this](const QImage& frame) {
        if (video_ != nullptr)
            video_->ShowFrame(frame);
    });
    connect(&playback_, &MediaPlayback::hasVideoChanged, this, [this](bool hasVideo) {
        if (video_ != nullptr)
            video_->setVisible(hasVideo);
    });
    connect(&playback_, &MediaPlayback::lengthChanged, this, &MediaPlayer::LengthKnown);
    positionTimer_.setInterval(kPositionInterval);
    connect(&positionTimer_, &QTimer::timeout, this, &MediaPlayer::FollowPosition);
}

MediaPlayer::~MediaPlayer()
{
    // The bar's callbacks capture this player, so they are cleared before it goes. The video
    // surface is a child of the parent widget, not of this one, and has to be deleted here; if the
    // parent deleted it first, the pointer is null and the delete does nothing.
    positionTimer_.stop();
    if (trackBar_ != nullptr)
        trackBar_->Bind({}, {});
    playback_.Close();
    delete video_.data();
}

const KeyTable<MediaPlayer>& MediaPlayer::Keys()
{
    static const KeyTable<MediaPlayer> kKeys = {
        {"anchor", AnchorKey<MediaPlayer>},
        {"load", MediaPlayerKeys::Load},
        {"track_bar", MediaPlayerKeys::LinkTrackBar},
    };
    return kKeys;
}

void MediaPlayer::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(Keys(), *this, key, value, engine);
}

std::vector<std::string_view> MediaPlayer::KeyNames()
{
    return KeyNamesOf(Keys());
}

void MediaPlayer::Load(const std::string& name)
{
    if (name.empty())
        return;
    mediaName_ = name;
    playback_.Close();
    // A check-only run looks the file up but opens and plays nothing.
    if (engine_.Context().checkOnly) {
        CourseMediaExists(ProgramFilePath(name));
        return;
    }
    if (!OpenCourseMedia(playback_, ProgramFilePath(name)))
        return;
    lengthBar_ = trackBar_;
    if (trackBar_ != nullptr)
        positionTimer_.start();
    playback_.Play();
}

// Null unlinks. A bar that is replaced loses its callbacks, or it would go on steering this
// player.
void MediaPlayer::LinkTrackBar(TrackBar* bar)
{
    if (trackBar_ != nullptr && trackBar_ != bar)
        trackBar_->Bind({}, {});
    trackBar_ = bar;
    if (bar != nullptr)
        bar->Bind([this] { TrackPressed(); }, [this] { TrackReleased(); });
}

void MediaPlayer::Play()
{
    positionTimer_.start();
    playback_.Play();
}

void MediaPlayer::Pause()
{
    positionTimer_.stop();
    playback_.Pause();
}

void MediaPlayer::Stop()
{
    positionTimer_.stop();
    if (playback_.IsOpen()) {
        playback_.Stop();
        playback_.Seek(0);
    }
    if (trackBar_ != nullptr)
        trackBar_->setValue(0);
}

void MediaPlayer::FollowPosition()
{
    if (trackBar_ != nullptr)
        trackBar_->setValue(static_cast<int>(std::min<qint64>(playback_.Position(), std::numeric_limits<int>::max())));
}

void MediaPlayer::LengthKnown(qint64 length)
{
    // The bar's range is an int, so a length of 3000000000 becomes 2147483647; a length of 0
    // leaves the old maximum.
    if (lengthBar_ != nullptr && length > 0)
        lengthBar_->setMaximum(static_cast<int>(std::min<qint64>(length, std::numeric_limits<int>::max())));
}

void MediaPlayer::TrackPressed()
{
    // Without this, ticks would pull the bar away from the user's hand.
    positionTimer_.stop();
    playback_.Stop();
    SendTrackAction("media_track_down*");
}

void MediaPlayer::TrackReleased()
{
    if (trackBar_ == nullptr)
        return;
    playback_.Seek(trackBar_->value());
    positionTimer_.start();
    playback_.Play();
    SendTrackAction("media_track_up*");
}

void MediaPlayer::SendTrackAction(const char* verb)
{
    if (trackBar_ == nullptr)
        return;
    ActionRecord record;
    // A bar at 1500 released gives "media_track_up*1500".
    record.action = verb + std::to_string(trackBar_->value());
    engine_.DoAction(record);
}

}  // namespace lectern
