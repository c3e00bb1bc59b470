/*
 * Plays a Flash movie inside a described control, drawn by a backend's surface or by a placeholder
 * when no backend is available. Loading reads the file into memory and schedules a start; seeking
 * schedules one too, and StartMovie later hands the surface a movie prepared for the wanted frame.
 * A clock kept beside the surface supplies the current frame for seeking, for the linked track bar
 * and for the external viewer. Commands sent by the movie are queued and dispatched as course
 * actions from the event loop. At the end the control type and its verbs are registered, sharing
 * one backend source.
 */
#include "controls/FlashPlayer.h"

#include "controls/SharedKeys.h"
#include "controls/MovieWindow.h"
#include "controls/TrackBar.h"
#include "controls/flash/MovieBackendSource.h"
#include "controls/flash/MoviePlaceholder.h"
#include "controls/flash/SwfTimeline.h"
#include "engine/DescriptionEngine.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QResizeEvent>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lectern {
namespace {

void ShowMovieMessage(const std::string& text, const std::string& name)
{
    Messages().Show(ToQString(text + name), MessageKind::Information);
}

// The file a movie name means: as given (a relative name from the working
// folder), then in the course folder.
std::optional<std::filesystem::path> FindMovie(const std::string& name)
{
    if (auto found = FindOnDisk(name))
        return found;
    // An absolute name that was not found is not tried again under the course folder.
    if (!IsAbsolutePath(name))
        return FindOnDisk(ProgramFilePath(name));
    return std::nullopt;
}

}  // namespace

struct FlashPlayerKeys {
    static const KeyTable<FlashPlayer>& Table()
    {
        static const KeyTable<FlashPlayer> keys = {
            {"anchor", AnchorKey<FlashPlayer>},
            {"track_bar", [](FlashPlayer& player, const std::string& value, DescriptionEngine& engine) {
                 player.LinkTrackBar(engine.Get<TrackBar>(value));
             }},
            {"loop", [](FlashPlayer& player, const std::string& value, DescriptionEngine&) {
                 player.SetLoop(TextToBool(value, false));
             }},
            {"load", [](FlashPlayer& player, const std::string& value, DescriptionEngine&) {
                 // When the load succeeds, the next two calls fall within its pending start, so
                 // the movie starts once, at frame index 1, playing. Without any movie loaded both
                 // return at once.
                 player.LoadMovie(ProgramFilePath(value));
                 player.GotoFrame(1);
                 player.Play();
             }},
        };
        return keys;
    }
};

FlashPlayer::FlashPlayer(DescriptionEngine& engine, QWidget& parent, const std::string& name,
                         std::shared_ptr<MovieBackendSource> source)
    : QWidget(&parent),
      DescribedControl(*this, name),
      engine_(engine),
      source_(std::move(source)),
      host_(new DockingHost(*this))
{
    resize(192, 192);
    frameTimer_.setInterval(kFrameTimerInterval);
    connect(&frameTimer_, &QTimer::timeout, this, &FlashPlayer::FollowFrame);
    // A course that is only checked plays nothing, but learns that movies
    // would not play either.
    if (engine.Context().headless && !source_->Available())
        source_->NoteUnavailable();
}

FlashPlayer::~FlashPlayer() = default;

void FlashPlayer::ConnectEvents(DescriptionEngine& engine)
{
    // Keeps a reference to the engine, so the engine must outlive this handler.
    actionHandler_ = [&engine](const ActionRecord& record) { engine.DoAction(record); };
}

