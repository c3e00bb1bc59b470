/*
 * Lays small pages out through litehtml and checks what the document reports about links, anchors,
 * form controls, text and pictures, and what it paints. A test usually writes the files a page
 * needs, wraps the markup with Page, calls Layout and then queries the document or paints it into
 * a QImage whose pixels are compared. The files have to exist before Layout, because pictures and
 * linked sheets take part in it. Font, picture-cache and rectangle tests call HtmlFonts,
 * HtmlImageCache and ToQRect directly. Exact numbers are expected where CSS or picture sizes fix
 * the geometry, looser bounds where font metrics enter.
 */
#include "HtmlTestSupport.h"

#include "controls/html/HtmlDrawing.h"
#include "controls/html/HtmlImages.h"
#include "resources/ArchiveFile.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

namespace lectern::test {
namespace {

using HtmlDocumentTest = HtmlCourseTest;

// Computes the checksum PNG chunks carry, one bit at a time with the reflected polynomial. The
// expression 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
// polynomial is mixed in without a branch. The broken-picture test needs it to keep a changed
// header consistent.
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST_F(HtmlDocumentTest, LinksAreFoundAtTheirPoints)
{
    const auto doc =
        Layout(Page("<div style=\"height:40px\">plain</div>"
                    "<a href=\"next.htm#a\"><span "
                    "style=\"display:inline-block;width:120px;height:30px\">go</span></a>"
                    "<p style=\"margin:0\"><b>bold <a href=\"$act*1\">act</a></b></p>"));
    // The 40px block fills rows 0 to 39 and the 120px wide link starts below it, so (10,10) is
    // plain text, (10,50) is in the link and (200,50) is level with the link but to its right.
    EXPECT_EQ(doc->LinkAt({10, 10}), "");
    EXPECT_EQ(doc->LinkAt({10, 50}), "next.htm#a");
    EXPECT_EQ(doc->LinkAt({200, 50}), "");
    const auto& runs = doc->Text().Runs();
    const auto act = std::find_if(runs.begin(), runs.end(),
                                  [](const HtmlTextRun& r) { return r.text == "act"; });
    ASSERT_NE(act, runs.end());
    EXPECT_EQ(doc->LinkAt(act->box.center()), "$act*1");
}

TEST_F(HtmlDocumentTest, AnchorsAreFoundByNameAndById)
{
    const auto doc = Layout(
        Page("<div style=\"height:500px\">top</div><a name=\"sec\"></a>"
             "<p id=\"p2\" style=\"margin:0\">second</p>"
             "<div style=\"height:300px\"></div><h2 id=\"Last\" style=\"margin:0\">end</h2>"));
    EXPECT_EQ(doc->AnchorTop("sec"), 500);
    EXPECT_EQ(doc->AnchorTop("p2"), 500);
    // The page spells the id "Last" and the lookup uses "last", so names match without regard to
    // case. The heading lies below 500 plus 300 pixels of blocks and a line of text whose height
    // depends on the font, hence a lower bound.
    ASSERT_TRUE(doc->AnchorTop("last").has_value());
    EXPECT_GE(*doc->AnchorTop("last"), 800);
    EXPECT_FALSE(doc->AnchorTop("missing").has_value());
}

TEST_F(HtmlDocumentTest, FormControlsComeInPageOrderWithTheirAttributesAndState)
{
    const auto doc = Layout(
        Page("<p>1. <input type=\"radio\" name=\"q1\" id=\"1\" need=\"1\" testtype=\"B\">"
             "<input type=\"RADIO\" name=\"q1\" id=\"2\" need=\"0\" checked></p>"
             "<table><tr><td><select id=\"3\" need=\"два\"><option>один<optgroup><option "
             "selected>два</optgroup>"
             "<option>три</select></td></tr></table>"
             "<input id=\"4\" separ=\";\" value=\"abc\" maxlength=\"5\"><input type=\"checkbox\" "
             "id=\"5\">"
             "<input type=\"hidden\" id=\"6\" value=\"h\"><textarea id=\"7\">a text</textarea>"));
    const std::vector<HtmlFormControl*> controls = doc->Form().Controls();
    ASSERT_EQ(controls.size(), 7u);
    // A hidden input counts as Other, while a textarea and an input without a type both count as
    // Text. The second radio button is written RADIO, so the type is matched without regard to
    // case.
    const FormControlKind kinds[] = {FormControlKind::Radio,    FormControlKind::Radio,
                                     FormControlKind::Select,   FormControlKind::Text,
                                     FormControlKind::CheckBox, FormControlKind::Other,
                                     FormControlKind::Text};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Kind(), kinds[i]) << i;
        EXPECT_EQ(controls[i]->Attribute("ID"), std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(controls[0]->Attribute("need"), "1");
    EXPECT_EQ(controls[0]->Attribute("testtype"), "B");
    EXPECT_EQ(controls[0]->Attribute("missing"), "");
    EXPECT_FALSE(controls[0]->Checked());
    EXPECT_TRUE(controls[1]->Checked());
    EXPECT_EQ(controls[2]->Attribute("need"), "два"_cp);
    // The text of a list is that of its selected option, here one inside an optgroup that opens
    // while the option before it is still open. It is compared in the _cp encoding, as attribute
    // values are.
    EXPECT_EQ(controls[2]->Text(), "два"_cp);
    EXPECT_EQ(controls[3]->Attribute("separ"), ";");
    EXPECT_EQ(controls[3]->Text(), "abc");
    EXPECT_EQ(controls[6]->Text(), "a text");

    // Every visible control has a box of its own, the hidden one none.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect box = doc->Form().Fields()[i]->Box();
        EXPECT_EQ(box.isEmpty(), i == 5) << i;
    }
    EXPECT_LT(doc->Form().Fields()[0]->Box().left(), doc->Form().Fields()[1]->Box().left());
    EXPECT_LT(doc->Form().Fields()[1]->Box().bottom(), doc->Form().Fields()[2]->Box().bottom());
}

TEST_F(HtmlDocumentTest, RadioButtonsOfOneNameExcludeEachOther)
{
    const auto doc =
        Layout(Page("<input type=radio name=a id=1 checked><input type=radio name=a id=2>"
                    "<input type=radio name=b id=3 checked><input type=checkbox id=4 checked>"));
    const auto controls = doc->Form().Controls();
    // Checking the second button clears the first, which shares its name. The button named b and
    // the check box keep their state, so neither another group nor another kind of control is
    // touched.
    controls[1]->SetChecked(true);
    EXPECT_FALSE(controls[0]->Checked());
    EXPECT_TRUE(controls[1]->Checked());
    EXPECT_TRUE(controls[2]->Checked());
    EXPECT_TRUE(controls[3]->Checked());
    // Unchecking from code leaves the group with no button checked; the one checked earlier does
    // not come back.
    controls[1]->SetChecked(false);
    EXPECT_FALSE(controls[1]->Checked());
    EXPECT_FALSE(controls[0]->Checked());
}

TEST_F(HtmlDocumentTest, ControlsAreSetDisabledAndLocked)
{
    const auto doc =
        Layout(Page("<select id=1><option>one<option>two</select><input id=2 disabled readonly>"));
    HtmlFormControl& list = *doc->Form().Controls()[0];
    HtmlFormControl& field = *doc->Form().Controls()[1];
    EXPECT_EQ(list.Text(), "one");
    list.SetText("two");
    EXPECT_EQ(list.Text(), "two");
    // A text that matches no option leaves the choice as it was instead of clearing it.
    list.SetText("none of them");
    EXPECT_EQ(list.Text(), "two");
    EXPECT_FALSE(field.Enabled());
    EXPECT_TRUE(field.ReadOnly());
    field.SetEnabled(true);
    field.SetReadOnly(false);
    field.SetText("Ответ"_cp);
    EXPECT_TRUE(field.Enabled());
    EXPECT_FALSE(field.ReadOnly());
    EXPECT_EQ(field.Text(), "Ответ"_cp);
}

TEST_F(HtmlDocumentTest, ControlsInsideHiddenPartsHaveNoBox)
{
    const auto doc = Layout(Page("<div style=\"display:none\"><input id=1></div><input id=2>"));
    // An input under display:none stays in the list, so indexes still follow the page; its empty
    // box is what marks it as not shown.
    ASSERT_EQ(doc->Form().Fields().size(), 2u);
    EXPECT_TRUE(doc->Form().Fields()[0]->Box().isEmpty());
    EXPECT_FALSE(doc->Form().Fields()[1]->Box().isEmpty());
}

TEST_F(HtmlDocumentTest, ControlsTheEngineDropsAreNotListed)
{
    // The parser puts a hidden input straight into the table, which keeps only
    // its sections.
    const auto doc = Layout(Page("<table><input type=\"hidden\" id=\"h\"><tr><td><input id=\"v\">"
                                 "</td></tr></table>"));
    const auto controls = doc->Form().Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->Attribute("id"), "v");
}

