// The Flash control that descriptions build with the type "flash": it plays a
// movie file from disk, keeps a linked track bar in step with the frame, and
// turns the commands the movie sends into engine actions. Movies play through
// the Flash plugin, loaded when the first movie is; without it a placeholder
// shows the movie's name and frame count. Controls described inside it are
// placed over the movie.
#pragma once

#include "controls/flash/MovieBackend.h"
#include "controls/flash/MovieClock.h"
#include "controls/flash/MovieCommandQueue.h"
#include "controls/flash/SwfHeader.h"
#include "engine/DescribedControl.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace lectern {

struct EngineContext;
class MovieBackendSource;
class TrackBar;

class FlashPlayer final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "flash";
    static std::vector<std::string_view> KeyNames();
    static constexpr int kFrameTimerInterval = 600;

    FlashPlayer(DescriptionEngine& engine, QWidget& parent, const std::string& name,
                std::shared_ptr<MovieBackendSource> source);
    ~FlashPlayer() override;

    DockingHost* ChildHost() override { return host_; }
    // Movie commands and the track bar's "flash_track" go to the dispatcher.
    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    using ActionHandler = std::function<void(const ActionRecord&)>;
    void SetActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }

    // Loads a movie file from disk (never from the archive); a relative name
    // is looked for in the working folder, then in the course folder. The
    // movie plays from its first frame.
    void LoadMovie(const std::string& name);
    void Play();
    void Stop();
    // Counted from 0, as the frame numbers below.
    void GotoFrame(int frame);
    int CurrentFrame() const;
    int TotalFrames() const { return clock_.Frames(); }
    bool Playing() const;
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // "flash_pause": stops a playing movie; a stopped one steps a frame back
    // and plays on. "flash_stop": stops at the first frame.
    void PauseOrStepBack();
    void Rewind();

    // A press on the bar stops the movie, its release moves the movie there.
    void LinkTrackBar(TrackBar* bar);
    TrackBar* LinkedTrackBar() const;
    bool FrameTimerActive() const { return frameTimer_.isActive(); }

    // Hands the movie to the viewer program of the "ViewFlash" setting, or
    // to the desktop; nothing when the course runs from a CD-ROM.
    void ViewExternally();

    const std::string& MovieName() const { return movieName_; }
    // The frame size from the movie's header (0 before a movie).
    QSize MovieSize() const;
    // What shows the movie: the plugin's surface or the placeholder; none
    // before the first movie and when the course is only checked.
    MovieSurface* Surface() const { return surface_.get(); }
    bool ShowsPlaceholder() const { return placeholder_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct FlashPlayerKeys;

    void ScheduleStart(int frame, bool play);
    void StartMovie();
    void EnsureSurface();
    MovieEvents Events();
    void MovieLoaded(int frames, double frameRate);
    void MovieCommand(const QString& command, const QString& arguments);
    void MovieFailed();
    void DispatchCommands();
    void TrackBarReleased();
    void FollowFrame();
    void Act(std::string action);

    DescriptionEngine& engine_;
    std::shared_ptr<MovieBackendSource> source_;
    DockingHost* host_;
    ActionHandler actionHandler_;
    std::unique_ptr<MovieSurface> surface_;
    bool placeholder_ = false;

    std::string movieName_;
    std::string moviePath_;  // the file found on disk
    SwfHeader header_;
    std::string movie_;      // uncompressed
    bool actionScript3_ = false;
    bool loop_ = false;

    MovieClock clock_;
    int startFrame_ = 0;
    bool wantPlay_ = false;
    bool startPending_ = false;
    // Started waiting at a frame by the movie's own actions: playing on
    // needs a new start.
    bool parked_ = false;

    MovieCommandQueue commands_;
    bool dispatchPending_ = false;
    bool floodReported_ = false;

    QPointer<TrackBar> trackBar_;
    QTimer frameTimer_;
};

// Registers the type "flash" and its verbs, and "swf" (a movie opened from a
// page's link, in a window of its own), with the plugin found by source.
void RegisterFlashPlayer(EngineContext& context, std::shared_ptr<MovieBackendSource> source);

}  // namespace lectern
