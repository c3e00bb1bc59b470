/*
 * Writes small SWF movies: shapes, buttons, placements and actions become tags appended to one
 * buffer, and Finish puts the header in front and compresses the result. The order of calls is the
 * order in the file, so a shape has to be defined before a button or a placement uses it, and
 * ShowFrame closes the frame that the preceding calls set up. Callers work in whole pixels; the
 * helpers convert to twips and pack bit fields. Whole-byte numbers are little-endian, while bit
 * fields run from the highest bit down.
 */
#include "swf/SwfWriter.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace lectern::swf {
namespace {

// Twips to a pixel, the unit of SWF coordinates.
constexpr int kTwips = 20;

// Tag writes these codes into the upper ten bits of the tag header.
enum TagCode {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kDoAction = 12,
    kPlaceObject2 = 26,
    kDefineButton2 = 34,
};

// Fields packed most significant bit first, as SWF records are.
class BitWriter {
public:
    // Feeds the low bits of the value in from the highest down, and stores a byte whenever eight
    // have gathered. Higher bits of the value are dropped.
    void Unsigned(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> bit) & 1u));
            if (++used_ == 8)
                Flush();
        }
    }
    // The low bits of the two's complement form are what a signed field holds: -3 in 3 bits is
    // 101. The width has to come from SignedBits or be larger, or the sign is lost.
    void Signed(std::int32_t value, int bits) { Unsigned(static_cast<std::uint32_t>(value), bits); }
    void Align()
    {
        // A partly filled byte is moved up so that its unused low bits are zero; on a byte
        // boundary nothing is added.
        if (used_ > 0) {
            current_ = static_cast<std::uint8_t>(current_ << (8 - used_));
            Flush();
        }
    }
    std::string Take()
    {
        // Pads the last byte, then moves the bytes out, so this is the last call on a writer.
        Align();
        return std::move(bytes_);
    }

private:
    void Flush()
    {
        bytes_.push_back(static_cast<char>(current_));
        current_ = 0;
        used_ = 0;
    }

    std::string bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Bits a signed field needs for every value.
int SignedBits(std::initializer_list<std::int32_t> values)
{
    int bits = 1;
    for (std::int32_t value : values) {
        // A negative value needs as many bits as its complement, plus the sign. For 20 (five bits)
        // the result is 6; for -20 the complement is 19, which also gives 6. Both 0 and -1 need
        // one bit.
        const std::uint32_t magnitude = value < 0 ? ~static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        int needed = 1;
        while ((magnitude >> (needed - 1)) != 0)
            ++needed;
        bits = std::max(bits, needed);
    }
    return bits;
}

