#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"
#include "resources/TextCodec.h"
#include "support/JournalPages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace lectern::test {
namespace {

constexpr int kWidth = 800;
constexpr int kScreen = 600;

class JournalPageTest : public ::testing::Test {
protected:
    std::unique_ptr<HtmlDocument> Journal(int rows, const HtmlFilterLimits& limits = {})
    {
        const std::string page = Cp1251ToUtf8(JournalPage(rows));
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

}  // namespace
}  // namespace lectern::test
