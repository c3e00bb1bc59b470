/*
 * Drives a scroll view that pairs an HTML renderer with two scroll bars. The tests load pages into
 * it, then read back which bars are shown, the size left to the renderer, the shared scroll
 * position, the number of layout passes and the HTML source the renderer holds. The last test asks
 * for the command that would open the current page in an editor, which depends on a stored
 * setting. Pages and settings come from the course folder and the settings store, so files are
 * written and settings synced before the view is asked about them.
 */
#include "controls/HtmlScrollView.h"

#include "HtmlTestSupport.h"
#include "platform/SettingsStore.h"
#include "resources/Paths.h"

#include <QImage>
#include <QStyle>

#include <cstdlib>

namespace lectern::test {
namespace {

class HtmlScrollViewTest : public HtmlCourseTest {
protected:
    void SetUp() override { view.resize(300, 200); }

    // Asks whether the bar would be visible if the view were. Most tests never show the view, and
    // a plain isVisible() is false for a child of a hidden window.
    bool HorzShown() { return view.HorzBar().isVisibleTo(&view); }
    bool VertShown() { return view.VertBar().isVisibleTo(&view); }
    // Page gives the body no margin, so the box alone decides the extent of the page.
    std::string Box(int width, int height)
    {
        return Page("<div style=\"width:" + std::to_string(width)
                    + "px;height:" + std::to_string(height) + "px\"></div>");
    }