void U8(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

void U16(std::string& out, int value)
{
    // Low byte first; U8 masks each part, so only the low 16 bits are kept.
    U8(out, value);
    U8(out, value >> 8);
}

void U32(std::string& out, std::uint32_t value)
{
    U16(out, static_cast<int>(value & 0xFFFF));
    U16(out, static_cast<int>(value >> 16));
}

void Rgb(std::string& out, Colour colour)
{
    U8(out, colour.red);
    U8(out, colour.green);
    U8(out, colour.blue);
}

std::string Rect(int xMin, int xMax, int yMin, int yMax)
{
    BitWriter bits;
    // All four fields share the width of the widest, which is written ahead of them in 5 bits. For
    // 0, 8000, 0, 6000 that is 14 bits each, 61 in all, padded to 8 bytes.
    const int n = SignedBits({xMin, xMax, yMin, yMax});
    bits.Unsigned(static_cast<std::uint32_t>(n), 5);
    for (int value : {xMin, xMax, yMin, yMax})
        bits.Signed(value, n);
    return bits.Take();
}

std::string Translation(int x, int y)
{
    BitWriter bits;
    bits.Unsigned(0, 1);  // no scale
    bits.Unsigned(0, 1);  // no rotation
    // Takes pixels and writes twips: for (10, 0) the fields hold 200 and 0 in 9 bits each. With
    // the flags and the width that makes 25 bits, so 4 bytes.
    const int n = SignedBits({x * kTwips, y * kTwips});
    bits.Unsigned(static_cast<std::uint32_t>(n), 5);
    bits.Signed(x * kTwips, n);
    bits.Signed(y * kTwips, n);
    return bits.Take();
}

std::string ActionBytes(const std::vector<MovieAction>& actions)
{
    std::string out;
    for (const MovieAction& action : actions) {
        switch (action.kind) {
        case MovieAction::Kind::Stop:
            U8(out, 0x07);
            break;
        case MovieAction::Kind::Play:
            U8(out, 0x06);
            break;
        case MovieAction::Kind::Command: {
            const std::string url = "FSCommand:" + action.command;
            // Action codes from 0x80 up are followed by a 16-bit length; Stop and Play lie below
            // that and stand alone.
            U8(out, 0x83);
            // The 2 counts the zero bytes that end both strings: command "quit" without arguments
            // gives 14 + 0 + 2 = 16.
            U16(out, static_cast<int>(url.size() + action.arguments.size() + 2));
            out += url;
            U8(out, 0);
            out += action.arguments;
            U8(out, 0);
            break;
        }
        }
    }
    // A zero byte ends the list, so an empty list still gives one byte.
    U8(out, 0);
    return out;
}

// A closed filled outline through the points (pixels, relative to the
// shape's origin), drawn clockwise so that fill style 1 lies inside.
std::string ShapeBody(int id, const std::vector<std::pair<int, int>>& points, Colour fill)
{
    // The bounds start at zero, so the box takes in the origin even when no point lies near it.
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const auto& [x, y] : points) {
        xMin = std::min(xMin, x * kTwips);
        xMax = std::max(xMax, x * kTwips);
        yMin = std::min(yMin, y * kTwips);
        yMax = std::max(yMax, y * kTwips);
    }
    std::string body;
    U16(body, id);
    body += Rect(xMin, xMax, yMin, yMax);
    U8(body, 1);  // one fill style
    U8(body, 0x00);  // solid
    Rgb(body, fill);
    U8(body, 0);  // no line styles

    BitWriter bits;
    bits.Unsigned(1, 4);  // fill index bits
    // With no line styles the index takes no bits, so no line field follows in the style change
    // below.
    bits.Unsigned(0, 4);  // line index bits
    // Style change: move to the first point, fill style 1.
    const int startX = points.front().first * kTwips;
    // The outline starts at the first point, so the list must not be empty.
    const int startY = points.front().second * kTwips;
    bits.Unsigned(0, 1);
    bits.Unsigned(0b00101, 5);  // fill style 1 and move to
    const int moveBits = SignedBits({startX, startY});
    bits.Unsigned(static_cast<std::uint32_t>(moveBits), 5);
    bits.Signed(startX, moveBits);
    bits.Signed(startY, moveBits);
    // The index of fill style 1, in the single bit announced above.
    bits.Unsigned(1, 1);
    // Runs one step past the last point, and the modulo leads back to the first: with 4 points, i
    // = 4 draws the edge from point 3 to point 0.
    for (std::size_t i = 1; i <= points.size(); ++i) {
        const auto& from = points[i - 1];
        const auto& to = points[i % points.size()];
        const int dx = (to.first - from.first) * kTwips;
        const int dy = (to.second - from.second) * kTwips;
        // The width is stored less 2 in 4 bits, hence the minimum of 2. The largest is 17 bits, so
        // an edge can span at most 3276 pixels along either axis.
        const int n = std::max(2, SignedBits({dx, dy}));
        bits.Unsigned(1, 1);  // edge
        bits.Unsigned(1, 1);  // straight
        bits.Unsigned(static_cast<std::uint32_t>(n - 2), 4);
        bits.Unsigned(1, 1);  // general line
        bits.Signed(dx, n);
        bits.Signed(dy, n);
    }
    // A zero type bit with five zero flags, which cannot be confused with a style change that sets
    // one.
    bits.Unsigned(0, 6);  // end of shape
    body += bits.Take();
    return body;
}

std::string Deflate(const std::string& data)
{
    // compressBound gives the most that the data can take. compress2 then puts the real length
    // into size, and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// The LZMA properties and the raw stream, as a ZWS file holds them (the
// "alone" format without its 8-byte length).
std::string LzmaCompress(const std::string& data)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
        return {};
    // Everything is encoded in one call, so the buffer leaves room for data that does not shrink
    // and for the header.
    std::string out(data.size() + data.size() / 2 + 1024, '\0');
    stream.next_in = reinterpret_cast<const std::uint8_t*>(data.data());
    stream.avail_in = data.size();
    stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
    stream.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    if (result != LZMA_STREAM_END || out.size() < 13)
        return {};
    // The header is 13 bytes: 5 of properties, which are kept, and 8 of length, which are dropped.
    return out.substr(0, 5) + out.substr(13);
}

}  // namespace

MovieAction StopAction()
{
    return {MovieAction::Kind::Stop, {}, {}};
}

MovieAction CommandAction(std::string command, std::string arguments)
{
    return {MovieAction::Kind::Command, std::move(command), std::move(arguments)};
}

SwfWriter::SwfWriter(int width, int height, double frameRate, int version)
    : width_(width), height_(height), frameRate_(frameRate), version_(version)
{
}

void SwfWriter::Tag(int code, const std::string& body)
{
    // Bodies of up to 62 bytes have their length in the low six bits of the header; 63 there
    // announces a 32-bit length instead. A colour of 3 bytes under code 9 gives 9 * 64 + 3 = 579.
    if (body.size() < 0x3F) {
        U16(tags_, (code << 6) | static_cast<int>(body.size()));
    } else {
        U16(tags_, (code << 6) | 0x3F);
        U32(tags_, static_cast<std::uint32_t>(body.size()));
    }
    tags_ += body;
}

