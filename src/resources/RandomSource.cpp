/*
 * Draws random integers from one engine, whose state Reseed replaces from the clock unless fixed_
 * is set.
 */
#include "resources/RandomSource.h"

#include <chrono>

namespace lectern {
namespace {

unsigned ClockSeed()
{
    return static_cast<unsigned>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

RandomSource::RandomSource() : engine_(ClockSeed()) {}

RandomSource RandomSource::Seeded(unsigned seed)
{
    RandomSource source;
    source.engine_.seed(seed);
    source.fixed_ = true;
    return source;
}

void RandomSource::Reseed()
{
    if (!fixed_)
        engine_.seed(ClockSeed());
}

int RandomSource::Below(int n)
{
    // The distribution needs a range whose end is not below its start, so this test must come
    // first.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace lectern
