// The random generator of test generation. It is handed to whoever draws; a
// fixed-seed source keeps tests repeatable.
#pragma once

#include <random>

namespace lectern {

class RandomSource {
public:
    // Seeded from the clock.
    RandomSource();
    // A source that always starts from the same seed and ignores Reseed.
    static RandomSource Seeded(unsigned seed);

    // Seeds anew from the clock; does nothing for a fixed-seed source.
    void Reseed();
    // Uniform in 0 .. n - 1; 0 when n is 0 or less.
    int Below(int n);

private:
    std::mt19937 engine_;
    bool fixed_ = false;
};

}  // namespace lectern