TEST_F(HtmlDocumentTest, PicturesComeFromTheArchiveAndFromLooseFiles)
{
    // The packed name uses a backslash and the page a forward slash, and the page reaches it from
    // content/ by going up one folder, so the path has to be resolved and its separators unified
    // before the picture can be found.
    const std::string archive =
        Write("interface.dat",
              PackBytes({{"pics\\packed.png", PictureBytes(30, 20), true}}, ScrambleKey()));
    ASSERT_TRUE(OpenPack(archive));
    Write("loose/Loose.BMP", PictureBytes(12, 7, "BMP"));
    Write("loose/photo.jpg", PictureBytes(9, 5, "JPG"));
    const std::string base = Course() + "content/";
    const auto doc =
        Layout(Page("<img src=\"../pics/packed.png\"><img src=\"..\\loose\\loose.bmp\">"
                    "<img src=\"../loose/photo.jpg\"><img src=\"missing.png\">"
                    "<img src=\"../loose/photo.jpg\" width=\"90\">"),
               400, base);
    // Walks the element tree with an explicit stack and collects the placed size of each img.
    // Children are pushed last to first, so they are popped in page order and the sizes line up
    // with the markup.
    std::vector<QSize> sizes;
    std::vector<litehtml::element::ptr> stack{doc->Root()};
    while (!stack.empty()) {
        const auto element = stack.back();
        stack.pop_back();
        if (element->get_tagName() && std::string_view(element->get_tagName()) == "img")
            sizes.push_back(QSize(element->get_placement().width, element->get_placement().height));
        // Counts down with i - 1 as the index, since an unsigned counter never goes below zero and
        // a test for i >= 0 would not end the loop.
        for (std::size_t i = element->get_children_count(); i > 0; --i)
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
    }
    // The missing picture takes no room. The last one is 9 by 5 with width=90, so its height
    // follows in proportion: 5 * 90 / 9 = 50.
    EXPECT_EQ(sizes, (std::vector<QSize>{{30, 20}, {12, 7}, {9, 5}, {0, 0}, {90, 50}}));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(HtmlDocumentTest, StyleSheetsAreFoundBesideThePageOrInTheProgramFolder)
{
    Write("content/css/near.css", ".near { width: 111px; display: block }");
    // The sheet imports itself, so the layout comes to an end only if the repeated import is not
    // followed without limit. The page links it as styles/far.css although it is written without a
    // styles folder, so the file name alone has to lead to it.
    Write("far.css", ".far { width: 77px; display: block } @import \"far.css\";");
    const auto doc = Layout(Page("<div class=\"near\">a</div><div class=\"far\">b</div>",
                                 "<link rel=\"stylesheet\" href=\"css/near.css\">"
                                 "<LINK REL=\"StyleSheet\" HREF=\"styles/far.css\">"),
                            400, Course() + "content/");
    std::vector<int> widths;
    for (const HtmlTextRun& run : doc->Text().Runs())
        widths.push_back(run.block->get_placement().width);
    EXPECT_EQ(widths, (std::vector<int>{111, 77}));
}

// A linked sheet is bounded by what the page affords, as its own style
// elements are: the rule that costs too much goes, the others stay.
TEST_F(HtmlDocumentTest, LinkedSheetsKeepOnlyWhatThePageAffords)
{
    // The first selector is a chain of 6001 p steps, which is more than the page affords. The
    // short rule behind it must still apply, and the height of 300 shows that it does.
    Write("content/big.css", "p" + Repeat(" p", 6000) + " { color: red } .tall { height: 300px; display: block }");
    const auto doc = Layout(Page("<div class=\"tall\">a</div>", "<link rel=\"stylesheet\" href=\"big.css\">"), 400,
                            Course() + "content/");
    EXPECT_TRUE(doc->Cut());
    EXPECT_GE(doc->Height(), 300);
    EXPECT_FALSE(Layout(Page("<div class=\"tall\">a</div>"))->Cut());
}

TEST_F(HtmlDocumentTest, TitleAndTextComeInEitherEncoding)
{
    // The title has spaces around it and two between its words, so the check below also covers
    // trimming and collapsing them.
    const std::string cp1251 =
        "<html><head><title> Урок  один </title></head><body>Текст</body></html>"_cp;
    const auto a = Layout(DecodePageText(cp1251));
    const auto b = Layout(
        DecodePageText("<html><head><title>Урок один</title></head><body>Текст</body></html>"));
    // Title gives _cp text whichever encoding the page came in, while PlainText gives UTF-8.
    EXPECT_EQ(a->Title(), "Урок один"_cp);
    EXPECT_EQ(b->Title(), "Урок один"_cp);
    EXPECT_EQ(a->Text().PlainText(a->Text().Start(), a->Text().End()), "Текст");
}

// Text that is not shown is not measured; shown by the page, it is laid out
// as any text.
TEST_F(HtmlDocumentTest, ATitleThePageShowsIsLaidOutWithItsWidth)
{
    const auto doc = Layout(DecodePageText("<html><head><style>head, title { display: block }</style>"
                                           "<title>Урок один</title></head><body>Текст</body></html>"),
                            300);
    EXPECT_EQ(doc->Title(), "Урок один"_cp);
    const auto& runs = doc->Text().Runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().text, "Урок");
    // The bound is loose on purpose: it shows that the title was measured without tying the test
    // to exact font metrics.
    EXPECT_GT(runs.front().box.width(), 20);
    EXPECT_EQ(doc->Text().PlainText(doc->Text().Start(), doc->Text().End()), "Урок один\nТекст");
}

