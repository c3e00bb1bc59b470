/*
 * Feeds small HTML strings to FindPageReferences and checks what comes back. The first test runs a
 * table of snippets and reduces each reference to its kind and value, so a missing, extra or
 * misordered reference fails the row. The second leaves kind and value aside and checks the offset
 * by cutting the source text at it.
 */
#include "app/PageCheck.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

using Kind = PageReference::Kind;

TEST(PageCheck, FindsEveryNameAPageRefersTo)
{
    struct Case {
        const char* html;
        std::vector<std::pair<Kind, std::string>> found;
    };
    // The rows mix quoting styles, letter case and spaces around the equals sign. They also fix
    // what must stay out: an icon link, an image inside a comment or a script string, and a tag
    // that never closes. A ">" inside a quoted alt does not end its tag, and &amp; comes back as a
    // plain "&".
    const Case cases[] = {
        {"<a href=\"b.htm#x\">b</a> <A HREF='c.htm'>c</A> <area href=d.htm>",
         {{Kind::Link, "b.htm#x"}, {Kind::Link, "c.htm"}, {Kind::Link, "d.htm"}}},
        {"<img src=\"a.png\" alt=\"<x>\"><IMG SRC = a.gif><input type=image src=\"b.png\">",
         {{Kind::Picture, "a.png"}, {Kind::Picture, "a.gif"}, {Kind::Picture, "b.png"}}},
        {"<body background=\"bg.jpg\"><td background=cell.gif>",
         {{Kind::Picture, "bg.jpg"}, {Kind::Picture, "cell.gif"}}},
        {"<link rel=\"stylesheet\" href=\"s.css\"><link rel=\"icon\" href=\"i.ico\">", {{Kind::StyleSheet, "s.css"}}},
        {"<div style=\"background: url('p.png')\"></div><style>h1 { background: url(q.png) }</style>",
         {{Kind::Picture, "p.png"}, {Kind::Picture, "q.png"}}},
        {"<!-- <img src=\"gone.png\"> --><script>var s = '<img src=\"no.png\">';</script><img src=\"yes.png\">",
         {{Kind::Picture, "yes.png"}}},
        {"<a href=\"$read*test\\r.htm\">read</a><a href=\"a.htm?x=1&amp;y=2\">", {{Kind::Link, "$read*test\\r.htm"},
                                                                             {Kind::Link, "a.htm?x=1&y=2"}}},
        {"a < b, <p>text</p><unclosed src=\"x", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<Kind, std::string>> found;
        for (const PageReference& reference : FindPageReferences(c.html))
            found.emplace_back(reference.kind, reference.value);
        EXPECT_EQ(found, c.found) << c.html;
    }
}

TEST(PageCheck, TellsWhereEachNameStands)
{
    const std::string html = "<p>\n<img\n src=\"a.png\">";
    const std::vector<PageReference> found = FindPageReferences(html);
    ASSERT_EQ(found.size(), 1u);
    // The offset is that of the opening quote, not of the name: here 14, so seven characters from
    // there take in both quotes.
    EXPECT_EQ(html.substr(found[0].offset, 7), "\"a.png\"");
}

}  // namespace
}  // namespace lectern