void FlashPlayer::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(FlashPlayerKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> FlashPlayer::KeyNames()
{
    return KeyNamesOf(FlashPlayerKeys::Table());
}

// Nothing of the player's state changes until the file has been found, read and recognised; an
// empty name or a failure leaves the earlier movie loaded.
void FlashPlayer::LoadMovie(const std::string& name)
{
    if (name.empty())
        return;
    const auto file = FindMovie(name);
    if (!file) {
        ShowMovieMessage("Не найден файл "_cp, name);
        return;
    }
    // A file larger than any movie the player takes is not even read.
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    // A failed size query, an oversized file and an unreadable one all leave this empty, so they
    // end in the same message as a file that is no movie.
    const auto bytes = !error && size <= kMaxMovieLength ? ReadDiskFile(FromFsPath(*file)) : std::nullopt;
    SwfMovieResult read;
    if (bytes)
        read = ReadSwfMovie(*bytes);
    if (!read.header) {
        ShowMovieMessage("Файл не является фильмом Flash или повреждён: "_cp, name);
        return;
    }
    movieName_ = name;
    moviePath_ = FromFsPath(*file);
    header_ = *read.header;
    movie_ = std::move(read.movie);
    actionScript3_ = UsesActionScript3(movie_, header_);
    clock_.SetMovie(header_.frameCount, header_.frameRate, loop_);
    commands_.Reset();
    floodReported_ = false;
    // The follow timer starts here only for a bar that is already linked. A bar linked after the
    // load is not followed until the next load or until the user moves it.
    if (TrackBar* bar = trackBar_) {
        bar->setMaximum(TotalFrames());
        frameTimer_.start();
    }
    ScheduleStart(0, true);
}

// Records the wanted frame and play state for StartMovie. The clock moves to the frame at once but
// stands still, so CurrentFrame gives the target before the surface has been touched. Later calls
// in the same run overwrite the wishes without queuing a second start.
void FlashPlayer::ScheduleStart(int frame, bool play)
{
    startFrame_ = frame;
    wantPlay_ = play;
    clock_.Start(frame, false);
    if (startPending_)
        return;
    startPending_ = true;
    // One start for a run of calls ("go to a frame, then play").
    QTimer::singleShot(0, this, &FlashPlayer::StartMovie);
}

void FlashPlayer::StartMovie()
{
    startPending_ = false;
    EnsureSurface();
    // A headless engine never gets a surface: the clock keeps the requested frame and nothing
    // plays.
    if (!surface_)
        return;
    MovieData data;
    data.fileName = ToQString(FileNameOf(moviePath_));
    data.folder = ToQString(FolderOf(moviePath_));
    // Frame actions steer where the movie starts and that it stops at its
    // end; ActionScript 3 movies start from the first frame.
    if (actionScript3_) {
        startFrame_ = 0;
        data.bytes = QByteArray(movie_.data(), static_cast<qsizetype>(movie_.size()));
    } else {
        const std::string steered = SteerTimeline(movie_, header_, {startFrame_, wantPlay_, loop_});
        data.bytes = QByteArray(steered.data(), static_cast<qsizetype>(steered.size()));
    }
    const bool runs = wantPlay_ && !placeholder_;
    // A steered movie is loaded as playing even when it should stand still, because the stop is
    // built into its bytes. An ActionScript 3 movie is not steered, so the flag itself carries the
    // wish.
    surface_->Load(data, actionScript3_ ? wantPlay_ : true);
    // Parked means that the loaded bytes hold the movie at its start frame. Play must then build a
    // new start instead of resuming the surface.
    parked_ = !wantPlay_ && !actionScript3_;
    clock_.Start(startFrame_, runs);
}

// The surface is made on the first start and reused by later loads, so the choice between backend
// and placeholder is made once per player.
void FlashPlayer::EnsureSurface()
{
    if (surface_ || engine_.Context().headless)
        return;
    if (MovieBackend* backend = source_->Backend()) {
        surface_ = backend->CreateSurface(*this, source_->PlayerFolder(), Events());
    } else {
        surface_ = std::make_unique<MoviePlaceholder>(*this);
        placeholder_ = true;
    }
    QWidget& view = surface_->View();
    view.setGeometry(rect());
    // Controls described inside the movie stay over it.
    view.lower();
    view.show();
}

MovieEvents FlashPlayer::Events()
{
    // The callbacks hold a guarded pointer, so an event that arrives after the player is destroyed
    // is ignored.
    QPointer<FlashPlayer> self(this);
    MovieEvents events;
    events.loaded = [self](int frames, double frameRate) {
        if (self)
            self->MovieLoaded(frames, frameRate);
    };
    events.command = [self](const QString& command, const QString& arguments) {
        if (self)
            self->MovieCommand(command, arguments);
    };
    events.failed = [self](const QString&) {
        if (self)
            self->MovieFailed();
    };
    return events;
}

// Runs when the surface reports the movie ready. StartMovie already started the clock, so it is
// set back to the start frame here; otherwise it would be ahead by the loading time.
void FlashPlayer::MovieLoaded(int frames, double frameRate)
{
    // The emulator's figures are the ones it plays by; the movie starts now.
    if (frames > 0)
        clock_.SetMovie(frames, frameRate, loop_);
    clock_.Start(startFrame_, wantPlay_ && !placeholder_);
    // Stopped while it was loading: the emulator had nothing to stop then.
    if (!wantPlay_ && !parked_ && surface_)
        surface_->Pause();
    if (TrackBar* bar = trackBar_)
        bar->setMaximum(TotalFrames());
}

void FlashPlayer::MovieCommand(const QString& command, const QString& arguments)
{
    // Command and arguments are joined into one action text: "show" with "page2" becomes
    // "show*page2". A refused command is dropped, and the message about it appears once per loaded
    // movie.
    if (!commands_.Push(FromQString(command) + "*" + FromQString(arguments))) {
        if (!floodReported_) {
            floodReported_ = true;
            ShowMovieMessage("Фильм Flash посылает слишком много команд; лишние пропущены: "_cp, movieName_);
        }
        return;
    }
    if (dispatchPending_)
        return;
    dispatchPending_ = true;
    // Never inside the player's own call: a command may close this window.
    QTimer::singleShot(0, this, &FlashPlayer::DispatchCommands);
}

void FlashPlayer::DispatchCommands()
{
    // Cleared before dispatching, so a command that arrives while an action runs schedules a
    // further round.
    dispatchPending_ = false;
    QPointer<FlashPlayer> self(this);
    for (std::string& action : commands_.TakeAll()) {
        Act(std::move(action));
        // An action may have destroyed the player; no member may be touched after that.
        if (!self)
            return;
    }
}

void FlashPlayer::MovieFailed()
{
    clock_.Pause();
    ShowMovieMessage("Фильм Flash не удалось показать: "_cp, movieName_);
}

void FlashPlayer::Play()
{
    if (movie_.empty())
        return;
    // With a start pending, changing the wish is enough, since StartMovie reads it when it runs.
    // Stop does the same.
    if (startPending_) {
        wantPlay_ = true;
        return;
    }
    if (parked_) {
        ScheduleStart(clock_.Frame(), true);
        return;
    }
    if (clock_.Running() || placeholder_ || !surface_)
        return;
    wantPlay_ = true;
    surface_->Play();
    clock_.Resume();
}

void FlashPlayer::Stop()
{
    if (startPending_) {
        wantPlay_ = false;
        return;
    }
    if (!Playing() || !surface_)
        return;
    wantPlay_ = false;
    surface_->Pause();
    clock_.Pause();
}

void FlashPlayer::GotoFrame(int frame)
{
    if (movie_.empty())
        return;
    // Frames count from 0: in a movie of 100 frames, 150 becomes 99 and -1 becomes 0. The inner
    // max keeps the upper bound from falling below the lower one when there are no frames. The
    // play state carries over, taken from the pending start if there is one.
    ScheduleStart(std::clamp(frame, 0, std::max(0, TotalFrames() - 1)), startPending_ ? wantPlay_ : Playing());
}

int FlashPlayer::CurrentFrame() const
{
    return clock_.Frame();
}

bool FlashPlayer::Playing() const
{
    if (startPending_)
        return wantPlay_;
    // A clock that has reached the end no longer counts as playing, even if it is still running.
    return clock_.Running() && !clock_.AtEnd();
}

void FlashPlayer::PauseOrStepBack()
{
    if (Playing()) {
        Stop();
        return;
    }
    // From a standstill at frame 40 this starts playing at 39; at frame 0 the clamp keeps it at 0.
    // Play then only turns the pending start into a playing one.
    GotoFrame(CurrentFrame() - 1);
    Play();
}

void FlashPlayer::Rewind()
{
    Stop();
    // After Stop the play state is false, so the movie is started again parked on its first frame.
    GotoFrame(0);
}

void FlashPlayer::LinkTrackBar(TrackBar* bar)
{
    // Drops the old bar's connections to this player first, so that only the new bar steers the
    // movie. A null bar just unlinks.
    if (TrackBar* old = trackBar_)
        old->disconnect(this);
    trackBar_ = bar;
    if (bar == nullptr)
        return;
    connect(bar, &QAbstractSlider::sliderPressed, this, [this] {
        // While the user drags, the timer must not run and the movie stands still;
        // TrackBarReleased starts both again.
        frameTimer_.stop();
        Stop();
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, &FlashPlayer::TrackBarReleased);
    // The keyboard moves the bar in steps; the movie follows each step.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Qt emits this signal before the bar's value is updated, so the reading waits for the
        // next event loop turn. Drag moves are left to sliderReleased.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &FlashPlayer::TrackBarReleased);
    });
}