TEST_F(HtmlDocumentTest, TextShownWhenPointedAtIsLaidOutWithItsWidth)
{
    const auto doc = Layout(Page("<p style=\"margin:0\">Вода <span>скрытая</span></p>",
                                 "<style>span { display: none } p:hover span { display: inline }</style>"),
                            300);
    // While the span is hidden, the space before it ends the line and gives no run, so only the
    // one word is there. Once the span shows, that space is a run of its own and the count is
    // three.
    ASSERT_EQ(doc->Text().Runs().size(), 1u);
    doc->MouseOver(QPoint(5, 5), QPoint(5, 5));
    doc->Layout(300, 300);
    const auto& runs = doc->Text().Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.back().text, "скрытая");
    EXPECT_GT(runs.back().box.width(), 30);
    EXPECT_GT(runs.back().box.left(), runs.front().box.right());
}

TEST_F(HtmlDocumentTest, SelectedTextKeepsLinesCellsAndBreaks)
{
    const auto doc = Layout(Page("<p>Один <b>два</b></p><p>три<br>четыре</p>"
                                 "<table><tr><td>a</td><td>b</td></tr></table>"));
    const HtmlTextLayout& text = doc->Text();
    EXPECT_EQ(text.PlainText(text.Start(), text.End()), "Один два\nтри\nчетыре\na\tb");
    const std::string html = text.Html(text.Start(), text.End(), doc->Root());
    EXPECT_NE(html.find("<b>два</b>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>a</td>"), std::string::npos) << html;
    // Part of a word, from a point to a point.
    const HtmlTextRun& first = text.Runs().front();
    // A point to the left of the line snaps to the start of the run. QRect::right() is the last
    // pixel inside the box, so right() + 1 is just past the word and gives its end.
    const HtmlTextPosition from = text.HitTest(first.box.topLeft() + QPoint(-5, 2), doc->Fonts());
    const HtmlTextPosition to =
        text.HitTest({first.box.right() + 1, first.box.top() + 2}, doc->Fonts());
    EXPECT_EQ(text.PlainText(from, to), "Один");
}

