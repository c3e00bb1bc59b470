/*
 * Turns the bytes of a Flash file into a checked header and, on request, an uncompressed movie.
 * Both readers take the same path: ReadOpening checks the signature and the declared length,
 * Uncompress unpacks up to a limit, and ParseHeader reads the bit-packed frame rectangle with the
 * rate and count behind it. ReadSwfHeader asks for at most 29 bytes, ReadSwfMovie for the whole
 * declared length. A SwfProblem other than None ends the path and goes back to the caller.
 */
#include "controls/flash/SwfHeader.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace lectern {
namespace {

constexpr std::size_t kSignatureLength = 8;
// The frame rectangle takes at most 17 bytes, the rate and count 4 more.
constexpr std::size_t kHeaderRest = 21;
constexpr std::size_t kZwsPrefix = 17;  // signature, compressed length, LZMA properties
constexpr std::size_t kChunk = 64 * 1024;

// Reads the lowest byte first in the file: 10 02 00 00 in hex gives 0x210, or 528. The caller must
// make sure that four bytes follow at. The casts keep bytes above 0x7F from turning negative.
std::uint32_t Little32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

int Little16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Output that grows as it is filled, up to a limit, so that a declared
// length alone never allocates.
class Output {
public:
    explicit Output(std::size_t limit) : limit_(limit) {}
    bool Full() const { return used_ == limit_; }
    std::size_t Used() const { return used_; }
    // Room for the next piece; its address and size.
    std::uint8_t* Room(std::size_t& size)
    {
        // Grows only when the buffer is full, by 64 KB at first and then by doubling, capped at
        // the limit. A limit of 200 KB gives buffers of 64, 128 and 200 KB. Growing may move the
        // bytes, so an address from an earlier call must not be kept.
        if (bytes_.size() == used_)
            bytes_.resize(std::min(limit_, used_ + std::max(kChunk, used_)));
        size = bytes_.size() - used_;
        return reinterpret_cast<std::uint8_t*>(bytes_.data() + used_);
    }
    void Filled(std::size_t size) { used_ += size; }
    std::string Take()
    {
        // Cuts off the part of the buffer that was handed out but not filled.
        bytes_.resize(used_);
        return std::move(bytes_);
    }

private:
    std::size_t limit_;
    std::size_t used_ = 0;
    std::string bytes_;
};

struct Unpacked {
    std::string bytes;
    SwfProblem problem = SwfProblem::None;
};

// Inflates until limit bytes are out, and succeeds only then. Input left over is ignored, which
// lets the header be read without unpacking the rest. A stream that ends cleanly but too early
// counts as Truncated, not broken.
Unpacked Inflate(std::string_view input, std::size_t limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {{}, SwfProblem::BrokenStream};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    Output output(limit);
    int result = Z_OK;
    while (!output.Full() && result == Z_OK) {
        std::size_t room = 0;
        stream.next_out = output.Room(room);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        output.Filled(room - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (output.Full())
        return {output.Take(), SwfProblem::None};
    const bool broken = result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR;
    return {{}, broken ? SwfProblem::BrokenStream : SwfProblem::Truncated};
}

// Takes input that starts at the five LZMA property bytes, with the compressed data right behind
// them. The raw decoder is used because this layout has no .xz or .lzma file header. As in
// Inflate, only a full output is a success.
Unpacked Unlzma(std::string_view input, std::size_t limit, std::uint32_t declared)
{
    if (input.size() < 5)
        return {{}, SwfProblem::Truncated};
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_properties_decode(&filters[0], nullptr, reinterpret_cast<const std::uint8_t*>(input.data()), 5) !=
        LZMA_OK)
        return {{}, SwfProblem::BrokenStream};
    // A dictionary larger than the movie is never needed; a hostile header
    // must not make the decoder allocate one.
    auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
    // The upper bound is raised to the minimum too, since std::clamp needs its bounds in order: a
    // declared length of 1000 would otherwise fall below the lower one.
    options->dict_size = std::clamp<std::uint32_t>(options->dict_size, LZMA_DICT_SIZE_MIN, std::max<std::uint32_t>(declared, LZMA_DICT_SIZE_MIN));
    lzma_stream stream = LZMA_STREAM_INIT;
    const lzma_ret init = lzma_raw_decoder(&stream, filters);
    // The property decoder allocated these options with malloc. The stream decoder no longer needs
    // them after its setup, so they are freed whether that setup worked or not.
    std::free(filters[0].options);
    if (init != LZMA_OK)
        return {{}, SwfProblem::BrokenStream};
    stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data() + 5);
    stream.avail_in = input.size() - 5;
    Output output(limit);
    lzma_ret result = LZMA_OK;
    while (!output.Full() && result == LZMA_OK && stream.avail_in > 0) {
        std::size_t room = 0;
        stream.next_out = output.Room(room);
        stream.avail_out = room;
        result = lzma_code(&stream, LZMA_RUN);
        output.Filled(room - stream.avail_out);
    }
    lzma_end(&stream);
    if (output.Full())
        return {output.Take(), SwfProblem::None};
    const bool broken = result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR;
    return {{}, broken ? SwfProblem::BrokenStream : SwfProblem::Truncated};
}

struct Opening {
    SwfCompression compression = SwfCompression::None;
    int version = 0;
    std::uint32_t length = 0;
    SwfProblem problem = SwfProblem::None;
};

Opening ReadOpening(std::string_view file)
{
    // Too short for a signature: "CW" may be the start of a Flash file and is Truncated, while
    // "PK" is NotSwf. An empty file is Truncated as well.
    if (file.size() < 3)
        return {.problem = file.empty() || std::string_view("FWS").starts_with(file) ||
                                   std::string_view("CWS").starts_with(file) || std::string_view("ZWS").starts_with(file)
                               ? SwfProblem::Truncated
                               : SwfProblem::NotSwf};
    static const std::pair<std::string_view, SwfCompression> kSignatures[] = {
        {"FWS", SwfCompression::None}, {"CWS", SwfCompression::Zlib}, {"ZWS", SwfCompression::Lzma}};
    Opening opening;
    opening.problem = SwfProblem::NotSwf;
    for (const auto& [signature, compression] : kSignatures) {
        if (file.starts_with(signature)) {
            opening.compression = compression;
            opening.problem = SwfProblem::None;
        }
    }
    if (opening.problem != SwfProblem::None)
        return opening;
    // A ZWS file has four bytes of compressed length and five of LZMA properties after the common
    // eight, so 17 must be there before Uncompress cuts at offset 12.
    const std::size_t needed = opening.compression == SwfCompression::Lzma ? kZwsPrefix : kSignatureLength;
    if (file.size() < needed)
        return {.problem = SwfProblem::Truncated};
    opening.version = static_cast<std::uint8_t>(file[3]);
    opening.length = Little32(file, 4);
    // Any length that passes is at least 9, so taking off the eight signature bytes in Uncompress
    // leaves a limit of 1 or more and cannot wrap round.
    if (opening.length > kMaxMovieLength)
        opening.problem = SwfProblem::TooLarge;
    else if (opening.length < kSignatureLength + 1)
        opening.problem = SwfProblem::Truncated;
    return opening;
}

// The uncompressed file, or its first limit bytes.
Unpacked Uncompress(std::string_view file, const Opening& opening, std::size_t limit)
{
    // A movie may be shorter than the 29 bytes that ReadSwfHeader asks for; without this it would
    // be reported as Truncated.
    limit = std::min<std::size_t>(limit, opening.length);
    Unpacked unpacked;
    switch (opening.compression) {
    case SwfCompression::None:
        if (file.size() < limit)
            return {{}, SwfProblem::Truncated};
        return {std::string(file.substr(0, limit)), SwfProblem::None};
    case SwfCompression::Zlib:
        unpacked = Inflate(file.substr(kSignatureLength), limit - kSignatureLength);
        break;
    case SwfCompression::Lzma:
        unpacked = Unlzma(file.substr(12), limit - kSignatureLength, opening.length);
        break;
    }
    // The first eight bytes are stored uncompressed in all three formats. They are put back so
    // that offsets count from the start of the file, as ParseHeader expects.
    if (unpacked.problem == SwfProblem::None)
        unpacked.bytes.insert(0, file.substr(0, kSignatureLength));
    return unpacked;
}

std::optional<SwfHeader> ParseHeader(std::string_view bytes, const Opening& opening)
{
    if (bytes.size() <= kSignatureLength)
        return std::nullopt;
    // The top five bits give the width of each of the four rectangle fields. With 15 bits the
    // rectangle takes 5 + 60 = 65 bits, rounded up to 9 bytes, and the tags start at 8 + 9 + 4 =
    // 21.
    const int bits = static_cast<std::uint8_t>(bytes[kSignatureLength]) >> 3;
    const std::size_t rectBytes = (5 + 4 * static_cast<std::size_t>(bits) + 7) / 8;
    const std::size_t tags = kSignatureLength + rectBytes + 4;
    if (bytes.size() < tags)
        return std::nullopt;
    std::size_t bit = 5;
    // Reads the next field, highest bit first, and moves the shared bit position on, so the calls
    // must follow the file's order. A set top bit means a negative number: 11110 in five bits is
    // 30 - 32 = -2.
    auto field = [&] {
        std::int32_t value = 0;
        for (int i = 0; i < bits; ++i, ++bit) {
            const auto byte = static_cast<std::uint8_t>(bytes[kSignatureLength + bit / 8]);
            value = static_cast<std::int32_t>((static_cast<std::uint32_t>(value) << 1) | ((byte >> (7 - bit % 8)) & 1u));
        }
        if (bits > 0 && bits < 32 && (value & (1 << (bits - 1))) != 0)
            value -= 1 << bits;  // sign extension
        return static_cast<std::int64_t>(value);
    };
    const std::int64_t xMin = field(), xMax = field(), yMin = field(), yMax = field();
    SwfHeader header;
    header.compression = opening.compression;
    header.version = opening.version;
    header.fileLength = opening.length;
    // The rectangle is in twentieths of a pixel: from 0 to 11000 gives 550 pixels. A reversed
    // rectangle gives 0 rather than a negative size.
    header.width = static_cast<int>(std::max<std::int64_t>(0, (xMax - xMin) / 20));
    header.height = static_cast<int>(std::max<std::int64_t>(0, (yMax - yMin) / 20));
    // The rate is fixed point with 8 fraction bits: 0x0C00 is 3072, and 3072 / 256 gives 12 frames
    // a second.
    header.frameRate = Little16(bytes, kSignatureLength + rectBytes) / 256.0;
    header.frameCount = Little16(bytes, kSignatureLength + rectBytes + 2);
    header.tagsOffset = tags;
    return header;
}

}  // namespace