    HtmlScrollView view;
};

TEST_F(HtmlScrollViewTest, BarsShowExactlyWhenThePageIsLargerThanTheRenderer)
{
    struct Case {
        int width;
        int height;
        bool horz;
        bool vert;
    };
    // The first four cases sit on either side of an edge: 300 fits a width of 300 and 301 does
    // not, 200 fits the height and 201 does not. Their other dimension is small enough to fit even
    // beside the bar that appears, so one bar never brings up the second.
    const Case cases[] = {
        {300, 10, false, false}, {301, 10, true, false}, {100, 200, false, false},
        {100, 201, false, true}, {800, 900, true, true},
    };
    for (const Case& c : cases) {
        view.LoadPageText(Box(c.width, c.height));
        EXPECT_EQ(HorzShown(), c.horz) << c.width << "x" << c.height;
        EXPECT_EQ(VertShown(), c.vert) << c.width << "x" << c.height;
        // The thickness of a bar depends on the style, so it is asked for. A vertical bar takes it
        // from the renderer's width, a horizontal one from its height.
        const int extent = view.VertBar().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view.VertBar());
        EXPECT_EQ(view.Renderer().width(), 300 - (c.vert ? extent : 0));
        EXPECT_EQ(view.Renderer().height(), 200 - (c.horz ? extent : 0));
    }
}

TEST_F(HtmlScrollViewTest, TheThumbStandsOutFromItsGroove)
{
    // A page twice the view's height: the thumb covers the upper half.
    view.LoadPageText(Box(100, 400));
    view.show();
    const QImage bar = view.VertBar().grab().toImage();
    // The samples lie at 1/4 and 4/5 of the bar, on either side of the thumb's end at 1/2. The
    // contrast sums the differences of three channels, so it runs from 0 to 765.
    const QColor thumb = bar.pixelColor(bar.width() / 2, bar.height() / 4);
    const QColor groove = bar.pixelColor(bar.width() / 2, bar.height() * 4 / 5);
    const int contrast = std::abs(thumb.red() - groove.red()) + std::abs(thumb.green() - groove.green())
        + std::abs(thumb.blue() - groove.blue());
    EXPECT_GE(contrast, 120);
}

TEST_F(HtmlScrollViewTest, BarsStayHiddenWhereScrollingIsNotAllowed)
{
    view.SetHorzScrollAllowed(false);
    view.SetVertScrollAllowed(false);
    view.LoadPageText(Box(800, 900));
    EXPECT_FALSE(HorzShown());
    EXPECT_FALSE(VertShown());
    // The page is not loaded again: allowing the bar and syncing must be enough to bring it up.
    view.SetVertScrollAllowed(true);
    view.SyncScrollBars();
    EXPECT_TRUE(VertShown());
}

TEST_F(HtmlScrollViewTest, BarsMirrorTheRendererBothWays)
{
    view.LoadPageText(Box(100, 1000));
    HtmlRenderer& renderer = view.Renderer();
    QScrollBar& bar = view.VertBar();
    // A box 100 wide needs no horizontal bar, so the renderer keeps its height of 200 and the
    // range ends at 1000 - 200 = 800.
    EXPECT_EQ(bar.maximum(), 1000 - renderer.height());
    EXPECT_EQ(bar.pageStep(), renderer.VertLargeStep() + 25);
    EXPECT_EQ(bar.singleStep(), renderer.VertSmallStep());
    view.SetPosition(300);
    EXPECT_EQ(bar.value(), 300);
    // The other direction: moving the bar scrolls the renderer.
    bar.setValue(120);
    EXPECT_EQ(renderer.VertPosition(), 120);
    // 5000 lies past the end at 800, so both sides must stop at the same maximum.
    view.SetPosition(5000);
    EXPECT_EQ(renderer.VertPosition(), renderer.VertMaxPosition());
    EXPECT_EQ(bar.value(), bar.maximum());
    // A height of 600 leaves a range of 1000 - 600 = 400, which the bar must take over without a
    // new load.
    view.resize(300, 600);
    EXPECT_EQ(bar.maximum(), 1000 - renderer.height());
}

// A page is laid out once, at the width it keeps beside the bars, whether
// the view is on the screen or has not been shown yet, and whichever bars the
// page before it needed. Whether it needs the vertical bar is guessed from
// its elements against the lines the view holds; a wrong guess is put right.
TEST_F(HtmlScrollViewTest, APageIsLaidOutOnceAtTheWidthItKeeps)
{
    // Both strings hold 5100 elements, but only the line breaks add height; the empty spans take
    // no line. They separate a right guess from a wrong one.
    std::string lines;
    std::string words;
    for (int i = 0; i < 5100; ++i) {
        lines += "<br>";
        words += "<span></span>";
    }
    std::string paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs += "<p>Вода бывает твёрдой, жидкой и газообразной.</p>";
    struct Case {
        std::string before;  // shown first
        std::string page;
        bool shown;
        bool vert;
        int layouts;
    };
    // Two cases need a second layout. The box 900 high is a single element and looks short, yet
    // needs the bar; the 5100 spans look long, yet fit on one line.
    const Case cases[] = {
        {{}, Box(100, 20), false, false, 1},
        {{}, Box(100, 20), true, false, 1},
        {{}, Box(100, 900), false, true, 2},
        {{}, Page(lines), false, true, 1},
        {{}, Page(lines), true, true, 1},
        {{}, Page("x" + words), false, false, 2},
        {{}, Page(paragraphs), false, true, 1},
        {{}, Page(paragraphs), true, true, 1},
        {Page(paragraphs), Box(100, 20), true, false, 1},
        {Box(100, 20), Page(paragraphs), true, true, 1},
    };
    const int extent =
        view.VertBar().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view.VertBar());
    for (const Case& c : cases) {
        // Each case gets its own view, so the page in before is the only history that can affect
        // the bars.
        HtmlScrollView fresh;
        fresh.resize(300, 200);
        if (c.shown)
            fresh.show();
        if (!c.before.empty())
            fresh.LoadPageText(c.before);
        int layouts = 0;
        // Connected after the earlier page is loaded, so only layouts of the page under test are
        // counted.
        QObject::connect(&fresh.Renderer(), &HtmlRenderer::layoutChanged, [&] { ++layouts; });
        fresh.LoadPageText(c.page);
        const std::string name = std::to_string(c.page.size()) + (c.shown ? " shown" : "")
            + (c.before.empty() ? "" : " after " + std::to_string(c.before.size()));
        EXPECT_EQ(layouts, c.layouts) << name;
        // The document's own pass count must agree with the signals, which also catches a layout
        // that sent none.
        EXPECT_EQ(fresh.Renderer().Document()->Container().FormContext().layoutPass, c.layouts) << name;
        EXPECT_EQ(fresh.VertBar().isVisibleTo(&fresh), c.vert) << name;
        EXPECT_EQ(fresh.Renderer().width(), 300 - (c.vert ? extent : 0)) << name;
        EXPECT_EQ(fresh.Renderer().Document()->LayoutWidth(), fresh.Renderer().width()) << name;
    }
}