TrackBar* FlashPlayer::LinkedTrackBar() const
{
    return trackBar_;
}

void FlashPlayer::TrackBarReleased()
{
    TrackBar* bar = trackBar_;
    // A delayed keyboard step may arrive when a drag has already begun; the release will then do
    // the work.
    if (bar == nullptr || bar->isSliderDown())
        return;
    // The bar's value is one above the frame index: at 25 the movie goes to frame 24 and the
    // action is "flash_track*24". The action comes last because it may close the window that holds
    // this player.
    GotoFrame(bar->value() - 1);
    frameTimer_.start();
    Play();
    Act("flash_track*" + std::to_string(CurrentFrame()));
}

void FlashPlayer::FollowFrame()
{
    TrackBar* bar = trackBar_;
    // Leaves the bar alone while the user holds it. Setting the value does not trigger a slider
    // action, so following the movie does not cause a seek.
    if (bar != nullptr && bar->isEnabled() && !bar->isSliderDown())
        bar->setValue(CurrentFrame());
}

void FlashPlayer::ViewExternally()
{
    // Does nothing when the program runs from a CD-ROM or no movie has been loaded.
    if (ProgramDriveKind() == DriveKind::CdRom || moviePath_.empty())
        return;
    const SettingsStore settings;
    const QString group = QString::fromLatin1(kViewerSettingsPath);
    const QString key = QStringLiteral("ViewFlash");
    if (settings.Contains(group, key)) {
        const std::string viewer = FromQString(settings.Read(group, key).toString());
        // The quotes keep a path with spaces as one argument; the current frame follows as the
        // second. Without a configured viewer, the movie file itself is opened through the shell.
        const std::string parameters = "\"" + moviePath_ + "\" \"" + std::to_string(CurrentFrame()) + "\"";
        engine_.Context().shellStart({viewer, parameters, "open", {}});
        return;
    }
    engine_.Context().shellStart({moviePath_, {}, "open", {}});
}

