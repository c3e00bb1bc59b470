#include "HtmlTestSupport.h"

#include <QPainter>

namespace lectern::test {
namespace {

using HtmlTableElementTest = HtmlCourseTest;

QImage Painted(HtmlDocument& document, int scroll, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.Paint(painter, QPoint(0, -scroll), image.rect());
    return image;
}

// A screen scrolled anywhere into a long table shows what the whole page
// painted at once shows there: row backgrounds, borders, a cell that spans
// rows from far above the screen, a nested table and positioned text.
TEST_F(HtmlTableElementTest, AScreenOfALongTableShowsWhatTheWholePageShows)
{
    std::string rows;
    for (int row = 0; row < 400; ++row) {
        rows += "<tr" + std::string(row % 3 == 0 ? " bgcolor=\"#c0e0ff\"" : "") + "><td>row " + std::to_string(row)
            + "</td>";
        if (row % 100 == 0)
            rows += "<td rowspan=\"100\" style=\"background:#ffe0c0\">span " + std::to_string(row) + "</td>";
        if (row == 150)
            rows += "<td><table border=\"1\"><tr><td>inner</td></tr><tr><td>table</td></tr></table></td>";
        else if (row == 170)
            rows += "<td><div style=\"position:relative;top:-60px\">moved up</div></td>";
        else
            rows += "<td>" + std::string(row % 7, 'w') + "</td>";
        rows += "</tr>";
    }
    const auto doc = Layout(Page("<h1>Journal</h1><table border=\"2\" cellspacing=\"3\">" + rows + "</table><p>end</p>"), 300);
    const int height = doc->Height();
    ASSERT_GT(height, 4000);
    const QImage whole = Painted(*doc, 0, 300, height);
    for (int scroll : {0, 1, 37, 1500, 2999, 3050, height - 200}) {
        const QImage screen = Painted(*doc, scroll, 300, 200);
        EXPECT_EQ(screen, whole.copy(0, scroll, 300, 200)) << "scrolled to " << scroll;
    }
}

}  // namespace
}  // namespace lectern::test
