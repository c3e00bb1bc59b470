/*
 * Opens course sounds through OpenCourseMedia and tells by the length that playback reports
 * whether the right bytes were reached, on disk or in the archive. Pack writes interface.dat into
 * the folder of the current course and opens it, so a test calls it before opening a sound held
 * there.
 */
#include "resources/CourseMedia.h"

#include "platform/MediaPlayback.h"
#include "RawPack.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/MediaSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

using test::RawPack;
using test::WaitUntil;
using test::Xor;

class CourseMediaTest : public ::testing::Test {
protected:
    void Pack(const std::vector<test::RawMember>& members)
    {
        // On failure ASSERT_TRUE leaves only this helper; the calling test goes on.
        ASSERT_TRUE(OpenPack(folder_.Write("interface.dat", RawPack(members))));
    }

    bool LengthNear(qint64 milliseconds)
    {
        // The length may become known only after opening, so this first waits for one above 0. For
        // 1200 it accepts 1171 to 1229.
        return WaitUntil([&] { return playback_.Length() > 0; }) && std::abs(playback_.Length() - milliseconds) < 30;
    }

    // Must stand before course_, whose initializer uses its path.
    test::TempFolder folder_;
    test::ScopedCourse course_{folder_.Path()};
    test::MessageRecorder messages_;
    MediaPlayback playback_;
};

TEST_F(CourseMediaTest, ASoundHeldOnlyInTheArchivePlays)
{
    Pack({{"readme.txt", "words", 0}, {"sound\\tone.wav", test::ToneWav(1200), 0}});
    // The folder and the capitals in the request still lead to the member sound\tone.wav.
    ASSERT_TRUE(OpenCourseMedia(playback_, folder_.Path() + "Sound\\Tone.wav"));
    EXPECT_TRUE(LengthNear(1200));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CourseMediaTest, AScrambledMemberIsUnscrambledAsItIsRead)
{
    Pack({{"sound\\tone.wav", Xor(test::ToneWav(800), kDefaultScrambleKey), 1}});
    ASSERT_TRUE(OpenCourseMedia(playback_, folder_.Path() + "sound\\tone.wav"));
    EXPECT_TRUE(LengthNear(800));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(CourseMediaTest, AnArchiveMemberSeeksAndPlaysOnFromThere)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    Pack({{"tone.wav", test::ToneWav(3000), 0}});
    ASSERT_TRUE(OpenCourseMedia(playback_, folder_.Path() + "tone.wav"));
    ASSERT_TRUE(LengthNear(3000));
    playback_.Seek(2000);
    playback_.Play();
    // Passing 2100 takes playback that moves on, not just a seek that lands at 2000.
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() > 2100; }));
}

TEST_F(CourseMediaTest, AFileOnDiskIsFoundWhateverTheLetterCaseOfItsName)
{
    folder_.Write("Звуки/Капля воды.wav"_cp, test::ToneWav(700));
    ASSERT_TRUE(OpenCourseMedia(playback_, folder_.Path() + "звуки\\капля ВОДЫ.wav"_cp));
    EXPECT_TRUE(LengthNear(700));
}

TEST_F(CourseMediaTest, ANameNeitherOnDiskNorInTheArchiveIsNotFound)
{
    Pack({{"other.wav", test::ToneWav(500), 0}});
    // Opened first so that the last check has something to show: a failed open also closes the
    // sound that was open before.
    ASSERT_TRUE(OpenCourseMedia(playback_, folder_.Path() + "other.wav"));
    const std::string missing = folder_.Path() + "sound\\нет такого.wav"_cp;
    EXPECT_FALSE(OpenCourseMedia(playback_, missing));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Не найден файл \r\n"_cp + missing});
    EXPECT_FALSE(playback_.IsOpen());
}

}  // namespace
}  // namespace lectern
