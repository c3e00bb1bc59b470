/*
 * Checks page navigation on two levels that need no open page: the list of visited pages, and the
 * rule that sorts a link into anchor, page, picture or nothing. The history tests fill a short
 * list through Entry, move or remove in it, then compare its files and index. Index 0 is the
 * newest entry, so a larger index lies further back. The link tests run inside a course fixture,
 * because a link without a current file resolves against the program folder.
 */
#include "controls/html/HtmlHistory.h"
#include "controls/html/HtmlLinks.h"
#include "resources/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern {
namespace {

HtmlHistoryEntry Entry(const std::string& file)
{
    HtmlHistoryEntry entry;
    entry.file = file;
    entry.title = "title of " + file;
    return entry;
}

// Of p1 to p21, p21 ends at index 0 and p2 at index 19, so p1 is the entry that was dropped.
TEST(HtmlHistory, NewestEntryComesFirstAndTheOldestGoesBeyondTwenty)
{
    HtmlHistory history;
    for (int i = 1; i <= 21; ++i)
        history.Add(Entry("/c/p" + std::to_string(i) + ".htm"));
    ASSERT_EQ(history.Count(), HtmlHistory::kMaxEntries);
    EXPECT_EQ(history.Index(), 0);
    EXPECT_EQ(history.At(0).file, "/c/p21.htm");
    EXPECT_EQ(history.At(19).file, "/c/p2.htm");
    EXPECT_EQ(history.Titles().front(), "title of /c/p21.htm");
}

TEST(HtmlHistory, AddingDropsTheEntriesNewerThanTheCurrentOne)
{
    HtmlHistory history;
    for (const char* file : {"/a", "/b", "/c", "/d"})
        history.Add(Entry(file));
    // The list is /d, /c, /b, /a here. Adding /e while /b is current drops /d and /c and puts /e
    // directly before /b.
    history.SetIndex(2);  // back to "/b"
    history.Add(Entry("/e"));
    EXPECT_EQ(history.Files(), (std::vector<std::string>{"/e", "/b", "/a"}));
    EXPECT_EQ(history.Index(), 0);
}

TEST(HtmlHistory, OnlyIndexesInRangeAndNotCurrentMove)
{
    HtmlHistory history;
    for (const char* file : {"/a", "/b", "/c"})
        history.Add(Entry(file));
    struct Case {
        int index;
        bool moves;
    };
    // Three entries have indexes 0 to 2, so 3 is just past the end, and 0 is refused as the
    // current one. The row that moves must stay last: the rows share one history, and the others
    // expect index 0.
    for (const Case c :
         {Case{-1, false}, Case{0, false}, Case{3, false}, Case{25, false}, Case{2, true}}) {
        EXPECT_EQ(history.CanGo(c.index), c.moves) << c.index;
        history.SetIndex(c.index);
        EXPECT_EQ(history.Index(), c.moves ? c.index : 0) << c.index;
    }
}

TEST(HtmlHistory, TakingAnEntryOutKeepsTheCurrentOneOrMovesToTheOlder)
{
    struct Case {
        int current;
        int removed;
        std::vector<std::string> files;
        int index;
    };
    const Case cases[] = {
        {1, 0, {"/b", "/a"}, 0},        // a newer entry goes: the index follows its entry
        {1, 2, {"/c", "/b"}, 1},        // an older one goes: nothing moves
        {1, 1, {"/c", "/a"}, 1},        // the current one goes: the older one is current
        {2, 2, {"/c", "/b"}, 1},        // the oldest and current: the one before it
        {0, 5, {"/c", "/b", "/a"}, 0},  // out of range: nothing happens
    };
    for (const Case& c : cases) {
        // Remove changes the list, so each row starts from its own /c, /b, /a.
        HtmlHistory history;
        for (const char* file : {"/a", "/b", "/c"})
            history.Add(Entry(file));
        history.SetIndex(c.current);
        history.Remove(c.removed);
        EXPECT_EQ(history.Files(), c.files) << c.current << " " << c.removed;
        EXPECT_EQ(history.Index(), c.index) << c.current << " " << c.removed;
    }
}

class HtmlLinkTargets : public ::testing::Test {
protected:
    // Must stay declared before course, which is built from its path. Members are made in this
    // order and destroyed in reverse.
    test::TempFolder folder;
    test::ScopedCourse course{folder.Path()};
};

TEST_F(HtmlLinkTargets, TheFileAndItsExtensionDecide)
{
    using Kind = HtmlLinkTarget::Kind;
    const std::string current = "/course/lessons/l1.htm";
    struct Case {
        std::string link;
        Kind kind;
        std::string file;
        std::string anchor;
    };
    // Backslashes become slashes, ".." climbs one folder, and the extension matches in either case
    // while the name keeps its spelling. The dot in folder.v2 is not an extension. An http link
    // gets no special treatment and is joined to the page's folder like a relative name.
    const Case cases[] = {
        {"#part", Kind::Anchor, "", "part"},
        {"l2.htm#part2", Kind::Page, "/course/lessons/l2.htm", "part2"},
        {"..\\L3.HTML", Kind::Page, "/course/L3.HTML", ""},
        {"/elsewhere/x.htm", Kind::Page, "/elsewhere/x.htm", ""},
        {"pics/big.JPG", Kind::Picture, "/course/lessons/pics/big.JPG", ""},
        {"a.jpeg", Kind::Picture, "/course/lessons/a.jpeg", ""},
        {"b.bmp#x", Kind::Picture, "/course/lessons/b.bmp", "x"},
        {"notes.doc", Kind::None, "/course/lessons/notes.doc", ""},
        {"folder.v2/readme", Kind::None, "/course/lessons/folder.v2/readme", ""},
        {"http://site/page.html", Kind::Page, "/course/lessons/http://site/page.html", ""},
    };
    for (const Case& c : cases) {
        const HtmlLinkTarget target = DefaultLinkTarget(c.link, current);
        EXPECT_EQ(target.kind, c.kind) << c.link;
        EXPECT_EQ(target.file, c.file) << c.link;
        EXPECT_EQ(target.anchor, c.anchor) << c.link;
    }
}

TEST_F(HtmlLinkTargets, WithoutCurrentFileLinksResolveAgainstTheProgramFolder)
{
    EXPECT_EQ(DefaultLinkTarget("a.htm", "").file, ProgramFolder() + "a.htm");
}

}  // namespace
}  // namespace lectern