SwfHeaderResult ReadSwfHeader(std::string_view file)
{
    const Opening opening = ReadOpening(file);
    if (opening.problem != SwfProblem::None)
        return {std::nullopt, opening.problem};
    const Unpacked start = Uncompress(file, opening, kSignatureLength + kHeaderRest);
    if (start.problem != SwfProblem::None)
        return {std::nullopt, start.problem};
    auto header = ParseHeader(start.bytes, opening);
    return {header, header ? SwfProblem::None : SwfProblem::Truncated};
}

SwfMovieResult ReadSwfMovie(std::string_view file)
{
    const Opening opening = ReadOpening(file);
    if (opening.problem != SwfProblem::None)
        return {std::nullopt, {}, opening.problem};
    Unpacked whole = Uncompress(file, opening, opening.length);
    if (whole.problem != SwfProblem::None)
        return {std::nullopt, {}, whole.problem};
    auto header = ParseHeader(whole.bytes, opening);
    if (!header)
        return {std::nullopt, {}, SwfProblem::Truncated};
    // The bytes are plain now but still carry the original signature. The length field stays, as
    // it already counts uncompressed bytes.
    whole.bytes.replace(0, 3, "FWS");
    return {header, std::move(whole.bytes), SwfProblem::None};
}

}  // namespace lectern