TEST_F(HtmlDocumentTest, PaintsOnAnyPainterAtAnyWidth)
{
    Write("p.png", PictureBytes(20, 20));
    const auto doc =
        Layout(Page("<div style=\"background:#ff0000;width:50px;height:50px;border:3px dashed blue;"
                    "border-radius:6px\"></div><ul><li>x</li></ul><ol><li>y</li></ol>"
                    "<div style=\"overflow:hidden;height:10px\"><img src=\"p.png\"></div>"
                    "<input type=checkbox checked>"),
               200, Course());
    doc->SetPaintFormControls(true);
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc->Paint(painter, QPoint(0, 0), image.rect());
    painter.end();
    // Inside its 3px border the red block spans 3 to 52 in both directions, so (25,25) is within
    // it and (150,25) is to the right of the whole block.
    EXPECT_EQ(image.pixelColor(25, 25), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 25), QColor(Qt::white));
    // Laid out again narrower for another device, with only a part to paint.
    doc->Layout(100, 100);
    QImage part(100, 40, QImage::Format_RGB32);
    part.fill(Qt::white);
    QPainter second(&part);
    // The origin of -10 scrolls the page up by ten pixels: row 5 of the image shows page row 15,
    // which is still inside the red block.
    doc->Paint(second, QPoint(0, -10), QRect(0, 0, 100, 40));
    second.end();
    EXPECT_EQ(part.pixelColor(25, 5), QColor(255, 0, 0));
}

