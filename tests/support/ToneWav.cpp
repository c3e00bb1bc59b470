/*
 * Builds a WAV file in memory: a header of little-endian fields followed by one byte per sample.
 */
#include "support/ToneWav.h"

#include <cmath>
#include <cstdint>

namespace lectern::test {
namespace {

// Puts the lowest byte first: Le(8000, 2) gives 40 1F in hexadecimal.
std::string Le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

std::string ToneWav(int milliseconds)
{
    constexpr std::uint32_t kRate = 8000;
    const auto samples = static_cast<std::uint32_t>(kRate * static_cast<std::uint32_t>(milliseconds) / 1000);
    std::string data;
    data.reserve(samples);
    // Eight-bit WAV samples are unsigned with silence at 128, so the tone swings between 88 and
    // 168.
    for (std::uint32_t i = 0; i < samples; ++i)
        data += static_cast<char>(128 + static_cast<int>(40 * std::sin(i * 2 * 3.14159265 * 440 / kRate)));
    // The RIFF size leaves out the first 8 bytes of the file: 36 header bytes plus the samples.
    return "RIFF" + Le(36 + samples, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(kRate, 4)
        + Le(kRate, 4) + Le(1, 2) + Le(8, 2) + "data" + Le(samples, 4) + data;
}

}  // namespace lectern::test
