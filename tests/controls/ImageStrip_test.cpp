/*
 * Tests a strip of thumbnails that is drawn as an HTML page inside a scrolling view. An item file
 * is parsed into thumbnail, picture and hint; the strip writes these into a one-row table, and
 * links in that page, arrow keys or outside buttons move the current item. Each move rewrites the
 * page, switches the buttons at the ends and sends the picture's name to the action, if one is
 * set. The tests compare the generated markup, the control that receives the picture and, for the
 * look, the drawn pixels.
 */
#include "controls/ImageStrip.h"
#include "ControlWindow.h"
#include "controls/Button.h"
#include "controls/HtmlScrollView.h"
#include "controls/ImageView.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/PictureBytes.h"

#include <gmock/gmock.h>

#include <QKeyEvent>

#include <algorithm>

namespace lectern::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ParseStripItemTest, ThumbnailPictureAndHintFromTheCourseFolder)
{
    const TempFolder folder;
    const ScopedCourse course(folder.Path());
    // Parsed paths come back in lower case, so the root must be lowered as well for the comparison
    // to hold.
    const std::string root = LowerCase(folder.Path());
    struct Case {
        const char* line;
        StripItem item;
    };
    // The line is split at its first "=" and the rest at the first ";" after it. So "p=q.jpg"
    // stays one file name and "one;two" one hint. Paths are lowered and get forward slashes, while
    // the hint keeps its capitals.
    const Case cases[] = {
        {"thumbs\\A.png=Pics\\A.jpg;Первый снимок", {root + "pics/a.jpg", root + "thumbs/a.png", "Первый снимок"}},
        {"t.png=p.jpg", {root + "p.jpg", root + "t.png", ""}},
        {"t.png=p.jpg;one;two", {root + "p.jpg", root + "t.png", "one;two"}},
        {"t.png=p=q.jpg;h", {root + "p=q.jpg", root + "t.png", "h"}},
        // Without "=" the whole line is the thumbnail of a plain cell.
        {"plain.png", {"", root + "plain.png", ""}},
        {"t.png=;h", {"", root + "t.png", "h"}},
    };
    for (const Case& c : cases) {
        // The parser works on code page 1251 while these literals are UTF-8, so the line is
        // converted on the way in and the hint on the way back.
        const StripItem item = ParseStripItem(Utf8ToCp1251(c.line));
        EXPECT_EQ(item.name, c.item.name) << c.line;
        EXPECT_EQ(item.thumbnail, c.item.thumbnail) << c.line;
        EXPECT_EQ(Cp1251ToUtf8(item.hint), c.item.hint) << c.line;
    }
}

// Neither pure red nor pure white, the two colours that the pixel test counts as frames.
const QColor kThumbColour(0, 0, 200);

// Gives name and content pairs for a course folder: pictures, thumbnails, four arrows and the
// strip.txt that ties the first two together.
std::vector<std::pair<std::string, std::string>> StripFiles(int items)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::string list;
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        files.emplace_back("pics/p" + n + ".jpg", PictureBytes({80, 60}, QColor(20 * i, 100, 50), "JPEG"));
        files.emplace_back("thumbs/t" + n + ".png", PictureBytes({40, 40}, kThumbColour, "PNG"));
        // Item 1 becomes "thumbs\t1.png=pics\p1.jpg" with a hint after the semicolon. Hints end in
        // the item's number, so a test can tell which thumbnail the pointer is over.
        list += "thumbs\\t" + n + ".png=pics\\p" + n + ".jpg;Снимок " + n + "\r\n";
    }
    files.emplace_back("strip.txt", list);
    for (const char* arrow : {"next", "next_off", "prev", "prev_off"})
        files.emplace_back(std::string("arrows/") + arrow + ".png", PictureBytes({12, 40}, Qt::gray, "PNG"));
    return files;
}

// The buttons have actions of their own, which would leave messages behind if they were still sent
// once the strip has taken the buttons over.
const std::string kButtons =
    "[but_prev]\ntype=button\ncaption=<\naction=test*previous*button\n"
    "[but_next]\ntype=button\ntop=30\ncaption=>\naction=test*next*button\n";

// Each key holds two pictures divided by "*": the one for an arrow that can be used, then the one
// for an arrow that is off.
const std::string kArrows = "prev_gif=arrows\\prev.png*arrows\\prev_off.png\nnext_gif=arrows\\next.png*arrows\\next_off.png\n";

