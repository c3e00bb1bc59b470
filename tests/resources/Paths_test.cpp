/*
 * Checks how paths written with either slash are joined to a folder, split into parts and found on
 * disk. ResolvePath turns backslashes into slashes and works out the steps up, while
 * ProgramFilePath only joins. For both, a ScopedCourse sets the program folder for the length of a
 * test.
 */
#include "resources/Paths.h"

#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(ResolvePath, FollowsTheClimbingRules)
{
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"..\\..\\img\\a.gif", "/Course/data/lessons/", "/Course/img/a.gif"},
        {"x\\..\\y.htm", "/c/a/", "/c/y.htm"},
        {"a\\..\\", "/c/", "/c/a/"},
        {"x\\..\\..\\", "/a/b/", "/a/"},
        {"..\\..\\..\\z", "/a/", "/z"},
        {"pics/a.jpg", "/base", "/base/pics/a.jpg"},
        {"/abs/file.htm", "/base/", "/abs/file.htm"},
        {"", "/base/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.path, c.base), c.expected) << c.path << " against " << c.base;
}

TEST(ResolvePath, EmptyBaseMeansTheProgramFolder)
{
    test::ScopedCourse course("/course/");
    EXPECT_EQ(ResolvePath("pics\\a.jpg", ""), "/course/pics/a.jpg");
}

TEST(ProgramFilePath, JoinsRelativeNamesToTheProgramFolder)
{
    test::ScopedCourse course("/course");
    EXPECT_EQ(ProgramFolder(), "/course/");
    // The leading backslash gives way to the folder's slash; the other one stays as written.
    EXPECT_EQ(ProgramFilePath("\\pics\\a.jpg"), "/course/pics\\a.jpg");
    EXPECT_EQ(ProgramFilePath("pics\\..\\a.jpg"), "/course/pics\\..\\a.jpg");
    EXPECT_EQ(ProgramFilePath("/tmp/x"), "/tmp/x");
    EXPECT_EQ(ProgramFilePath(""), "");
}

TEST(Slashes, IncludeAndExcludeOneTrailingSlash)
{
    // An empty path stays empty, as a slash would turn it into the root folder.
    EXPECT_EQ(IncludeSlash(""), "");
    EXPECT_EQ(IncludeSlash("/a"), "/a/");
    EXPECT_EQ(IncludeSlash("/a/"), "/a/");
    EXPECT_EQ(ExcludeSlash("/a//"), "/a/");
    EXPECT_EQ(ExcludeSlash("/a"), "/a");
}

TEST(FileNameParts, SplitAtEitherSeparator)
{
    struct Case {
        const char* file;
        const char* folder;
        const char* name;
        const char* extension;
        const char* caption;
    };
    // The extension starts at the last dot of the name itself. The dot in lessons.v2 belongs to a
    // folder, so readme has no extension and .cap is added at the end.
    const Case cases[] = {
        {"/c/pics\\Frog.JPG", "/c/pics\\", "Frog.JPG", ".jpg", "/c/pics\\Frog.cap"},
        {"lessons.v2/readme", "lessons.v2/", "readme", "", "lessons.v2/readme.cap"},
        {"a.b.htm", "", "a.b.htm", ".htm", "a.b.cap"},
        {"", "", "", "", ".cap"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.file), c.folder) << c.file;
        EXPECT_EQ(FileNameOf(c.file), c.name) << c.file;
        EXPECT_EQ(ExtensionOf(c.file), c.extension) << c.file;
        EXPECT_EQ(ChangeExtension(c.file, ".cap"), c.caption) << c.file;
    }
}

TEST(FindOnDisk, IgnoresLetterCaseFolderByFolder)
{
    test::TempFolder folder;
    folder.Write("Content/Уроки/Page1.HTM"_cp, "x");
    const std::string wanted = folder.Path() + "content\\уроки\\page1.htm"_cp;
    ASSERT_TRUE(FileExists(wanted));
    EXPECT_EQ(ReadDiskFile(wanted), "x");
    EXPECT_FALSE(FileExists(folder.Path() + "content/missing.htm"));
    // The folder is there under another letter case, but a folder does not count as a file.
    EXPECT_FALSE(FileExists(folder.Path() + "content"));
}

}  // namespace
}  // namespace lectern