TEST_F(HtmlDocumentTest, AnUnderlineRunsUnbrokenUnderTheSpacesOfALink)
{
    const auto doc = Layout(Page("<a href=\"x.htm\" style=\"font-size:40px;color:#0000ff\">Вода на Земле</a>"),
                            600);
    const QRect box = doc->Links().front().Bounds();
    QImage image(600, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc->Paint(painter, QPoint(0, 0), image.rect());
    painter.end();
    // Some row of the link's box is the link's colour from end to end.
    bool unbroken = false;
    for (int y = box.top(); y <= box.bottom() && !unbroken; ++y) {
        // QRect::right() is inclusive, so the walk has crossed the whole box once x is greater
        // than it. A gap under a space, where one word's underline stops before the next begins,
        // would end the walk early in each row.
        int x = box.left();
        while (x <= box.right() && image.pixelColor(x, y) == QColor(0, 0, 255))
            ++x;
        unbroken = x > box.right();
    }
    EXPECT_TRUE(unbroken);
}

// Runs are shaped once and painted again from their shapes: in whatever
// colour each run has, and the same on every paint.
TEST_F(HtmlDocumentTest, ARunPaintedAgainKeepsItsLookAndTakesItsOwnColour)
{
    const auto doc = Layout(Page("<p style=\"margin:0;font-size:30px\"><span style=\"color:#ff0000\">Вода</span>"
                                 "<br><span style=\"color:#0000ff\">Вода</span></p>"),
                            300);
    const QImage first = Painted(*doc, 0, 300, 100);
    EXPECT_EQ(Painted(*doc, 0, 300, 100), first);
    const auto& runs = doc->Text().Runs();
    ASSERT_GE(runs.size(), 2u);
    // Collects the distinct colours in a box apart from the white ground. Glyph edges may blend
    // with that ground, so the checks ask whether pure red or blue occurs and do not compare whole
    // sets.
    const auto inks = [&](const QRect& box) {
        std::set<QRgb> colours;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (first.pixel(x, y) != qRgb(255, 255, 255))
                    colours.insert(first.pixel(x, y));
        return colours;
    };
    const std::set<QRgb> red = inks(runs.front().box);
    const std::set<QRgb> blue = inks(runs.back().box);
    EXPECT_TRUE(red.count(qRgb(255, 0, 0)));
    EXPECT_FALSE(red.count(qRgb(0, 0, 255)));
    EXPECT_TRUE(blue.count(qRgb(0, 0, 255)));
    EXPECT_FALSE(blue.count(qRgb(255, 0, 0)));
}

// A run looks as QPainter::drawText draws it, whether it is painted from its
// kept shape or, with combining marks or a line separator, from its text.
TEST_F(HtmlDocumentTest, ARunLooksAsDrawTextDrawsIt)
{
    for (const char* word : {"Земле", "во\u0301да", "x\u0300y\u0301z", "ab\u2028cd"}) {
        SCOPED_TRACE(word);
        const auto doc = Layout(Page(std::string("<p style=\"margin:0;font:16px 'DejaVu Sans'\">") + word + "</p>"), 300);
        for (int paint = 0; paint < 2; ++paint) {
            const QImage painted = Painted(*doc, 0, 300, 60);
            const auto& runs = doc->Text().Runs();
            ASSERT_EQ(runs.size(), 1u);
            const HtmlFont* font = doc->Fonts().Find(runs.front().font);
            ASSERT_NE(font, nullptr);
            QImage expected(300, 60, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setFont(font->font);
            painter.setPen(Qt::black);
            // drawText takes the baseline, while the box gives the edges of the run. bottom() + 1
            // is the lower edge, and going up by the descent reaches the baseline: a box from row
            // 0 to 18 with a descent of 4 would give 19 - 4 = 15.
            painter.drawText(QPoint(runs.front().box.x(), runs.front().box.bottom() + 1 - font->metrics.descent()),
                             QString::fromUtf8(runs.front().text.c_str()));
            painter.end();
            EXPECT_EQ(painted, expected);
        }
    }
}

// A run measures as QFontMetrics measures it, whether it is shaped when
// measured (the first runs of a font), or measured only (the runs after them,
// runs with combining marks, text that QFontMetrics ends at U+009C).
TEST(HtmlFonts, ARunMeasuresAsFontMetricsMeasureIt)
{
    HtmlFonts fonts("DejaVu Sans");
    const litehtml::uint_ptr handle = fonts.Create("'DejaVu Sans', sans-serif", 17, 700, false, 0, nullptr);
    const HtmlFont* font = fonts.Find(handle);
    ASSERT_NE(font, nullptr);
    // The literal for U+009C is split in two because a hex escape takes in all hex digits that
    // follow it, and b and c would be read as part of it.
    std::vector<std::string> runs = {"Земле", " ", "\u00a0", "a b", "a ", " a", "\t", "a\tb", "a\nb", "\r\n", "x\u00ady", "x\u200by",
                                     "во\u0301да", "ab\u2028cd", "a\xC2\x9C" "bc", "שלום", "(שלום)", "مرحبا", "ﬁfi", "AVAV",
                                     "日本語", "—«Вода»…"};
    for (int i = 0; i < 1200; ++i)
        runs.push_back("слово" + std::to_string(i));
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& run : runs) {
            SCOPED_TRACE(run);
            EXPECT_EQ(fonts.TextWidth(run, handle), font->metrics.horizontalAdvance(QString::fromUtf8(run.c_str())));
        }
    }
}

