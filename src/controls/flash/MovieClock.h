// The frame a movie stands at, told by the time it has played: the emulator
// does not report its current frame, so the player counts frames at the
// movie's frame rate from the frame where it last started it.
#pragma once

#include <QElapsedTimer>

namespace lectern {

class MovieClock {
public:
    // The movie's frame count and rate; a rate of 0 counts as 12 frames a
    // second, the authoring tools' default.
    void SetMovie(int frames, double frameRate, bool loop);
    // Stands at a frame, running or not.
    void Start(int frame, bool running);
    void Pause();
    void Resume();

    bool Running() const { return running_; }
    // Counted from 0; at the last frame for a movie that does not loop.
    int Frame() const;
    // A movie that does not loop has played to its end.
    bool AtEnd() const;
    int Frames() const { return frames_; }

private:
    double Elapsed() const;

    int frames_ = 0;
    double frameRate_ = 12;
    bool loop_ = false;
    int origin_ = 0;
    double banked_ = 0;  // seconds played before the last resume
    bool running_ = false;
    QElapsedTimer timer_;
};

}  // namespace lectern
