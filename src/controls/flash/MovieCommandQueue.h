// The commands a movie sends, waiting to be dispatched. A movie may send them
// faster than the interface can act on them: beyond a rate the extra ones are
// refused, so that a runaway movie cannot flood the player.
#pragma once

#include <QElapsedTimer>

#include <string>
#include <vector>

namespace lectern {

class MovieCommandQueue {
public:
    static constexpr int kPerSecond = 50;

    // Queues the action text of a command; false when the movie is over its
    // rate and the command is dropped.
    bool Push(std::string action);
    // Everything queued, oldest first; the queue is empty afterwards.
    std::vector<std::string> TakeAll();
    bool Empty() const { return queued_.empty(); }
    // A new movie starts with a fresh allowance.
    void Reset();

private:
    std::vector<std::string> queued_;
    QElapsedTimer window_;
    int inWindow_ = 0;
};

}  // namespace lectern
