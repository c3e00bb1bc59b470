/*
 * Holds a movie's commands until they are taken, counting accepted ones in windows of one second.
 */
#include "controls/flash/MovieCommandQueue.h"

namespace lectern {

bool MovieCommandQueue::Push(std::string action)
{
    // The window opens with a command, not on a fixed beat; taking the queue does not restore the
    // allowance.
    if (!window_.isValid() || window_.elapsed() >= 1000) {
        window_.start();
        inWindow_ = 0;
    }
    if (inWindow_ >= kPerSecond)
        return false;
    ++inWindow_;
    queued_.push_back(std::move(action));
    return true;
}

std::vector<std::string> MovieCommandQueue::TakeAll()
{
    std::vector<std::string> taken;
    taken.swap(queued_);
    return taken;
}

void MovieCommandQueue::Reset()
{
    queued_.clear();
    window_.invalidate();
    inWindow_ = 0;
}

}  // namespace lectern
