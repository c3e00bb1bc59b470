#include "HtmlTestSupport.h"

#include "controls/html/HtmlPresentation.h"

namespace lectern::test {
namespace {

// The properties the cases below touch, longhands of the shorthands included.
std::vector<std::string> PropertyNames()
{
    std::vector<std::string> names = {"color", "white-space", "font-weight", "font-size",
                                      "line-height", "font-family", "font-style"};
    for (const char* side : {"top", "right", "bottom", "left"}) {
        for (const char* box : {"padding", "margin"})
            names.push_back(std::string(box) + "-" + side);
        for (const char* part : {"width", "style", "color"})
            names.push_back(std::string("border-") + side + "-" + part);
    }
    for (const char* part : {"color", "image", "image-baseurl", "position", "repeat",
                             "attachment", "origin", "clip"})
        names.push_back(std::string("background-") + part);
    return names;
}

std::string Property(const litehtml::style& style, const std::string& name)
{
    const char* value = style.get_property(name.c_str());
    return value ? std::string(value) + (value[0] ? "" : "(empty)") : "(none)";
}

struct MergeCase {
    const char* element;  // what the element has before the rule
    const char* rule;
};

class RuleDeclarationsTest : public ::testing::TestWithParam<MergeCase> {};

// A rule parsed once and merged into an element's style gives what parsing
// it into that style gives, or is left to the engine.
TEST_P(RuleDeclarationsTest, MergeAsTheEngineParses)
{
    HtmlPresentationStyles styles;
    const std::string rule = GetParam().rule;
    const std::string base = "course/pages/";
    litehtml::style engine;
    engine.add(GetParam().element, base.c_str(), nullptr);
    litehtml::style merged = engine;
    engine.add(rule.c_str(), base.c_str(), nullptr);
    if (const litehtml::style* parsed = styles.RuleDeclarations(rule, base))
        merged.combine(*parsed);
    else
        merged.add(rule.c_str(), base.c_str(), nullptr);
    for (const std::string& name : PropertyNames())
        EXPECT_EQ(Property(merged, name), Property(engine, name)) << name;
    // The second element the rule applies to gets the same.
    EXPECT_EQ(styles.RuleDeclarations(rule, base), styles.RuleDeclarations(rule, base));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleDeclarationsTest,
    ::testing::Values(
        MergeCase{"", "padding: 3px 14px; border: 1px solid #C9D8E6; white-space: nowrap"},
        MergeCase{"padding-left: 2px; color: red", "padding: 3px 14px; color: blue"},
        MergeCase{"color: red !important", "color: blue"},
        MergeCase{"color: red !important", "color: blue !important; color: green"},
        MergeCase{"color: red", "color: blue !important; color: green"},
        MergeCase{"color: red", "color: blue; color: green; border-left: 2px dotted"},
        MergeCase{"white-space: pre", "white-space: sideways; white-space: nowrap"},
        MergeCase{"white-space: pre", "white-space: sideways"},
        MergeCase{"font-weight: bold !important", "font: italic 12px/20px serif"},
        MergeCase{"background-color: red", "background: url(a.gif) no-repeat"},
        MergeCase{"background-position: 10px 0", "background-image: url(a.gif)"},
        MergeCase{"background-position: 10px 0", "background: url(a.gif) left top"},
        MergeCase{"", "background: blue 5px 5px; margin: 1px 2px 3px"}));

}  // namespace
}  // namespace lectern::test
