#include "controls/flash/SwfTimeline.h"

#include <algorithm>
#include <cstdint>

namespace lectern {
namespace {

constexpr int kShowFrame = 1;
constexpr int kDoAction = 12;
constexpr int kFileAttributes = 69;
constexpr std::uint8_t kAs3Flag = 0x08;

struct Tag {
    int code = 0;
    std::size_t start = 0;  // of its header
    std::size_t body = 0;
    std::size_t end = 0;
};

// The tags of the main timeline, as far as they are whole.
template <class Visit>
void ForEachTag(std::string_view movie, std::size_t offset, Visit visit)
{
    while (offset + 2 <= movie.size()) {
        const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(movie[at]); };
        // The low 6 bits are the length and the rest the code: 0x0040 is code 1, length 0. A
        // length of 0x3F means that the real one follows in four bytes.
        const int codeAndLength = byte(offset) | (byte(offset + 1) << 8);
        Tag tag;
        tag.code = codeAndLength >> 6;
        tag.start = offset;
        std::size_t length = static_cast<std::size_t>(codeAndLength & 0x3F);
        tag.body = offset + 2;
        if (length == 0x3F) {
            if (tag.body + 4 > movie.size())
                return;
            length = byte(tag.body) | (byte(tag.body + 1) << 8) | (byte(tag.body + 2) << 16) |
                     (static_cast<std::size_t>(byte(tag.body + 3)) << 24);
            tag.body += 4;
        }
        // tag.body is within the movie here, so the subtraction cannot wrap, whereas adding a huge
        // length to it might.
        if (length > movie.size() - tag.body)
            return;
        tag.end = tag.body + length;
        if (tag.code == 0 || !visit(tag))
            return;
        offset = tag.end;
    }
}

std::string DoAction(std::string_view actions)
{
    std::string tag;
    const std::size_t length = actions.size() + 1;
    const auto header = [&tag](unsigned value) {
        tag.push_back(static_cast<char>(value & 0xFF));
        tag.push_back(static_cast<char>((value >> 8) & 0xFF));
    };
    if (length < 0x3F) {
        header((kDoAction << 6) | static_cast<unsigned>(length));
    } else {
        header((kDoAction << 6) | 0x3F);
        header(static_cast<unsigned>(length & 0xFFFF));
        header(static_cast<unsigned>(length >> 16));
    }
    tag.append(actions);
    tag.push_back('\0');
    return tag;
}

std::string GotoFrame(int frame)
{
    const std::uint16_t index = static_cast<std::uint16_t>(std::clamp(frame, 0, 0xFFFF));
    // Built from a list because the text holds zero bytes. Frame 300 is 0x012C, stored as 2C 01.
    return std::string{'\x81', '\x02', '\x00', static_cast<char>(index & 0xFF), static_cast<char>(index >> 8)};
}

constexpr char kPlay = '\x06';
constexpr char kStop = '\x07';
constexpr char kGetVariable = '\x1C';
constexpr char kSetVariable = '\x1D';

// One string pushed (SWF 4), so that it reads the same in every version:
// "1" is true, an undefined variable false.
std::string Push(std::string_view text)
{
    const std::size_t length = text.size() + 2;
    std::string action{'\x96', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), '\0'};
    action.append(text);
    action.push_back('\0');
    return action;
}

// Skips the next bytes of actions when the value on the stack is true.
std::string SkipIfTrue(std::size_t bytes)
{
    return {'\x9D', '\x02', '\x00', static_cast<char>(bytes & 0xFF), static_cast<char>(bytes >> 8)};
}

// A variable of the main timeline that the movie's own actions do not use.
constexpr std::string_view kStartedVariable = "lectern_started";

// The actions run once, at the first pass through the first frame: when the
// movie comes back to it (looping, or by its own actions) it plays that frame.
std::string Once(const std::string& actions)
{
    const std::string body = Push(kStartedVariable) + Push("1") + kSetVariable + actions;
    return Push(kStartedVariable) + kGetVariable + SkipIfTrue(body.size()) + body;
}

}  // namespace

bool UsesActionScript3(std::string_view movie, const SwfHeader& header)
{
    bool as3 = false;
    ForEachTag(movie, header.tagsOffset, [&](const Tag& tag) {
        if (tag.code == kFileAttributes && tag.end > tag.body)
            as3 = (static_cast<std::uint8_t>(movie[tag.body]) & kAs3Flag) != 0;
        return false;  // only the first tag says
    });
    return as3;
}

std::string SteerTimeline(std::string movie, const SwfHeader& header, const TimelineStart& start)
{
    std::size_t firstFrame = header.tagsOffset;
    std::size_t lastFrame = header.tagsOffset;
    std::size_t previousFrame = header.tagsOffset;
    bool first = true;
    ForEachTag(movie, header.tagsOffset, [&](const Tag& tag) {
        // The file attributes must stay the first tag.
        if (first && tag.code == kFileAttributes)
            firstFrame = lastFrame = previousFrame = tag.end;
        first = false;
        if (tag.code == kShowFrame) {
            lastFrame = previousFrame;
            previousFrame = tag.end;
        }
        return true;
    });

    std::string opening;
    if (start.frame > 0)
        opening = GotoFrame(start.frame) + (start.play ? kPlay : kStop);
    else if (!start.play)
        opening = std::string(1, kStop);
    if (!start.loop)
        movie.insert(lastFrame, DoAction(std::string(1, kStop)));
    if (!opening.empty())
        movie.insert(firstFrame, DoAction(Once(opening)));

    const auto length = static_cast<std::uint32_t>(movie.size());
    for (int i = 0; i < 4; ++i)
        movie[4 + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return movie;
}

}  // namespace lectern
