// Reading Flash movie files: the header (signature, version, length, frame
// size, frame rate and count) of plain (FWS), zlib (CWS) and LZMA (ZWS)
// files, and the whole movie uncompressed. Sizes are bounded where they are
// read, so that a hostile header allocates nothing large.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lectern {

enum class SwfCompression { None, Zlib, Lzma };

enum class SwfProblem {
    None,
    NotSwf,        // no FWS, CWS or ZWS signature
    Truncated,     // the file ends before its header or its declared length
    TooLarge,      // the declared length is beyond what the player takes
    BrokenStream,  // the compressed data cannot be decompressed
};

struct SwfHeader {
    SwfCompression compression = SwfCompression::None;
    int version = 0;
    std::uint32_t fileLength = 0;  // declared, uncompressed, header included
    int width = 0;                 // the frame size in pixels
    int height = 0;
    double frameRate = 0;          // frames a second
    int frameCount = 0;
    std::size_t tagsOffset = 0;    // where the tags start in the uncompressed file
};

// The largest uncompressed movie the player takes.
inline constexpr std::uint32_t kMaxMovieLength = 256u * 1024 * 1024;

struct SwfHeaderResult {
    std::optional<SwfHeader> header;
    SwfProblem problem = SwfProblem::None;
};

// The header from the start of a file; only as much as the header needs is
// decompressed.
SwfHeaderResult ReadSwfHeader(std::string_view file);

struct SwfMovieResult {
    std::optional<SwfHeader> header;
    std::string movie;  // the uncompressed file, signature FWS, its declared length
    SwfProblem problem = SwfProblem::None;
};

// The whole movie uncompressed; a stream that is broken or shorter than its
// declared length is refused.
SwfMovieResult ReadSwfMovie(std::string_view file);

}  // namespace lectern
