/*
 * Checks a bar chart control from its description keys, through the stripes it makes, to the
 * painted pixels. A test writes the chart's lines into data.txt, builds a form around the chart
 * and reads back rectangles, scale and maximum. The expected numbers follow from width, margin and
 * largest value together, so changing one default moves many of them. Parsing and formatting of
 * values are checked last, without a window.
 */
#include "controls/Diagram.h"
#include "ControlWindow.h"

#include <QImage>

#include <cmath>
#include <limits>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=600\nheight=600\n";

class DiagramTest : public ControlWindowTest {
protected:
    // The reference holds until the next call, because Build destroys the old window first. Keys
    // written above load= are already in force when the file's stripes are made.
    Diagram& BuildDiagram(const std::string& keys, const std::string& data)
    {
        Build(kForm + "[chart]\ntype=diagram\n" + keys, {{"data.txt", data}});
        return Get<Diagram>("chart");
    }

    // Gives x plus width, the first column past the bar. That is the rounded product of value and
    // scale, so tests can compare it without taking the margin off.
    static std::vector<int> BarEnds(const Diagram& diagram)
    {
        std::vector<int> ends;
        for (const DiagramStripe& stripe : diagram.Stripes())
            ends.push_back(stripe.BarArea().x() + stripe.BarArea().width());
        return ends;
    }
};

TEST_F(DiagramTest, BarsAreTheirValueOfTheLargestAndStartAtTheMargin)
{
    // The scale is the width less both margins, divided by the largest value: (300 - 4) / 10 =
    // 29.6. Ends count from the stripe's left edge, not from the margin, so 5 ends at 148.
    Diagram& chart = BuildDiagram("margin=2\nload=data.txt\n", "A=10\nB=5\nC=2.5\n");
    ASSERT_EQ(chart.width(), 300);
    // An ASSERT, since the indexing below would run past the end if stripes were missing.
    ASSERT_EQ(chart.Stripes().size(), 3u);
    EXPECT_DOUBLE_EQ(chart.Maximum(), 10);
    EXPECT_DOUBLE_EQ(chart.Stripes()[0].Scale(), 29.6);
    EXPECT_EQ(BarEnds(chart), (std::vector<int>{296, 148, 74}));
    const DiagramStripe& first = chart.Stripes()[0];
    // Rectangles are relative to their own stripe. Of its 20 rows the bar fills 2 to 15 and the
    // separator 18 and 19; the text starts 5 columns into the bar and ends with it at 296.
    EXPECT_EQ(first.BarArea(), QRect(2, 2, 294, 14));
    EXPECT_EQ(first.TextArea(), QRect(7, 2, 289, 14));
    EXPECT_EQ(first.SeparatorArea(), QRect(0, 18, 300, 2));
    EXPECT_EQ(chart.height(), 60);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(DiagramTest, HalvesRoundToTheEvenNeighbour)
{
    // A width of 104 leaves 100 columns for a largest value of 100, so the scale is 1 and rounding
    // alone decides: 12.5 goes down to 12, 13.5 up to 14 and 0.5 to 0.
    Diagram& chart = BuildDiagram("width=104\nload=data.txt\n", "full=100\nA=12.5\nB=13.5\nC=0,5\n");
    EXPECT_DOUBLE_EQ(chart.Stripes()[0].Scale(), 1);
    EXPECT_EQ(BarEnds(chart), (std::vector<int>{100, 12, 14, 0}));
}

TEST_F(DiagramTest, CaptionsAreLookedUpSoTheFirstLineOfACaptionGivesItsValue)
{
    // The lookup ignores case, so the third stripe keeps its caption "rain" but shows 4 from the
    // first line. The 9 is not shown and does not raise the maximum either.
    Diagram& chart = BuildDiagram("load=data.txt\n", "Rain=4\nno separator\nrain=9\n=x\n");
    ASSERT_EQ(chart.Stripes().size(), 4u);
    std::vector<std::pair<std::string, double>> shown;
    for (const DiagramStripe& stripe : chart.Stripes())
        shown.emplace_back(stripe.Caption(), stripe.Value());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, double>>{{"Rain", 4}, {"", 0}, {"rain", 4}, {"", 0}}));
    EXPECT_DOUBLE_EQ(chart.Maximum(), 4);
}

TEST_F(DiagramTest, AllZeroValuesGiveNoBarsAndNegativeOnesAnEmptyBar)
{
    Diagram& zeros = BuildDiagram("load=data.txt\n", "A=0\nB=0\n");
    EXPECT_DOUBLE_EQ(zeros.Maximum(), 0);
    for (const DiagramStripe& stripe : zeros.Stripes()) {
        // With a maximum of 0 the scale must be 0 and not the result of a division by zero.
        EXPECT_DOUBLE_EQ(stripe.Scale(), 0);
        EXPECT_TRUE(stripe.BarArea().isEmpty());
    }
    // Building again ends the life of zeros. The value -1e300 times the scale lies far outside the
    // range of int, yet must still give an empty bar.
    Diagram& mixed = BuildDiagram("load=data.txt\n", "up=10\ndown=-5\nhuge=-1e300\n");
    EXPECT_TRUE(mixed.Stripes()[1].BarArea().isEmpty());
    EXPECT_TRUE(mixed.Stripes()[2].BarArea().isEmpty());
    EXPECT_DOUBLE_EQ(mixed.Stripes()[1].Value(), -5);
}

TEST_F(DiagramTest, LineHeightBeforeLoadSizesTheStripesAndTheDiagram)
{
    Diagram& chart = BuildDiagram("height_line=30\nload=data.txt\n", "a=1\nb=2\nc=3\nd=4\n");
    EXPECT_EQ(chart.height(), 120);
    EXPECT_EQ(chart.Stripes()[3].SeparatorArea(), QRect(0, 28, 300, 2));
}