class ImageStripTest : public ControlWindowTest {
protected:
    // The keys are appended last and so belong to the [strip] section; a section added after them
    // would have to go in front of [strip] instead.
    ImageStrip& BuildStrip(const std::string& keys, int items = 3)
    {
        Build("[main]\ntype=form\nwidth=700\nheight=400\n" + kButtons
                  + "[photo]\ntype=image\ntop=200\nwidth=300\nheight=150\n"
                    "[strip]\ntype=list_img\ntop=60\nwidth=600\nheight=70\n" + keys,
              StripFiles(items));
        // The tests look for links and pixels in the laid out page, so the form is shown first.
        Window().show();
        return Get<ImageStrip>("strip");
    }

    ImageStrip& Strip() { return Get<ImageStrip>("strip"); }
    // The form in which the strip names its items: lower case, full path, forward slashes. Clicks
    // and selections must use the same form.
    std::string Name(int i) { return LowerCase(ProgramFolder()) + "pics/p" + std::to_string(i) + ".jpg"; }
    std::string Page() { return JoinLines(Strip().PageLines()); }

    void Key(int key)
    {
        // Sent to the renderer inside the strip, the widget that would have the focus after a
        // click on a thumbnail.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Strip().View().Renderer(), &press);
    }

    // Where the renderer has the link of that name, in its own coordinates.
    std::optional<QPoint> LinkPoint(const std::string& link)
    {
        // Tries every fourth pixel, row by row from the top, so it returns a point near the top
        // left of the link and could miss one narrower than 4 pixels. The answer is empty when no
        // point has the link.
        HtmlRenderer& renderer = Strip().View().Renderer();
        for (int y = 0; y < renderer.height(); y += 4) {
            for (int x = 0; x < renderer.width(); x += 4) {
                if (renderer.LinkAt({x, y}) == link)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }
};

TEST_F(ImageStripTest, ThePageOfAStripWithNoItemCurrentYet)
{
    const ImageStrip& strip = BuildStrip(kArrows + "load=strip.txt\n");
    const std::string t = LowerCase(ProgramFolder()) + "thumbs/t";
    // The page is compared line by line, so the double space here and the spelling "rigthMargin"
    // below must stay exactly as the strip writes them.
    const std::string frame =
        "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  bordercolor=\"#FFFFFF\"><tr><td>";
    std::vector<std::string> expected = {
        "<html>", "<head></head>", "<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>",
        "<table border=\"0\"><tr>", "<td><img src=\"arrows\\prev_off.png\"></td>"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(), {"<td>",
                                         frame + "<a href=\"" + Name(i) + "\"><img src=\"" + t + n
                                             + ".png\"></a></td></tr></table>",
                                         "</td>"});
    }
    // With nothing selected the strip counts as standing at its start: the previous arrow is the
    // plain "off" picture, and only the next one is a link.
    expected.insert(expected.end(), {"<td><a href=\"$next\"><img src=\"arrows\\next.png\" Active></a></td>",
                                     "</tr></table>", "</body>", "</html>"});
    EXPECT_EQ(strip.PageLines(), expected);
    // Index 0 stands both for the first item and for none; the empty name is what tells them
    // apart.
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_EQ(strip.CurrentName(), "");
    EXPECT_EQ(strip.Items().size(), 3u);
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(ImageStripTest, AClickedThumbnailIsFramedInRedAndItsPictureGoesOut)
{
    ImageStrip& strip = BuildStrip(kArrows + "action=img_load*photo\nprev_button=but_prev\nnext_button=but_next\n"
                                             "load=strip.txt\n");
    // Clicks the link by its address, with no need to know where on the page it is drawn.
    strip.View().Renderer().ClickLink(Name(1));
    EXPECT_EQ(strip.CurrentIndex(), 1);
    EXPECT_EQ(Get<ImageView>("photo").PictureName(), Name(1));
    // In the red cell the picture follows the cell tag directly: the current thumbnail is no
    // longer a link, which the next check confirms.
    EXPECT_NE(Page().find("bordercolor=\"#FF0000\"><tr><td><img src="), std::string::npos);
    EXPECT_EQ(Page().find("<a href=\"" + Name(1) + "\">"), std::string::npos);
    EXPECT_NE(Page().find("<a href=\"$prev\"><img src=\"arrows\\prev.png\" Active>"), std::string::npos);
    EXPECT_TRUE(Get<Button>("but_prev").isEnabled());
    EXPECT_TRUE(Get<Button>("but_next").isEnabled());
    // Right moves from item 1 to item 2, the last of three, so the next button and the next arrow
    // must go off together.
    Key(Qt::Key_Right);
    EXPECT_EQ(strip.CurrentIndex(), 2);
    EXPECT_EQ(Get<ImageView>("photo").PictureName(), Name(2));
    EXPECT_FALSE(Get<Button>("but_next").isEnabled());
    EXPECT_NE(Page().find("<td><img src=\"arrows\\next_off.png\"></td>"), std::string::npos);
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(ImageStripTest, PagingStopsAtBothEnds)
{
    ImageStrip& strip = BuildStrip(kArrows + "action=img_load*photo\nprev_button=but_prev\nnext_button=but_next\n"
                                             "load=strip.txt\n");
    strip.SelectIndex(2);
    // Kept for comparison: the two selections out of range must not change the page at all.
    const std::string atEnd = Page();
    strip.SelectIndex(3);
    strip.SelectIndex(-1);
    EXPECT_EQ(strip.CurrentIndex(), 2);
    EXPECT_EQ(Page(), atEnd);
    // At the end the next button is off, and the Right key sends the last
    // picture again.
    EXPECT_FALSE(Get<Button>("but_next").isEnabled());
    Key(Qt::Key_Right);
    EXPECT_EQ(strip.CurrentIndex(), 2);
    EXPECT_EQ(Get<ImageView>("photo").PictureName(), Name(2));
    // The buttons' own actions stay unsent.
    for (int i = 0; i < 4; ++i)
        Get<Button>("but_prev").click();
    // Two clicks are enough to get from 2 to 0; the further two must leave the strip at the start
    // and not wrap round.
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_FALSE(Get<Button>("but_prev").isEnabled());
    EXPECT_TRUE(Get<Button>("but_next").isEnabled());
    // Left at the first item mirrors Right at the last: the index stays and the photo still shows
    // that item.
    Key(Qt::Key_Left);
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_EQ(Get<ImageView>("photo").PictureName(), Name(0));
    // The arrow keys page the strip from its buttons too.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&Get<Button>("but_next"), &right);
    EXPECT_EQ(strip.CurrentIndex(), 1);
    // A button's own "test" action would have left a message here, so an empty list shows that the
    // strip alone handled the clicks.
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(ImageStripTest, TheArrowsInsideTheStripStepFromWhereItIs)
{
    ImageStrip& strip = BuildStrip(kArrows + "action=img_load*photo\nload=strip.txt\n");
    // No item is named yet, but the step counts from index 0, so the first "$next" gives item 1
    // and not item 0.
    strip.View().Renderer().ClickLink("$next");
    EXPECT_EQ(strip.CurrentIndex(), 1);
    EXPECT_EQ(strip.CurrentName(), Name(1));
    strip.View().Renderer().ClickLink("$prev");
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_EQ(Get<ImageView>("photo").PictureName(), Name(0));
}

TEST_F(ImageStripTest, ANameNoItemHasFramesNothing)
{
    ImageStrip& strip = BuildStrip("load=strip.txt\n");
    strip.SelectItem(Name(2));
    // An unknown name does not keep the earlier selection: the index falls back to 0 and the red
    // frame goes, though the name itself is remembered.
    strip.SelectItem("nowhere.jpg");
    EXPECT_EQ(strip.CurrentIndex(), 0);
    EXPECT_EQ(strip.CurrentName(), "nowhere.jpg");
    EXPECT_EQ(Page().find("#FF0000"), std::string::npos);
}

TEST_F(ImageStripTest, WithoutAnActionPrefixNothingIsDispatched)
{
    ImageStrip& strip = BuildStrip("load=strip.txt\n");
    // Read once before the click, so the later reading is about the click and not about building
    // the form.
    HandOvers();
    strip.View().Renderer().ClickLink(Name(1));
    EXPECT_EQ(strip.CurrentIndex(), 1);
    EXPECT_THAT(HandOvers(), IsEmpty());
}

TEST_F(ImageStripTest, EmptyMissingAndPlainItemFiles)
{
    ImageStrip& strip = BuildStrip("load=strip.txt\n");
    const std::string shown = strip.View().Renderer().PageSource().html;
    Folder().Write("empty.txt", "");
    strip.LoadItems("empty.txt");
    EXPECT_TRUE(strip.Items().empty());
    // An empty file clears the items, but the page already shown is left in place.
    EXPECT_EQ(strip.View().Renderer().PageSource().html, shown);
    strip.LoadItems("missing.txt");
    ASSERT_EQ(Messages().Utf8().size(), 1u);
    EXPECT_NE(Messages().Utf8().front().find("Не найден файл"), std::string::npos);
    // The blank line makes no item, so three lines give two items. The first has no picture and is
    // drawn as a bare cell, with neither frame nor link.
    Folder().Write("plain.txt", "thumbs\\t0.png\r\n\r\nthumbs\\t1.png=pics\\p1.jpg\r\n");
    strip.LoadItems("plain.txt");
    ASSERT_EQ(strip.Items().size(), 2u);
    EXPECT_NE(Page().find("<td>\r\n<img src=\"" + LowerCase(ProgramFolder()) + "thumbs/t0.png\">\r\n</td>"),
              std::string::npos);
}

TEST_F(ImageStripTest, OverAThumbnailTheZoomCursorAndItsHint)
{
    ImageStrip& strip = BuildStrip("load=strip.txt\n");
    HtmlRenderer& renderer = strip.View().Renderer();
    const std::optional<QPoint> over = LinkPoint(Name(1));
    ASSERT_TRUE(over.has_value());
    Mouse(renderer, QEvent::MouseMove, *over, Qt::NoButton);
    EXPECT_EQ(renderer.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(FromQString(renderer.toolTip()), "Снимок 1"_cp);
    // Three cells of 52 pixels take up far less than the 600 of the strip, so the bottom right
    // corner lies outside the thumbnails, and both cursor and hint must go.
    Mouse(renderer, QEvent::MouseMove, {renderer.width() - 2, renderer.height() - 2}, Qt::NoButton);
    EXPECT_NE(renderer.cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(renderer.toolTip().isEmpty());
}

TEST_F(ImageStripTest, AWideStripScrollsSidewaysOnlyWhenAllowed)
{
    // Twenty frames of 52 pixels need at least 1040, more than the strip's 600, so the page is too
    // wide in both passes and only the key decides about the bar.
    for (const bool scroll : {true, false}) {
        ImageStrip& strip = BuildStrip(std::string("scroll=") + (scroll ? "true" : "false") + "\nload=strip.txt\n", 20);
        EXPECT_EQ(strip.View().HorzBar().isVisible(), scroll);
        EXPECT_FALSE(strip.View().VertBar().isVisible());
    }
}

// The look is the behaviour: the current thumbnail stands in a red frame.
TEST_F(ImageStripTest, TheCurrentThumbnailIsFramedInRed)
{
    // On black, with blue thumbnails, the white pixels on the row can be put down to the frames of
    // the items not selected.
    ImageStrip& strip = BuildStrip("color=#000000\nload=strip.txt\n");
    strip.SelectIndex(1);
    const QImage shot = strip.View().Renderer().grab().toImage();
    // The current item has no link to search for, so its neighbours on both sides are located
    // instead.
    const std::optional<QPoint> first = LinkPoint(Name(0));
    const std::optional<QPoint> third = LinkPoint(Name(2));
    ASSERT_TRUE(first && third);
    // The frames are found along the row through the middle of the thumbnails.
    int red = 0;
    int white = 0;
    std::vector<int> redColumns;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor pixel = shot.pixelColor(x, first->y());
        // The colours are compared exactly, so a blended edge pixel counts as neither red nor
        // white.
        if (pixel == QColor(255, 0, 0)) {
            ++red;
            redColumns.push_back(x);
        }
        if (pixel == QColor(255, 255, 255))
            ++white;
    }
    ASSERT_FALSE(redColumns.empty());
    // The red columns must lie between the first and the third thumbnail, which places the frame
    // round the second.
    EXPECT_GT(redColumns.front(), first->x());
    EXPECT_LT(redColumns.back(), third->x());
    // The row crosses a left and a right edge of each frame: at least two red pixels for the
    // current item and four white ones for the other two.
    EXPECT_GE(red, 2);
    EXPECT_GE(white, 4);
}

}  // namespace
}  // namespace lectern::test