// The look is the behaviour: a table's bordercolor frames it and its cells in
// that colour, flat, and a table inside <center> stands in the middle.
TEST_F(HtmlDocumentTest, BorderColoursFrameCentredTables)
{
    const auto doc = Layout(Page("<center><table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                                 "bordercolor=\"#FF0000\"><tr><td><div style=\"width:40px;height:40px\">"
                                 "</div></td></tr></table></center>"),
                            200);
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc->Paint(painter, QPoint(0, 0), image.rect());
    painter.end();
    std::vector<int> red;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, 30) == QColor(255, 0, 0))
            red.push_back(x);
    }
    // Two pixels of frame on each side: the table's and the cell's.
    ASSERT_EQ(red.size(), 4u);
    EXPECT_EQ(red[1], red[0] + 1);
    EXPECT_EQ(red[3], red[2] + 1);
    // Row 30 crosses the 40px content, so 40 white pixels lie between the inner frame pixels and
    // their distance is 41. The table is 44 wide; centred in 200 pixels it runs from 78 to 121,
    // and 78 + 121 = 199 is the width less one that the next check expects.
    EXPECT_EQ(red[2] - red[1], 41);
    EXPECT_NEAR(red[0] + red[3], image.width() - 1, 2);
}

TEST_F(HtmlDocumentTest, AnimatedPicturesMoveOn)
{
    int frames = 0;
    // The first callback supplies the bytes of a picture and the second is called when a movie
    // moves on to another frame. The counter is declared before the cache, so it outlives the
    // callback that refers to it.
    HtmlImageCache cache(
        [](const std::string&) { return std::optional<std::string>(AnimatedGifBytes()); },
        [&frames] { ++frames; });
    const HtmlPicture* picture = cache.Get("a.gif");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->Animated());
    EXPECT_EQ(picture->Size(), QSize(1, 1));
    EXPECT_EQ(picture->Movie(), nullptr);  // until it is painted
    EXPECT_FALSE(cache.Frame("a.gif").isNull());
    ASSERT_NE(picture->Movie(), nullptr);
    QElapsedTimer timer;
    timer.start();
    // Frame changes arrive through the event loop, so it has to be run here. The five-second limit
    // ends the wait when no frame comes.
    while (frames < 2 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(frames, 2);
    EXPECT_EQ(cache.Get("a.gif"), picture);
}

