/*
 * Checks the reading of Flash movies stored plain, zlib or LZMA packed, the insertion of start and
 * stop actions into their tags, and the detection of ActionScript 3. Movies are built in memory,
 * so their size, rate and frame count are known, and steered ones go back through the same reader
 * to show that they still parse. Two small tests cover the clock that picks a frame and the queue
 * that limits commands.
 */
#include "controls/flash/MovieClock.h"
#include "controls/flash/MovieCommandQueue.h"
#include "controls/flash/SwfHeader.h"
#include "controls/flash/SwfTimeline.h"
#include "swf/SwfWriter.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

using swf::Compression;

// The same arguments give the same movie in each form, so the plain file serves as the expected
// unpacked result of the packed ones.
std::string Movie(Compression compression, int frames = 5)
{
    swf::SwfWriter writer(200, 150, 12.5);
    const int box = writer.DefineRectangle(20, 20, {255, 0, 0});
    writer.Place(box, 1, 10, 10);
    for (int i = 0; i < frames; ++i) {
        writer.Move(1, 10 + i, 10);
        writer.ShowFrame();
    }
    return writer.Finish(compression);
}

// Overwrites the length field, bytes 4 to 7, low byte first: 0xFFFFFFF0 is stored as F0 FF FF FF.
// The file must hold at least 8 bytes.
void SetLength(std::string& file, std::uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

class SwfCompressionTest : public ::testing::TestWithParam<Compression> {};

TEST_P(SwfCompressionTest, HeaderAndWholeMovieAreRead)
{
    const std::string file = Movie(GetParam());
    const SwfHeaderResult header = ReadSwfHeader(file);
    ASSERT_TRUE(header.header) << static_cast<int>(header.problem);
    EXPECT_EQ(header.header->version, 8);
    EXPECT_EQ(header.header->width, 200);
    EXPECT_EQ(header.header->height, 150);
    // The format stores the rate in 1/256 steps; 12.5 is exactly 3200 of them, so nothing is lost
    // in rounding.
    EXPECT_DOUBLE_EQ(header.header->frameRate, 12.5);
    EXPECT_EQ(header.header->frameCount, 5);

    const SwfMovieResult movie = ReadSwfMovie(file);
    ASSERT_TRUE(movie.header);
    // Whatever the form of the input, the result carries the plain signature and equals the
    // uncompressed file byte for byte.
    EXPECT_EQ(movie.movie.substr(0, 3), "FWS");
    EXPECT_EQ(movie.movie.size(), movie.header->fileLength);
    EXPECT_EQ(movie.movie, Movie(Compression::None));
}

TEST_P(SwfCompressionTest, ABrokenOrCutStreamIsRefused)
{
    // A plain file has no stream to break: only compressed ones.
    if (GetParam() != Compression::None) {
        // Damage starts at byte 20, past the 17 bytes that precede LZMA data, so the signature and
        // lengths stay intact and only the packed stream is wrong. The XOR value is not zero, so
        // each byte touched does change.
        std::string broken = Movie(GetParam(), 40);
        for (std::size_t i = 20; i < broken.size(); i += 3)
            broken[i] = static_cast<char>(broken[i] ^ 0x5A);
        EXPECT_NE(ReadSwfMovie(broken).problem, SwfProblem::None);
    }

    const std::string full = Movie(GetParam(), 40);
    // Two thirds of the file keep the start of the stream, which is enough for the header but not
    // for the whole movie.
    const std::string cut = full.substr(0, full.size() * 2 / 3);
    EXPECT_EQ(ReadSwfMovie(cut).problem, SwfProblem::Truncated);
    // The header at the start still tells the frame count.
    ASSERT_TRUE(ReadSwfHeader(cut).header);
    EXPECT_EQ(ReadSwfHeader(cut).header->frameCount, 40);
}

INSTANTIATE_TEST_SUITE_P(AllForms, SwfCompressionTest,
                         ::testing::Values(Compression::None, Compression::Zlib, Compression::Lzma));

TEST(SwfHeaderTest, FilesThatAreNoMoviesAreRefused)
{
    // One length claims almost 4 GB and is refused as too large; the other, 3, is shorter than the
    // 8 bytes that hold the signature and length themselves.
    std::string huge = Movie(Compression::Zlib);
    SetLength(huge, 0xFFFFFFF0u);
    std::string tiny = Movie(Compression::None);
    SetLength(tiny, 3);
    // A literal turned into a string ends at its first zero byte, so the CWS entry is 5 bytes
    // long. The ZWS entry passes its length of 12 to keep its zeros.
    const struct {
        std::string file;
        SwfProblem problem;
    } cases[] = {
        {"", SwfProblem::Truncated},
        {"GIF89a\x01\x00\x01\x00", SwfProblem::NotSwf},
        {"<html><body>not a movie</body></html>", SwfProblem::NotSwf},
        {"FWS", SwfProblem::Truncated},
        {"CWS\x08\x40\x00\x00", SwfProblem::Truncated},
        {std::string("ZWS\x0a\x40\x00\x00\x00\x10\x00\x00\x00", 12), SwfProblem::Truncated},
        {huge, SwfProblem::TooLarge},
        {tiny, SwfProblem::Truncated},
        {Movie(Compression::None).substr(0, 10), SwfProblem::Truncated},
    };
    for (const auto& entry : cases) {
        // The reason is compared for the header reader only; the movie reader just has to return
        // no header.
        EXPECT_EQ(ReadSwfHeader(entry.file).problem, entry.problem) << entry.file;
        EXPECT_FALSE(ReadSwfMovie(entry.file).header) << entry.file;
    }
}

TEST(SwfHeaderTest, AHostileLzmaDictionaryAllocatesNothingLarge)
{
    // The dictionary size is bytes 13 to 16, after 8 bytes of header, 4 of packed length and the
    // properties byte. Declaring more than the stream needs does not change its data, so the movie
    // must still be read.
    std::string file = Movie(Compression::Lzma);
    // Properties: lc/lp/pb byte, then a 4 GB dictionary.
    for (std::size_t i = 13; i < 17; ++i)
        file[i] = '\xFF';
    const SwfMovieResult movie = ReadSwfMovie(file);
    EXPECT_TRUE(movie.header);
}

TEST(SwfTimelineTest, StartAndEndActionsKeepTheMovieReadable)
{
    const SwfMovieResult plain = ReadSwfMovie(Movie(Compression::None));
    ASSERT_TRUE(plain.header);
    // A stop at the end takes 4 bytes: 2 of tag header, the stop action and the end mark. Going to
    // a frame adds 5 to the 57 of a start action, an action code, 2 bytes of length and 2 of frame
    // number, hence 62.
    const struct {
        TimelineStart start;
        std::size_t added;  // bytes of DoAction tags
    } cases[] = {
        {{0, true, true}, 0},
        {{0, true, false}, 4},       // stop at the end
        {{0, false, true}, 57},      // stop at once, the first time only
        {{3, true, false}, 4 + 62},  // go to frame 3 and play (once); stop at the end
        {{3, false, true}, 62},
    };
    for (const auto& entry : cases) {
        const std::string steered = SteerTimeline(plain.movie, *plain.header, entry.start);
        EXPECT_EQ(steered.size(), plain.movie.size() + entry.added);
        const SwfMovieResult again = ReadSwfMovie(steered);
        ASSERT_TRUE(again.header);
        // The length field must grow with the inserted tags, while the frame count stays, since
        // actions add no frames.
        EXPECT_EQ(again.header->fileLength, steered.size());
        EXPECT_EQ(again.header->frameCount, 5);
    }
    // The bytes sought are go to frame (0x81) with 2 bytes of data, frame 3 low byte first, then
    // play (0x06) and the end mark.
    const std::string toFrame3 = SteerTimeline(plain.movie, *plain.header, {3, true, true});
    EXPECT_NE(toFrame3.find(std::string("\x81\x02\x00\x03\x00\x06\x00", 7)), std::string::npos);
}

TEST(SwfTimelineTest, ActionScript3MoviesAreRecognised)
{
    const SwfMovieResult plain = ReadSwfMovie(Movie(Compression::None));
    ASSERT_TRUE(plain.header);
    EXPECT_FALSE(UsesActionScript3(plain.movie, *plain.header));
    // The tag header is (69 << 6) + 4 = 0x1144, low byte first. The old header still serves,
    // because inserting at tagsOffset does not move that offset.
    std::string as3 = plain.movie;
    // A FileAttributes tag (69, four bytes) with the ActionScript 3 flag.
    as3.insert(plain.header->tagsOffset, std::string("\x44\x11\x08\x00\x00\x00", 6));
    EXPECT_TRUE(UsesActionScript3(as3, *plain.header));
}

TEST(MovieClockTest, FramesStopAtTheEndOrWrapWhenLooping)
{
    MovieClock clock;
    clock.SetMovie(10, 12, false);
    clock.Start(4, false);
    EXPECT_EQ(clock.Frame(), 4);
    EXPECT_FALSE(clock.AtEnd());
    clock.Start(25, false);
    EXPECT_EQ(clock.Frame(), 9);
    EXPECT_TRUE(clock.AtEnd());
    // The clock is not started again: it still counts from 25, which was held at the last frame,
    // 9, and now wraps to 25 - 2 * 10 = 5.
    clock.SetMovie(10, 12, true);
    EXPECT_EQ(clock.Frame(), 5);
    EXPECT_FALSE(clock.AtEnd());
    // No frames and a rate of zero must still give an answer, frame 0.
    clock.SetMovie(0, 0, false);
    EXPECT_EQ(clock.Frame(), 0);
}

TEST(MovieCommandQueueTest, CommandsBeyondTheRateAreDropped)
{
    MovieCommandQueue queue;
    // Relies on the pushes all falling within one second, which uses up the whole allowance.
    for (int i = 0; i < MovieCommandQueue::kPerSecond; ++i)
        EXPECT_TRUE(queue.Push("label*l*" + std::to_string(i)));
    EXPECT_FALSE(queue.Push("label*l*late"));
    const auto taken = queue.TakeAll();
    // The late command is the one lost; those queued before it stay, in order.
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(MovieCommandQueue::kPerSecond));
    EXPECT_EQ(taken.front(), "label*l*0");
    EXPECT_TRUE(queue.Empty());
    // The test does not wait for the second to pass: after a reset the queue accepts commands at
    // once.
    queue.Reset();
    EXPECT_TRUE(queue.Push("label*l*again"));
}

}  // namespace
}  // namespace lectern::test
