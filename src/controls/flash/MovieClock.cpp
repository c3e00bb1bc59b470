/*
 * Derives the current frame from a starting frame, the seconds banked at pauses and a timer for
 * the stretch now running.
 */
#include "controls/flash/MovieClock.h"

#include <algorithm>
#include <cmath>

namespace lectern {

void MovieClock::SetMovie(int frames, double frameRate, bool loop)
{
    frames_ = std::max(0, frames);
    frameRate_ = frameRate > 0 ? frameRate : 12;
    loop_ = loop;
}

void MovieClock::Start(int frame, bool running)
{
    origin_ = frame;
    banked_ = 0;
    running_ = running;
    timer_.start();
}

void MovieClock::Pause()
{
    if (!running_)
        return;
    // Must come before running_ is cleared, because Elapsed counts the running stretch only while
    // it is set.
    banked_ = Elapsed();
    running_ = false;
}

void MovieClock::Resume()
{
    if (running_)
        return;
    running_ = true;
    timer_.start();
}

double MovieClock::Elapsed() const
{
    return banked_ + (running_ && timer_.isValid() ? timer_.elapsed() / 1000.0 : 0.0);
}

// With 24 frames at 12 a second, started at frame 10, 2.5 seconds give 10 + 30 = 40: frame 16 when
// looping, else the last frame, 23.
int MovieClock::Frame() const
{
    if (frames_ <= 0)
        return 0;
    const double played = std::floor(Elapsed() * frameRate_);
    const double frame = origin_ + played;
    if (loop_)
        return static_cast<int>(std::fmod(frame, frames_));
    return static_cast<int>(std::min<double>(frame, frames_ - 1));
}

bool MovieClock::AtEnd() const
{
    return !loop_ && frames_ > 0 && origin_ + std::floor(Elapsed() * frameRate_) >= frames_ - 1;
}

}  // namespace lectern