TEST_F(HtmlDocumentTest, APictureIsReadByItsContentWhateverItsName)
{
    // Each name claims another format than its bytes have: PNG data as jpg, BMP as gif and JPEG as
    // PNG, so a choice of decoder by extension alone would go wrong.
    const std::pair<const char*, std::string> cases[] = {
        {"photo.jpg", PictureBytes(8, 6)},
        {"icon.gif", PictureBytes(8, 6, "BMP")},
        {"scan.PNG", PictureBytes(8, 6, "JPG")},
    };
    for (const auto& [name, bytes] : cases) {
        HtmlImageCache cache([&data = bytes](const std::string&) { return std::optional<std::string>(data); }, [] {});
        ASSERT_NE(cache.Get(name), nullptr) << name;
        EXPECT_EQ(cache.Get(name)->Size(), QSize(8, 6)) << name;
        EXPECT_EQ(cache.Frame(name).size(), QSize(8, 6)) << name;
    }
}

TEST_F(HtmlDocumentTest, BrokenAndAbsurdPicturesShowAsMissing)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A PNG whose header claims 100000 x 100000 pixels.
    std::string huge = PictureBytes(1, 1);
    // The header's width and height are two big-endian 32-bit numbers from offset 16, and
    // 0x000186A0 is 100000. The explicit length of 8 is needed because the literal holds zero
    // bytes.
    huge.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8));
    // The checksum covers the chunk type and its 13 bytes of data, 17 bytes from offset 12, and is
    // stored high byte first at offset 29. Without a matching one the file could be refused as
    // damaged, and its size would not come into question.
    const std::uint32_t crc = Crc32(std::string_view(huge).substr(12, 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    // A picture whose header is whole but whose pixels are cut off.
    const std::string cut = PictureBytes(40, 40, "BMP").substr(0, 100);
    const Case cases[] = {{"text.png", "not a picture"}, {"empty.gif", ""}, {"huge.png", huge}};
    for (const Case& c : cases) {
        HtmlImageCache cache(
            [&](const std::string&) { return std::optional<std::string>(c.bytes); }, [] {});
        EXPECT_EQ(cache.Get(c.name), nullptr) << c.name;
        EXPECT_TRUE(cache.Frame(c.name).isNull()) << c.name;
    }
    HtmlImageCache cache([&](const std::string&) { return std::optional<std::string>(cut); },
                         [] {});
    ASSERT_NE(cache.Get("cut.bmp"), nullptr);
    EXPECT_EQ(cache.Get("cut.bmp")->Size(), QSize(40, 40));
    const QImage frame = cache.Frame("cut.bmp");
    // The size is known from the header alone. Decoding the cut pixels may give nothing or a
    // partly filled picture, and either is accepted as long as a picture has the announced size.
    EXPECT_TRUE(frame.isNull() || frame.size() == QSize(40, 40));
}

TEST_F(HtmlDocumentTest, ABlockFloatsAHundredAtMost)
{
    const std::string floats = Repeat("<img align=\"left\" width=\"3\" height=\"3\">", 150);
    const auto doc = Layout(Page("<table><tr><td>" + floats + "</td></tr></table>" + floats
                                 + Repeat("<span style=\"float:right\">r</span>", 150)));
    int floating = 0;
    std::vector<litehtml::element::ptr> stack{doc->Root()};
    while (!stack.empty()) {
        const auto element = stack.back();
        stack.pop_back();
        floating += element->get_float() != litehtml::float_none;
        for (std::size_t i = 0; i < element->get_children_count(); ++i)
            stack.push_back(element->get_child(static_cast<int>(i)));
    }
    // The cell keeps 100 of its 150 floats. The 150 pictures and 150 spans after the table share
    // one parent and so one allowance of 100, left and right together, which makes 200.
    EXPECT_EQ(floating, 200);
}

// Points are scaled to pixels without overflowing, however many the page asks for.
TEST_F(HtmlDocumentTest, HugeLengthsInPointsAreCutBeforeTheyAreScaled)
{
    const auto doc = Layout(Page("x"));
    // A point is 96/72 of a pixel, so 12 gives 16. The huge value is first cut to 100000, and
    // 100000 * 96 / 72 is 133333 without its fraction; the negative case mirrors it. The lowest
    // int is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(doc->Container().pt_to_px(12), 16);
    EXPECT_EQ(doc->Container().pt_to_px(100000000), 133333);
    EXPECT_EQ(doc->Container().pt_to_px(-2147483647 - 1), -133333);
}

// The layout engine's numbers overflow on absurd pages; the boxes painted
// from them stay where rectangle arithmetic cannot overflow.
TEST(HtmlDrawing, BoxesOfOverflowedNumbersStayWithinReach)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const litehtml::position& position :
         {litehtml::position(kMin + 8, kMax - 8, kMin + 561, kMax), litehtml::position(kMax, kMin, kMax, kMin)}) {
        const QRect box = ToQRect(position);
        for (const int edge : {box.left(), box.right(), box.top(), box.bottom()})
            EXPECT_LE(std::abs(edge), 2 * kFarthestPixel + 1);
    }
    EXPECT_EQ(ToQRect(litehtml::position(10, 20, 30, 40)), QRect(10, 20, 30, 40));
}

