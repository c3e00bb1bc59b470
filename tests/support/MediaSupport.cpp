/*
 * Waits by running Qt's event loop on the calling thread, so timers and signals are still
 * delivered meanwhile. The other waits are built on WaitUntil.
 */
#include "support/MediaSupport.h"

#include "platform/MediaPlayback.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>


namespace lectern::test {
bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    // The tick wakes the wait for events often enough to look again.
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    // The condition is looked at before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (clock.elapsed() >= timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The extra second keeps the timeout from ending the wait first.
    WaitUntil([&] { return clock.elapsed() >= milliseconds; }, milliseconds + 1000);
}

long long SettledValue(const std::function<long long()>& value)
{
    long long last = value();
    QElapsedTimer steady;
    steady.start();
    // If the value never settles, the default timeout ends the wait and the latest value seen is
    // returned.
    WaitUntil([&] {
        if (const long long now = value(); now != last) {
            last = now;
            steady.restart();
        }
        return steady.elapsed() >= 150;
    });
    return last;
}

bool AudioOutputMissing()
{
    return !AudioOutputAvailable();
}

}  // namespace lectern::test