TEST_F(DiagramTest, MaxOnlyRaisesAndALoadReplacesIt)
{
    // Loading drops the 1000 and takes the maximum from the data, so the bar is full length.
    // Afterwards 20 halves it to 148, while 5 is below the current maximum and changes nothing.
    Diagram& chart = BuildDiagram("max=1000\nload=data.txt\n", "a=10\n");
    EXPECT_DOUBLE_EQ(chart.Maximum(), 10);
    EXPECT_EQ(BarEnds(chart), std::vector<int>{296});
    chart.ApplyKey("max", "20", Engine());
    chart.ApplyKey("max", "5", Engine());
    EXPECT_DOUBLE_EQ(chart.Maximum(), 20);
    EXPECT_EQ(BarEnds(chart), std::vector<int>{148});
}

TEST_F(DiagramTest, ColoursAndSizesGoToTheStripesMadeAfterThem)
{
    Diagram& chart = BuildDiagram("margin=4\nload=data.txt\n", "a=1\n");
    chart.ApplyKey("margin", "9", Engine());
    chart.AddStripe("b", 1);
    EXPECT_EQ(chart.Stripes()[0].BarArea().topLeft(), QPoint(4, 4));
    EXPECT_EQ(chart.Stripes()[1].BarArea().topLeft(), QPoint(9, 9));
}

TEST_F(DiagramTest, AMissingFileIsReportedAndTheStripesStay)
{
    Diagram& chart = BuildDiagram("load=data.txt\n", "a=1\nb=2\n");
    chart.ApplyKey("load", "none.txt", Engine());
    // A failed load must not clear the old stripes first.
    EXPECT_EQ(chart.Stripes().size(), 2u);
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
}

TEST_F(DiagramTest, OutlandishSizesAndLongFilesStayBounded)
{
    std::string many;
    // The <= writes one line more than the limit, so the last one has to be dropped.
    for (std::size_t i = 0; i <= Diagram::kMaxStripes; ++i)
        many += "x=1\n";
    Diagram& chart = BuildDiagram("height_line=99999999\nmargin=-7\nseparate=2000000000\nload=data.txt\n", many);
    EXPECT_EQ(chart.Stripes().size(), Diagram::kMaxStripes);
    EXPECT_EQ(chart.LineHeight(), Diagram::kMaxPixels);
    EXPECT_EQ(chart.height(), QWIDGETSIZE_MAX);
    EXPECT_EQ(chart.Stripes()[0].BarArea().x(), 0);
    // Painting with the capped sizes only has to finish; no pixels are compared.
    chart.show();
    chart.grab(QRect(0, 0, 300, 100));
}

TEST_F(DiagramTest, TheBarsArePaintedWhereTheNumbersSayAtAnySize)
{
    Diagram& chart = BuildDiagram("color_polosa=#00C000\nload=data.txt\n", "A=10\nB=5\n");
    for (const int width : {300, 900}) {
        chart.resize(width, chart.height());
        const QImage shot = chart.grab().toImage();
        // Twice the default margin of 2 comes off, giving 296 and 896. The bars must follow the
        // resize without a new load.
        const int full = width - 4;
        const int half = static_cast<int>(std::nearbyint(full / 2.0));
        const QColor green(0, 0xC0, 0);
        const QColor grey(128, 128, 128);
        // Rows 15 and 35 are the last of the two bars, below the digits.
        EXPECT_EQ(shot.pixelColor(2, 15), green) << width;
        EXPECT_EQ(shot.pixelColor(full - 1, 15), green) << width;
        // The end column is exclusive: the bar's last green pixel is at full - 1.
        EXPECT_EQ(shot.pixelColor(full, 15), grey) << width;
        EXPECT_EQ(shot.pixelColor(1, 15), grey) << width;
        EXPECT_EQ(shot.pixelColor(2, 16), grey) << width;
        EXPECT_EQ(shot.pixelColor(half - 1, 35), green) << width;
        EXPECT_EQ(shot.pixelColor(half, 35), grey) << width;
        // Row 19 closes the first stripe and row 39 the second.
        EXPECT_EQ(shot.pixelColor(width / 2, 19), QColor(192, 192, 192)) << width;
        EXPECT_EQ(shot.pixelColor(width / 2, 39), QColor(192, 192, 192)) << width;
    }
}

TEST(DiagramValues, NumbersAreReadWithEitherDecimalSeparator)
{
    // The whole text must be one finite number apart from outer spaces; otherwise the result is 0,
    // with no partial reading of "5 kg" as 5.
    const std::pair<const char*, double> cases[] = {
        {"2.5", 2.5}, {"2,5", 2.5}, {" 7 ", 7}, {"+3", 3}, {"-0.25", -0.25}, {"1e3", 1000},
        {"abc", 0}, {"", 0}, {"1.2.3", 0}, {"5 kg", 0}, {"1e999", 0}, {"inf", 0}, {"nan", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(ParseStripeValue(text), value) << text;
}

TEST(DiagramValues, NumbersAreWrittenInTheShortestGeneralForm)
{
    // Values keep at most 15 significant digits. Exponents start at 1E15 and are still absent at
    // 0.00001, and they carry no plus sign or padding zeros.
    const std::pair<double, const char*> cases[] = {
        {10, "10"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.0000012, "1.2E-6"},
        {0, "0"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatStripeValue(value, QLatin1Char('.')), QString::fromLatin1(text)) << text;
    EXPECT_EQ(FormatStripeValue(-2.5, QLatin1Char(',')), QStringLiteral("-2,5"));
}

}  // namespace
}  // namespace lectern::test
