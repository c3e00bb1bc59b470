/*
 * Checks that an action text is cut at `//` into commands and each command at `*` into a
 * lower-cased verb and its arguments, by walking a table of texts, then the rebuilt command text
 * and out-of-range reads.
 */
#include "engine/CommandList.h"

#include "resources/TextCodec.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

using Texts = std::vector<std::string>;

struct Expected {
    std::string verb;
    std::string argumentText;
    Texts arguments;
    std::string rest;
};

TEST(CommandList, SplitsActionTextsIntoCommands)
{
    struct Case {
        std::string text;
        std::vector<Expected> commands;
    };
    // Rest is the raw text after a command's own separator, so in `a////b` the first command keeps
    // `//b` although the empty command in between is not counted. A command without a verb, such
    // as `*orphan`, is dropped whole. Spaces stay part of an argument.
    const Case cases[] = {
        {"a*1**2//b", {{"a", "1**2", {"1", "2"}, "b"}, {"b", "", {}, ""}}},
        {"//a", {{"a", "", {}, ""}}},
        {"", {}},
        {"//", {}},
        {"b*x**y", {{"b", "x**y", {"x", "y"}, ""}}},
        {"Go_Page*Page1.HTM", {{"go_page", "Page1.HTM", {"Page1.HTM"}, ""}}},
        {"*orphan//next", {{"next", "", {}, ""}}},
        {"a*//b*1//c", {{"a", "", {}, "b*1//c"}, {"b", "1", {"1"}, "c"}, {"c", "", {}, ""}}},
        {"x*a b* c ", {{"x", "a b* c ", {"a b", " c "}, ""}}},
        {"a////b", {{"a", "", {}, "//b"}, {"b", "", {}, ""}}},
        {"ОТКРЫТЬ*Файл"_cp, {{"открыть"_cp, "Файл"_cp, {"Файл"_cp}, ""}}},
        {"show*http://x/y", {{"show", "http:", {"http:"}, "x/y"}, {"x/y", "", {}, ""}}},
    };
    for (const Case& c : cases) {
        const CommandList command(c.text);
        // Stops the test on a wrong count, because the loop below indexes the expected commands by
        // it.
        ASSERT_EQ(command.Count(), static_cast<int>(c.commands.size())) << c.text;
        for (int i = 0; i < command.Count(); ++i) {
            const Expected& e = c.commands[static_cast<std::size_t>(i)];
            EXPECT_EQ(command.Verb(i), e.verb) << c.text << " #" << i;
            EXPECT_EQ(command.ArgumentText(i), e.argumentText) << c.text << " #" << i;
            EXPECT_EQ(command.Arguments(i), e.arguments) << c.text << " #" << i;
            EXPECT_EQ(command.Rest(i), e.rest) << c.text << " #" << i;
        }
    }
}

TEST(CommandList, CommandTextRebuildsVerbAndArguments)
{
    const CommandList command("Html_Back*html**x//close");
    // The empty argument between the two stars is lost, so `html**x` comes back as `html*x`.
    EXPECT_EQ(command.CommandText(0), "html_back*html*x");
    EXPECT_EQ(command.CommandText(1), "close");
    EXPECT_EQ(command.CommandText(2), "");
}

TEST(CommandList, IndicesPastTheEndReadEmpty)
{
    const CommandList command("a*1");
    EXPECT_EQ(command.Verb(1), "");
    EXPECT_TRUE(command.Arguments(-1).empty());
    EXPECT_EQ(command.Rest(5), "");
}

}  // namespace
}  // namespace lectern