TEST_F(HtmlScrollViewTest, LoadsResolveAsTheirKindSays)
{
    Write("pics/a.png", PictureBytes(50, 10));
    // The range can reach the picture's height of 10 only if its relative name was found under the
    // program folder.
    view.LoadPageText("<img src=\"pics/a.png\">");
    EXPECT_EQ(view.Renderer().CurrentFile(), ProgramFolder());
    EXPECT_GE(view.Renderer().VertRangeMax(), 10);
    EXPECT_FALSE(view.LoadPage("nothing.htm"));
    EXPECT_EQ(messages_.Texts().size(), 1u);
    Write("a.htm", Page("a"));
    EXPECT_TRUE(view.LoadPage("a.htm"));
    // Lines have no file behind them, so the current file is empty. Each line, the last included,
    // ends in CR LF.
    view.LoadPageLines({"<p>one</p>", "<p>two</p>"});
    EXPECT_EQ(view.Renderer().CurrentFile(), "");
    EXPECT_EQ(view.Renderer().PageSource().html, "<p>one</p>\r\n<p>two</p>\r\n");
}

TEST_F(HtmlScrollViewTest, ACentredFragmentIsWrappedInAFullTable)
{
    // An empty alignment falls back to center; the second load shows that a given one is used
    // instead.
    view.LoadCentred("<img src=\"x.png\">", "");
    EXPECT_EQ(
        view.Renderer().PageSource().html,
        "<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"center\">\r\n"
        "<img src=\"x.png\">\r\n</div></td></tr></table>\r\n");
    view.LoadCentred("t", "right");
    EXPECT_NE(view.Renderer().PageSource().html.find("<div align=\"right\">"), std::string::npos);
}

TEST_F(HtmlScrollViewTest, TheEditorIsTheSettingsOneOrTheDesktopsEdit)
{
    EXPECT_FALSE(view.PlanEditCurrentPage().has_value());
    const std::string page = Write("lessons/a.htm", Page("a"));
    ASSERT_TRUE(view.LoadPage("lessons/a.htm"));
    const QString path = QString::fromStdString(ToFsPath(page).string());
    const QString group = QString::fromLatin1(kViewerSettingsPath);
    SettingsStore settings;
    // Clears an entry that may be left in the store, so that the first plan is the one without a
    // configured editor.
    settings.Remove(group, QStringLiteral("EditHtml"));
    settings.Sync();
    const auto plain = view.PlanEditCurrentPage();
    ASSERT_TRUE(plain.has_value());
    // The expected plans hold only off a CD-ROM. Skipping leaves the test here, before it has
    // written a setting that would need removing.
    if (ProgramDriveKind() == DriveKind::CdRom)
        GTEST_SKIP() << "the test folder lies on a CD-ROM";
    // With no editor set, the page itself is the target, with no arguments and the verb "edit".
    // With one set, the editor becomes the target, the page its argument and the verb "open".
    EXPECT_EQ(*plain, (HtmlScrollView::EditCommand{path, QString(), QStringLiteral("edit")}));
    settings.Write(group, QStringLiteral("EditHtml"), QStringLiteral("/opt/editor/bin/edit"));
    settings.Sync();
    EXPECT_EQ(*view.PlanEditCurrentPage(),
              (HtmlScrollView::EditCommand{QStringLiteral("/opt/editor/bin/edit"), path,
                                    QStringLiteral("open")}));
    // Settings outlive the view, so the entry is taken out again for whatever runs next.
    settings.Remove(group, QStringLiteral("EditHtml"));
    settings.Sync();
}

}  // namespace
}  // namespace lectern::test