void SwfWriter::SetBackground(Colour colour)
{
    std::string body;
    Rgb(body, colour);
    Tag(kSetBackgroundColor, body);
}

int SwfWriter::DefineRectangle(int width, int height, Colour fill)
{
    const int id = NextId();
    // The origin is the middle, so Place and Move position the centre. An odd size puts the extra
    // pixel right and below: width 5 runs from -2 to 3.
    const int x = width / 2;
    const int y = height / 2;
    Tag(kDefineShape, ShapeBody(id, {{-x, -y}, {width - x, -y}, {width - x, height - y}, {-x, height - y}}, fill));
    return id;
}

int SwfWriter::DefinePolygon(int radius, int sides, Colour fill)
{
    const int id = NextId();
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < sides; ++i) {
        // Starts at the right and, since y grows downwards, goes round clockwise as ShapeBody
        // expects. An outline with an area needs at least 3 sides.
        const double angle = 2 * std::numbers::pi * i / sides;
        points.emplace_back(static_cast<int>(std::lround(radius * std::cos(angle))),
                            static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    Tag(kDefineShape, ShapeBody(id, points, fill));
    return id;
}

int SwfWriter::DefineButton(int shapeId, const std::vector<MovieAction>& onRelease)
{
    const int id = NextId();
    std::string records;
    U8(records, 0x0F);  // up, over, down and hit states
    U16(records, shapeId);
    U16(records, 1);  // depth inside the button
    U8(records, 0x00);  // identity matrix
    U8(records, 0x00);  // no colour transform
    U8(records, 0x00);  // end of the characters
    std::string body;
    U16(body, id);
    U8(body, 0x00);  // not a menu
    // The offset to the actions counts from this field itself, so its own 2 bytes are added to the
    // 8 of the records.
    U16(body, static_cast<int>(records.size() + 2));
    body += records;
    U16(body, 0);  // the last (and only) condition
    U8(body, 0x08);  // released over the button
    U8(body, 0x00);
    body += ActionBytes(onRelease);
    Tag(kDefineButton2, body);
    return id;
}

void SwfWriter::Place(int characterId, int depth, int x, int y)
{
    std::string body;
    // The flags say which fields follow: 4 for the matrix and 2 for the character.
    U8(body, 0x06);  // a character with a matrix
    U16(body, depth);
    U16(body, characterId);
    body += Translation(x, y);
    Tag(kPlaceObject2, body);
}

void SwfWriter::Move(int depth, int x, int y)
{
    std::string body;
    // 4 for the matrix and 1 for changing what already stands at this depth, so no character id is
    // written.
    U8(body, 0x05);  // a move with a matrix
    U16(body, depth);
    body += Translation(x, y);
    Tag(kPlaceObject2, body);
}

void SwfWriter::AddActions(const std::vector<MovieAction>& actions)
{
    Tag(kDoAction, ActionBytes(actions));
}

void SwfWriter::ShowFrame()
{
    Tag(kShowFrame, {});
    // The header written by Finish carries this count, so frames have to be made through this
    // method.
    ++frames_;
}

std::string SwfWriter::Finish(Compression compression) const
{
    // Builds on a copy of the tags and leaves the writer unchanged, so one movie can be written in
    // several compressions.
    std::string body = Rect(0, width_ * kTwips, 0, height_ * kTwips);
    // The rate is fixed-point with 8 fractional bits: 12.5 frames a second becomes 3200.
    U16(body, static_cast<int>(std::lround(frameRate_ * 256)));
    U16(body, frames_);
    body += tags_;
    U16(body, kEnd << 6);

    std::string file;
    file += compression == Compression::None ? "FWS" : compression == Compression::Zlib ? "CWS" : "ZWS";
    U8(file, version_);
    // This is the uncompressed length in all three forms, including the 8 header bytes, which
    // themselves stay uncompressed.
    U32(file, static_cast<std::uint32_t>(body.size() + 8));
    switch (compression) {
    case Compression::None:
        file += body;
        break;
    case Compression::Zlib:
        file += Deflate(body);
        break;
    case Compression::Lzma: {
        const std::string packed = LzmaCompress(body);
        // The packed length leaves out the 5 property bytes, which follow it and precede the
        // stream.
        U32(file, static_cast<std::uint32_t>(packed.size() - 5));
        file += packed;
        break;
    }
    }
    return file;
}

bool SwfWriter::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush makes late write errors count. A file that could not be opened also gives false,
    // since the stream stays failed through the write.
    return static_cast<bool>(out.flush());
}

}  // namespace lectern::swf
