#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"
#include "resources/TextCodec.h"
#include "support/JournalPages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace lectern::test {
namespace {

constexpr int kWidth = 800;
constexpr int kScreen = 600;

class JournalPageTest : public ::testing::Test {
protected:
    std::unique_ptr<HtmlDocument> Journal(int rows, const HtmlFilterLimits& limits = {})
    {
        return Laid(Cp1251ToUtf8(JournalPage(rows)), limits);
    }

    std::unique_ptr<HtmlDocument> Laid(const std::string& page, const HtmlFilterLimits& limits = {})
    {
        auto document = std::make_unique<HtmlDocument>(master_, page, JournalFolder(),
                                                       HtmlAppearance{}, HtmlContainerHooks{}, limits);
        document->Layout(kWidth, kScreen);
        return document;
    }

    static QImage Screen(HtmlDocument& document, int scroll)
    {
        QImage image(kWidth, kScreen, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.Paint(painter, QPoint(0, -scroll), image.rect());
        return image;
    }

    static bool HasRow(HtmlDocument& document, int row)
    {
        const std::string time = JournalRowTime(row);
        for (const HtmlTextRun& run : document.Text().Runs()) {
            if (run.text == time)
                return true;
        }
        return false;
    }

    HtmlMasterSheet master_{MasterStyleSheet()};
};

TEST_F(JournalPageTest, TheNewestRowOfALongJournalIsLaidOut)
{
    const auto journal = Journal(20000);
    EXPECT_FALSE(journal->Cut());
    EXPECT_TRUE(HasRow(*journal, 1));
    EXPECT_TRUE(HasRow(*journal, 20000));
}

// The journal laid out in tables of a few hundred rows looks as the one
// table did: its first screen, and the screens where one table goes on
// into the next.
TEST_F(JournalPageTest, ALongJournalLooksAsOneTable)
{
    HtmlFilterLimits oneTable;
    oneTable.maxTableRows = 1000000;
    const auto whole = Journal(1200, oneTable);
    const auto split = Journal(1200);
    EXPECT_EQ(split->Height(), whole->Height());
    for (int scroll = 0; scroll < whole->Height(); scroll += kScreen / 2)
        ASSERT_EQ(Screen(*split, scroll), Screen(*whole, scroll)) << "scrolled to " << scroll;
    const auto longest = Journal(10000);
    EXPECT_EQ(Screen(*longest, 0), Screen(*whole, 0));
}

// Rows and cells alike copy the first one's reading of their styles: the
// journal looks as when each element reads its own (a style attribute, one
// that shows nothing, keeps an element's reading its own).
TEST_F(JournalPageTest, CellsThatCopyTheirReadingLookAsCellsThatReadTheirOwn)
{
    const std::string page = Cp1251ToUtf8(JournalPage(300));
    const auto copied = Laid(page);
    const auto own = Laid(std::regex_replace(page, std::regex("<(body|h1|p|table|tr|th|td)([ >])"),
                                             "<$1 style=\"cursor:auto\"$2"));
    ASSERT_EQ(own->Height(), copied->Height());
    for (int scroll = 0; scroll < copied->Height(); scroll += kScreen)
        ASSERT_EQ(Screen(*copied, scroll), Screen(*own, scroll)) << "scrolled to " << scroll;
}

}  // namespace
}  // namespace lectern::test
