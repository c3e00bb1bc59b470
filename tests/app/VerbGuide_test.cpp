/*
 * Holds the verb guide against what the player really registers. Set comparisons catch a verb
 * without a row as well as a row without a verb, for the engine and for each course window. The
 * argument forms are checked against a few fixed words and the registered control types, and the
 * last test covers lookup by window and verb.
 */
#include "app/VerbGuide.h"

#include "app/CourseWindows.h"
#include "app/Player.h"
#include "engine/EngineContext.h"
#include "printing/PrintServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lectern {
namespace {

using Verbs = std::set<std::string_view>;

// An empty window name selects the engine's own rows. Being a set, the result hides a verb listed
// twice for the same window.
Verbs GuideVerbs(std::string_view window)
{
    Verbs verbs;
    for (const VerbGuideRow& row : VerbGuide()) {
        if (row.window == window)
            verbs.insert(row.verb);
    }
    return verbs;
}

TEST(VerbGuide, DescribesEveryVerbOfThePlayerAndNoOther)
{
    EngineContext context;
    PrintServices printing;
    RegisterPlayer(context, printing);
    const std::vector<std::string_view> engine = context.VerbNames();
    EXPECT_EQ(GuideVerbs({}), Verbs(engine.begin(), engine.end()));
    for (const CourseWindow& window : CourseWindows())
        EXPECT_EQ(GuideVerbs(window.description), Verbs(window.verbs.begin(), window.verbs.end()))
            << window.description;
}

TEST(VerbGuide, ArgumentsAreFormsTheCheckKnows)
{
    EngineContext context;
    PrintServices printing;
    RegisterPlayer(context, printing);
    const std::set<std::string_view> plain = {"control", "menu", "description", "page", "file",
                                              "program", "text",  "flag",        "number"};
    for (const VerbGuideRow& row : VerbGuide()) {
        for (std::string_view form : ArgumentForms(row)) {
            bool known = plain.contains(form);
            // Tries the parts between slashes as control types and stops at the first unknown one.
            // For "button/sp_button" the slash is at 6, so "button" is looked up, start moves to
            // 7, and "sp_button" ends the form.
            for (std::size_t start = 0; !known && start < form.size();) {
                const std::size_t slash = std::min(form.find('/', start), form.size());
                known = context.FindControlType(form.substr(start, slash - start)) != nullptr;
                start = known && slash < form.size() ? slash + 1 : form.size();
            }
            EXPECT_TRUE(known) << row.verb << ": " << form;
        }
    }
}

TEST(VerbGuide, AWindowsVerbIsFoundBehindTheEnginesOwn)
{
    EXPECT_EQ(FindVerbGuide("struct_main.txt", "html_load")->window, "");
    // The window name is matched without regard to case, and the same verb can differ by window:
    // play takes a file here and nothing in struct_sound.txt.
    EXPECT_EQ(FindVerbGuide("STRUCT_MAIN.TXT", "play")->arguments, "file");
    EXPECT_EQ(FindVerbGuide("struct_sound.txt", "play")->arguments, "");
    EXPECT_EQ(FindVerbGuide("struct_about.txt", "play"), nullptr);
    EXPECT_EQ(ArgumentForms(*FindVerbGuide({}, "menu_show")), (std::vector<std::string_view>{"menu", "button/sp_button"}));
}

}  // namespace
}  // namespace lectern