QSize FlashPlayer::MovieSize() const
{
    return {header_.width, header_.height};
}

void FlashPlayer::Act(std::string action)
{
    RaiseAction(actionHandler_, *this, std::move(action));
}

void FlashPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (surface_)
        surface_->View().setGeometry(rect());
}

namespace {

constexpr VerbResult kGoOn = VerbResult::Continue;

// Wraps an operation as a verb whose first argument names the player. An unknown name is passed
// over, and the action goes on either way.
template <class Operation>
VerbHandler OnFlash(Operation operation)
{
    return [operation](DescriptionEngine& engine, const VerbCall& call) {
        if (auto* player = engine.Get<FlashPlayer>(call.first))
            operation(*player, call);
        return kGoOn;
    };
}

}  // namespace

void RegisterFlashPlayer(EngineContext& context, std::shared_ptr<MovieBackendSource> source)
{
    ControlType type;
    type.make = [source](DescriptionEngine& engine, QWidget& parent, const std::string& name) -> DescribedControl* {
        return new FlashPlayer(engine, parent, name, source);
    };
    type.holdsChildren = true;
    type.keyNames = &FlashPlayer::KeyNames;
    context.AddControlType(FlashPlayer::kTypeWord, std::move(type));
    context.AddVerb("flash_view", OnFlash([](FlashPlayer& player, const VerbCall&) { player.ViewExternally(); }));
    context.AddVerb("flash_load", OnFlash([](FlashPlayer& player, const VerbCall& call) {
        // The name goes in as written, so LoadMovie looks in the working folder before the course
        // folder, while the "load" key passes a course path from the start.
        player.LoadMovie(call.second);
        player.Play();
    }));
    context.AddVerb("flash_pause", OnFlash([](FlashPlayer& player, const VerbCall&) { player.PauseOrStepBack(); }));
    context.AddVerb("flash_play", OnFlash([](FlashPlayer& player, const VerbCall&) { player.Play(); }));
    // This verb also returns to the first frame; "flash_pause" is the one that halts a playing
    // movie where it is.
    context.AddVerb("flash_stop", OnFlash([](FlashPlayer& player, const VerbCall&) { player.Rewind(); }));
    context.AddVerb("swf", [source](DescriptionEngine& engine, const VerbCall& call) {
        if (!engine.Context().headless)
            OpenMovieWindow(engine, source, TextBefore(call.argumentText, "#"));
        return kGoOn;
    });
}

}  // namespace lectern
