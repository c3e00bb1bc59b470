/*
 * Builds a form with a single label from configuration text and checks what the label then shows
 * and does: shortening, automatic size, link look, keys and clicks. A test hands its extra keys to
 * BuildLabel, which builds and shows the window and returns the live control. The test then drives
 * that control through its own methods, engine actions or mouse events. Text widths are measured
 * with the label's current font, so the shortening checks compare real pixel widths.
 */
#include "controls/Label.h"
#include "ControlWindow.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QFontMetrics>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=800\nheight=600\n";
const std::string kLong = "one two three four five six seven eight nine ten eleven twelve";

class LabelTest : public ControlWindowTest {
protected:
    Label& BuildLabel(const std::string& keys)
    {
        Build(kForm + "[lab]\ntype=label\n" + keys);
        Window().show();
        return Get<Label>("lab");
    }

    static int WidthOf(const Label& label, const std::string& text)
    {
        return QFontMetrics(label.font()).horizontalAdvance(ToQString(text));
    }

    // The shortened caption is a run of whole leading words and "...", fits,
    // and one more word would not.
    static void ExpectLongestFit(const Label& label)
    {
        const std::string caption = label.Caption();
        // Guards the subtraction below: with fewer than three characters, size() - 3 would wrap
        // round and substr would throw. A failed ASSERT leaves just this helper, and the calling
        // test runs on.
        ASSERT_GE(caption.size(), 3u);
        ASSERT_EQ(caption.substr(caption.size() - 3), "...");
        const std::string words = caption.substr(0, caption.size() - 3);
        const std::string& full = label.FullText();
        ASSERT_EQ(full.compare(0, words.size(), words), 0);
        // The cut must fall on a space of the full text. If the words were the whole text, the
        // index would give the terminating null and the check would fail.
        EXPECT_TRUE(words.empty() || full[words.size()] == ' ');
        EXPECT_LE(WidthOf(label, caption), label.width());
        // Starts past the space that follows the shown words. With "one two" shown, the search
        // begins at 8, finds the space at 13, and the longer candidate is "one two three".
        const std::size_t next = full.find(' ', words.size() + 1);
        const std::string longer = full.substr(0, next == std::string::npos ? full.size() : next);
        EXPECT_GT(WidthOf(label, longer + "..."), label.width());
    }
};

TEST_F(LabelTest, CutLengthShortensToWholeWordsAndWideningShowsMore)
{
    auto& label = BuildLabel("width=100\ncut_length=true\ncaption=" + kLong + "\n");
    // Precondition: if the text fitted into 100 pixels, there would be nothing to shorten.
    ASSERT_GT(WidthOf(label, kLong), 100);
    ExpectLongestFit(label);
    const std::size_t shown = label.Caption().size();
    label.resize(200, label.height());
    ExpectLongestFit(label);
    EXPECT_GT(label.Caption().size(), shown);
    // Ten pixels more than the text needs, so the dots must go and the whole text return.
    label.resize(WidthOf(label, kLong) + 10, label.height());
    EXPECT_EQ(label.Caption(), kLong);
}

TEST_F(LabelTest, WithoutCutLengthTheWholeTextIsShown)
{
    auto& label = BuildLabel("width=100\ncaption=" + kLong + "\n");
    EXPECT_EQ(label.Caption(), kLong);
}

TEST_F(LabelTest, ASingleWideWordBecomesDotsAndNoRoomKeepsTheCaption)
{
    // The text has no space to cut at, so no leading word fits and the dots stand alone.
    auto& label = BuildLabel("width=40\ncut_length=true\ncaption=Incomprehensibilities\n");
    EXPECT_EQ(label.Caption(), "...");
    // One pixel has no room even for the dots; the caption stays as it was, also when a new text
    // is set.
    label.resize(1, label.height());
    EXPECT_EQ(label.Caption(), "...");
    label.SetFullText("Anotherverylongword");
    EXPECT_EQ(label.Caption(), "...");
}

TEST_F(LabelTest, LabelVerbSetsAndEmptiesTheText)
{
    auto& label = BuildLabel("width=300\ncaption=first\n");
    Engine().RunAction("label*lab*Second text");
    EXPECT_EQ(label.Caption(), "Second text");
    EXPECT_EQ(label.FullText(), "Second text");
    // Without a third part the verb sets an empty text.
    Engine().RunAction("label*lab");
    EXPECT_EQ(label.Caption(), "");
}

TEST_F(LabelTest, UrlTrueThenFalse)
{
    auto& label = BuildLabel("caption=link\nfont=*12*#00FF00*bi\n");
    label.SetUrl(true);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    label.SetUrl(false);
    EXPECT_FALSE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    EXPECT_FALSE(label.font().italic());
    // Switching the link off falls back to the application's colour, not to the one in the font
    // key; bold and italic are off as well.
    EXPECT_EQ(label.palette().color(QPalette::WindowText),
              QApplication::palette(&label).color(QPalette::WindowText));
    // The cursor is unset rather than set to an arrow, so the label takes its parent's cursor
    // again.
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetCursor));
}

TEST_F(LabelTest, UrlKey)
{
    auto& label = BuildLabel("caption=link\nurl=true\n");
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LabelTest, AutoSizeTakesTheSizeOfTheText)
{
    auto& label = BuildLabel("width=20\nauto_size=true\ncaption=" + kLong + "\n");
    EXPECT_GE(label.width(), WidthOf(label, kLong));
    // A shorter text narrows the label again, so the size follows later changes too.
    Engine().RunAction("label*lab*ab");
    EXPECT_LT(label.width(), WidthOf(label, kLong));
}

TEST_F(LabelTest, KeysOfTheLabel)
{
    auto& label = BuildLabel("caption=x\ntext_align=right\nword_wrap=true\nhint=Tip\n"
                             "html_title=html\nskin=title\naction=test*l*c\n");
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.toolTip(), QStringLiteral("Tip"));
    EXPECT_EQ(label.HtmlTitle(), "html");
    EXPECT_EQ(label.property("theme").toString(), QStringLiteral("title"));
    EXPECT_EQ(label.Action(), "test*l*c");
}

TEST_F(LabelTest, ClickDispatchesTheAction)
{
    auto& label = BuildLabel("width=100\ncaption=press\naction=test*label*clicked\n");
    Mouse(label, QEvent::MouseButtonPress, QPoint(2, 2));
    Mouse(label, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(MessagesWith("label*clicked"), 1);
    // Released outside, the press is no click.
    Mouse(label, QEvent::MouseButtonPress, QPoint(2, 2));
    // x = 500 lies far outside the 100 pixel wide label, so the count stays at the one earlier
    // click.
    Mouse(label, QEvent::MouseButtonRelease, QPoint(500, 2));
    EXPECT_EQ(MessagesWith("label*clicked"), 1);
}

TEST_F(LabelTest, CaptionSetDirectlyIsNotShortened)
{
    auto& label = BuildLabel("width=50\ncut_length=true\n");
    // SetCaption bypasses the shortening even though cut_length is on; SetFullText is the call
    // that goes through it.
    label.SetCaption(kLong);
    EXPECT_EQ(label.Caption(), kLong);
}

}  // namespace
}  // namespace lectern::test