TEST_F(HtmlDocumentTest, HostilePagesStillGiveAPage)
{
    std::string nestedTables;
    for (int i = 0; i < 12; ++i)
        nestedTables += "<table><tr><td>cell " + std::to_string(i) + " ";
    nestedTables += "core";
    const std::string pages[] = {
        Page("<table><tr><td colspan=0 rowspan=0>zero</td><td colspan=\"-3\">x</td></tr>"
             "<tr><td rowspan=65534>y</td></tr></table>"),
        Page("<table><tr><td colspan=999999999>wide</td></tr><tr><td>x</td></tr></table>"),
        Page(Repeat("<div>", 10000) + "deep" + Repeat("</div>", 10000)),
        Page(nestedTables),
        Page("&#3000000000; &#x110000; &#; &#xD800 &#0; &" + std::string(300, 'z')
             + "; &#99999999999999999999"),
        Page("<p style=\"--a: var(--a) x; color: var(--a)\">loop</p>",
             "<style>p{--b:var(--b)var(--b);color:var(--b)}</style>"),
        Page("<b><nobr><r><d><r><ol></b><nobr>"),
        Page("<d0tx0i0t><option></d0tX0i0t><template><td></template>"),
        Page("<table><tr><td><img width=99999999999 height=99999999999 "
             "src=x.png></td></tr></table>"),
        Page("<div style=\"width:2147483647px;font-size:99999999px\">big</div>"),
        Page("<p style=\"font-size:99999999pt;width:99999999pt;margin:2147483647in\">pt</p>"),
        Page(Repeat("<div style=\"font-size:100000%\">", 6)
             + "<p style=\"width:100000em;margin-left:100000em;padding:1e39px\">em</p>"),
        // Lengths that grow through nested em sizes past what an int holds,
        // on boxes that are painted and on a link.
        Page(Repeat("<div style=\"font-size:100000em;margin-left:100000em;border-left:100000em solid\">", 6)
             + "<a href=\"x.htm\" style=\"padding:100000em;border:100000em solid\">em</a>"),
    };
    // Each page gets a last paragraph, and finding its text shows that the markup before it
    // neither swallowed the rest nor stopped the layout. Painting is run only to see that it
    // finishes; the pixels are not looked at, so the image is not filled first.
    for (const std::string& page : pages) {
        const auto doc = Layout(page + "<p>end</p>");
        EXPECT_TRUE(doc->Parsed());
        EXPECT_GT(doc->Height(), 0) << page.substr(0, 80);
        EXPECT_NE(doc->Text().PlainText(doc->Text().Start(), doc->Text().End()).find("end"),
                  std::string::npos)
            << page.substr(0, 80);
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        doc->Paint(painter, QPoint(0, 0), image.rect());
    }
}

}  // namespace
}  // namespace lectern::test
