/*
 * Drives the print preview window headlessly through the routes a user has: action verbs, key
 * presses, mouse events on a page box and the zoom box. The fixture puts the demo's window
 * description and pictures in a temporary course, a test loads a page into the inherited view, and
 * Open then builds the window, which lays that page out while it is constructed. Page and course
 * files must therefore be in place before Open. Checks read the window's state, its labels,
 * grabbed pixels or the PDF files the inherited printer setup writes, converted back to text with
 * poppler.
 */
#include "PrintingTestSupport.h"

#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/ScrollBox.h"
#include "controls/SpeedButton.h"
#include "controls/StandardControls.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/PrintStatusDialog.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace lectern::test {
namespace {

std::string DemoFile(const char* name)
{
    QFile file(QStringLiteral(LECTERN_DEMO_SOURCE "/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Pages with "ЛистN" at the top of sheet N.
std::string Sheets(int count)
{
    // Each block but the last is 1000px high, enough to push the next one onto a new sheet; the
    // last is 100px so that it adds no extra sheet. Sheets(5) thus gives five pages, which tests
    // assert before relying on page numbers. The markup is turned into CP1251 as a whole, Cyrillic
    // labels included.
    std::string body;
    for (int i = 1; i <= count; ++i)
        body += "<div style=\"height:" + std::string(i < count ? "1000" : "100") + "px\">Лист" + std::to_string(i)
            + "</div>";
    return Utf8ToCp1251("<html><body style=\"margin:0\">" + body + "</body></html>");
}

// Whether a picture holds anything darker than light grey.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qGray runs from 0 for black to 255 for white, so white paper and a pale grey such as
            // 192 do not count, while dark text does. An image without pixels has no ink.
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

class PrintPreviewTest : public PrintingTest {
protected:
    PrintPreviewTest() : course_(courseFolder_.Path())
    {
        // Written in the constructor, ahead of Open, so a test can still replace the description
        // in its own body and have the window built from that.
        courseFolder_.Write("struct_print.txt", DemoFile("struct_print.txt"));
        for (const char* picture : {"bmp/print.bmp", "bmp/back.bmp", "bmp/forward.bmp"})
            courseFolder_.Write(picture, DemoFile(picture));
    }

    PrintPreviewWindow& Open()
    {
        // Starts as true so that the expectation below holds only if the window's constructor
        // clears the flag itself, which it does when the first layout runs to its end.
        bool abandoned = true;
        preview_ = std::make_unique<PrintPreviewWindow>(nullptr, context_.Get(), view, setup, abandoned);
        EXPECT_FALSE(abandoned);
        preview_->show();
        return *preview_;
    }
    // Verbs go through the window's engine, so a test can issue them even when the description has
    // no button for them.
    void Run(const std::string& action) { preview_->Engine().RunAction(action); }
    template <class Control>
    Control& Get(const char* name)
    {
        auto* control = preview_->Engine().Get<Control>(name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    SpeedButton& Button(const char* name) { return Get<SpeedButton>(name); }
    // Labels hold CP1251 bytes; converting them lets tests compare with plain UTF-8 literals.
    std::string Text(const char* label) { return Cp1251ToUtf8(Get<Label>(label).FullText()); }
    void Click(Qt::MouseButton button, QPoint at = {20, 20})
    {
        // Both events go straight to the left page box and are handled before sendEvent returns,
        // so the caller can check the outcome at once. The release reports no buttons held, as Qt
        // does once the last one is let go.
        QWidget& page = preview_->PageBox(0);
        QMouseEvent press(QEvent::MouseButtonPress, at, page.mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, page.mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &release);
    }

    // The order matters: course_ is built from courseFolder_'s path, and preview_ comes last so
    // that it is destroyed first, while the context, and the view and setup of the base class,
    // still exist.
    TempFolder courseFolder_;
    ScopedCourse course_;
    TestContext context_{RegisterStandardControls};
    std::unique_ptr<PrintPreviewWindow> preview_;
};

TEST_F(PrintPreviewTest, OpensOnTheFirstPageWholeWithOnePage)
{
    ShowJournal(100);
    PrintPreviewWindow& preview = Open();
    const int count = preview.Pages().PageCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(FromQString(preview.windowTitle()), "Предварительный просмотр"_cp);
    EXPECT_EQ(Text("label_number"), "Страница 1 из " + std::to_string(count));
    EXPECT_EQ(Text("label_zoom_print"), "Масштаб печати: 100%");
    EXPECT_EQ(Text("label_zoom"), "Масштаб: " + std::to_string(std::lround(preview.Zoom() * 100)) + "%");
    const ComboBox& zoom = Get<ComboBox>("box_zoom");
    EXPECT_EQ(zoom.count(), 12);
    // Entry 0 is the whole-page fit, which matches but_fit being pressed. Later tests pick entries
    // by index too, so reordering the list breaks them: 8 is 150%, 10 is 300%, 11 is 400%.
    EXPECT_EQ(zoom.currentIndex(), 0);
    EXPECT_TRUE(zoom.ReadOnly());
    EXPECT_TRUE(Button("but_one").Pressed());
    EXPECT_FALSE(Button("but_two").Pressed());
    EXPECT_TRUE(Button("but_fit").Pressed());
    EXPECT_TRUE(Button("but_zoom").Pressed());
    EXPECT_FALSE(Button("but_prev").isEnabled());
    EXPECT_FALSE(Button("but_first").isEnabled());
    EXPECT_TRUE(Button("but_next").isEnabled());
    EXPECT_TRUE(Button("but_goto").isEnabled());
    EXPECT_FALSE(preview.PageBox(1).isVisible());
    // The whole page fits the scroll box, and it shows the journal.
    const QWidget& viewport = *Get<ScrollBox>("ScrollBox").viewport();
    // The fit leaves 20 pixels of the viewport free; fitting to the width takes off the same 20.
    EXPECT_LE(preview.PageBox(0).height(), viewport.height() - 20);
    // The page box's geometry is relative to its parent, while the grab is in window coordinates.
    // Adding the parent's origin within the window makes the crop cover just the page, so ink on
    // buttons or labels cannot satisfy the check.
    EXPECT_TRUE(HasInk(preview.grab().toImage().copy(preview.PageBox(0).geometry().translated(
        preview.PageBox(0).parentWidget()->mapTo(&preview, QPoint())))));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(PrintPreviewTest, AOnePageDocumentCannotGoAnywhere)
{
    Show(Sheets(1));
    Open();
    EXPECT_EQ(Text("label_number"), "Страница 1 из 1");
    for (const char* name : {"but_first", "but_prev", "but_next", "but_last", "but_goto"})
        EXPECT_FALSE(Button(name).isEnabled()) << name;
}

TEST_F(PrintPreviewTest, PagingStaysWithinThePages)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    ASSERT_EQ(preview.Pages().PageCount(), 5);
    // Each pair is a verb and the zero-based page expected after it, and the steps build on each
    // other. With five pages, next_page on page 4 stays at 4 and prev_page on page 0 stays at 0.
    // The label counts from one, so page 4 reads as 5 of 5.
    const std::pair<const char*, int> steps[] = {
        {"next_page", 1}, {"next_page", 2}, {"last_page", 4}, {"next_page", 4},
        {"prev_page", 3}, {"first_page", 0}, {"prev_page", 0},
    };
    for (const auto& [verb, page] : steps) {
        Run(verb);
        EXPECT_EQ(preview.CurrentPage(), page) << verb;
    }
    Run("last_page");
    EXPECT_EQ(Text("label_number"), "Страница 5 из 5");
    EXPECT_FALSE(Button("but_next").isEnabled());
    EXPECT_TRUE(Button("but_prev").isEnabled());
}

TEST_F(PrintPreviewTest, ARestoredPreviewStaysOnItsPage)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    Run("last_page");
    // Minimising and restoring sends the window through state changes; neither the page nor its
    // label may fall back to the first page.
    preview.setWindowState(Qt::WindowMinimized);
    preview.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(preview.CurrentPage(), 4);
    EXPECT_EQ(Text("label_number"), "Страница 5 из 5");
}

TEST_F(PrintPreviewTest, TheDemosKeysTurnThePages)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    // The keys are sent to the window itself rather than to a focused control, so the test does
    // not depend on where the focus is.
    const auto press = [&preview](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &down);
        QCoreApplication::sendEvent(&preview, &up);
    };
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_End, 4}, {Qt::Key_Home, 0}};
    for (const auto& [key, page] : keys) {
        press(key);
        EXPECT_EQ(preview.CurrentPage(), page) << key;
    }
}

TEST_F(PrintPreviewTest, TheDemosPrintButtonOffersEvenPagesOnItsArrow)
{
    Show(Sheets(3));
    Open();
    QMenu* menu = Button("but_print").menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    // The second entry prints the even pages. Three sheets have one even page, so there is one job
    // and one file, and out-2.pdf must not appear.
    menu->actions()[1]->trigger();
    EXPECT_EQ(PdfPageTexts(Pdf("out.pdf")).join(QString()).trimmed(), QStringLiteral("Лист2"));
    EXPECT_FALSE(QFile::exists(Pdf("out-2.pdf")));
}

TEST_F(PrintPreviewTest, TwoPagesOnTheLastPageLeaveTheRightOneEmpty)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    Run("two_page");
    EXPECT_TRUE(preview.TwoPages());
    EXPECT_TRUE(preview.PageBox(1).isVisible());
    // Entry 2 is what the box shows when the zoom comes from somewhere other than a preset: here
    // from the two-page view, elsewhere from mouse clicks.
    EXPECT_EQ(Get<ComboBox>("box_zoom").currentIndex(), 2);
    EXPECT_FALSE(Button("but_fit").Pressed());
    EXPECT_TRUE(HasInk(preview.PageBox(1).grab().toImage()));
    // The last page becomes the left one. No page follows it, so the right box has to be blank
    // even though it showed a page a moment before.
    Run("last_page");
    EXPECT_TRUE(HasInk(preview.PageBox(0).grab().toImage()));
    EXPECT_FALSE(HasInk(preview.PageBox(1).grab().toImage()));
    Run("fit_page");
    EXPECT_FALSE(preview.TwoPages());
    EXPECT_TRUE(Button("but_one").Pressed());
    EXPECT_TRUE(Button("but_fit").Pressed());
}

TEST_F(PrintPreviewTest, TheZoomBoxSizesThePageAtTheScreensResolution)
{
    Show(Sheets(2));
    PrintPreviewWindow& preview = Open();
    Get<ComboBox>("box_zoom").setCurrentIndex(8);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.5);
    const PageGeometry& sheet = preview.Pages().Geometry();
    // The cast keeps the fraction of an inch. For example, a sheet 2400 dots wide at 300 dpi is 8
    // inches, which at 150% on a 96 dpi screen makes 96 * 1.5 * 8 = 1152 pixels.
    const double inches = static_cast<double>(sheet.sheet.width()) / sheet.dpiX;
    EXPECT_EQ(preview.PageBox(0).width(), std::lround(preview.logicalDpiX() * 1.5 * inches));
    EXPECT_EQ(Text("label_zoom"), "Масштаб: 150%");
    Run("fit_width_page");
    EXPECT_EQ(preview.PageBox(0).width(), Get<ScrollBox>("ScrollBox").viewport()->width() - 20);
}

TEST_F(PrintPreviewTest, MouseZoomStopsAtItsBounds)
{
    Show(Sheets(1));
    PrintPreviewWindow& preview = Open();
    Get<ComboBox>("box_zoom").setCurrentIndex(11);
    for (int i = 0; i < 12; ++i)
        Click(Qt::LeftButton);
    // 4 grows by a quarter while below 20: the last step goes past it.
    EXPECT_NEAR(preview.Zoom(), 4 * std::pow(1.25, 8), 1e-9);
    // The zoom reached by clicking is no preset, so the box has left entry 11. Choosing entry 3
    // below then sets 0.25 as the start for zooming out.
    EXPECT_EQ(Get<ComboBox>("box_zoom").currentIndex(), 2);
    Get<ComboBox>("box_zoom").setCurrentIndex(3);
    for (int i = 0; i < 12; ++i)
        Click(Qt::RightButton);
    // Five of the twelve clicks count: four bring 0.25 down to 0.1024, the fifth to about 0.082,
    // and the others change nothing. As at the top, the step that crosses the bound is still taken
    // whole.
    EXPECT_NEAR(preview.Zoom(), 0.25 / std::pow(1.25, 5), 1e-9);
}

TEST_F(PrintPreviewTest, AZoomClickBringsThePointClickedToTheMiddle)
{
    Show(Sheets(1));
    PrintPreviewWindow& preview = Open();
    Get<ComboBox>("box_zoom").setCurrentIndex(9);
    const QSize before = preview.PageBox(0).size();
    const QPoint at(before.width() * 3 / 4, before.height() / 2);
    Click(Qt::LeftButton, at);
    // The first click made the page a quarter larger, so the same spot on the paper now lies at
    // 1.25 times its old coordinates.
    Click(Qt::LeftButton, at * 1.25);
    const QRect page = preview.PageBox(0).geometry();
    const ScrollBox& box = Get<ScrollBox>("ScrollBox");
    // The scroll position that puts the spot in the middle is its distance from the left of the
    // content less half the viewport. With a page 800 wide at 10 and a viewport of 600, that is 10
    // + 600 - 300 = 310. The tolerance below absorbs rounding to whole pixels.
    const int expected = page.left() + page.width() * 3 / 4 - box.viewport()->width() / 2;
    EXPECT_NEAR(box.horizontalScrollBar()->value(), expected, 3);
}

TEST_F(PrintPreviewTest, PrintZoomClicksChangeThePrintScaleWithinItsBounds)
{
    ShowJournal(60);
    PrintPreviewWindow& preview = Open();
    const int pages = preview.Pages().PageCount();
    Run("print_zoom");
    EXPECT_TRUE(preview.PrintZoomMode());
    EXPECT_TRUE(Button("but_print_zoom").Pressed());
    EXPECT_TRUE(Button("but_zoom").Pressed());
    const double zoom = preview.Zoom();
    // The print scale is the inverse of the percentage shown: each right click multiplies it by
    // 1.25, so four clicks give about 2.44 and the label 100 / 2.44 = 41%. The fifth click is past
    // the bound and leaves it alone.
    const char* shown[] = {"80%", "64%", "51%", "41%", "41%"};
    for (const char* text : shown) {
        Click(Qt::RightButton);
        EXPECT_EQ(Text("label_zoom_print"), std::string("Масштаб печати: ") + text);
    }
    EXPECT_DOUBLE_EQ(preview.Pages().PrintScale(), std::pow(1.25, 4));
    // The window passes the scale on to the view it prints from. A smaller print fits more rows on
    // a sheet, hence fewer pages, while the zoom on screen stays as it was.
    EXPECT_DOUBLE_EQ(view.PrintScale(), std::pow(1.25, 4));
    EXPECT_LT(preview.Pages().PageCount(), pages);
    EXPECT_DOUBLE_EQ(preview.Zoom(), zoom);

    // The same verb switches the mode off again, after which a left click enlarges the page on
    // screen instead of the print.
    Run("print_zoom");
    EXPECT_FALSE(preview.PrintZoomMode());
    Click(Qt::LeftButton);
    EXPECT_GT(preview.Zoom(), zoom);
}

TEST_F(PrintPreviewTest, LeftPrintZoomClicksStopPast150)
{
    view.SetPrintScale(1);
    ShowJournal(10);
    PrintPreviewWindow& preview = Open();
    Run("print_zoom");
    const char* shown[] = {"125%", "156%", "156%"};
    for (const char* text : shown) {
        Click(Qt::LeftButton);
        EXPECT_EQ(Text("label_zoom_print"), std::string("Масштаб печати: ") + text);
    }
    // Two left clicks count: 1 / 1.25 / 1.25 = 0.64, shown as 156%. At 125% a step is still
    // allowed, even though it ends above 150%.
    EXPECT_DOUBLE_EQ(preview.Pages().PrintScale(), 0.64);
}

TEST_F(PrintPreviewTest, TheHandMovesThePage)
{
    Show(Sheets(2));
    PrintPreviewWindow& preview = Open();
    Get<ComboBox>("box_zoom").setCurrentIndex(10);
    Run("move_page");
    EXPECT_TRUE(Button("but_move").Pressed());
    EXPECT_FALSE(Button("but_zoom").Pressed());
    const ScrollBox& box = Get<ScrollBox>("ScrollBox");
    const int x = box.horizontalScrollBar()->value();
    const int y = box.verticalScrollBar()->value();
    QWidget& page = preview.PageBox(0);
    const QPoint from(200, 200);
    const QPoint to(150, 170);
    QMouseEvent press(QEvent::MouseButtonPress, from, page.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &press);
    // A move names no button of its own and reports the left one as held, which is how Qt
    // describes a drag.
    QMouseEvent move(QEvent::MouseMove, to, page.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &move);
    // The paper follows the hand, so the scroll bars run against the pointer: 50 pixels to the
    // left and 30 up add 50 and 30 to their values.
    EXPECT_EQ(box.horizontalScrollBar()->value(), x + 50);
    EXPECT_EQ(box.verticalScrollBar()->value(), y + 30);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 3.0);
}

TEST_F(PrintPreviewTest, TheOrientationTurnsThePagesAndComesBackOnClosing)
{
    ShowJournal(60);
    PrintPreviewWindow& preview = Open();
    const int portrait = preview.Pages().PageCount();
    Run("orient_page");
    EXPECT_TRUE(setup.Landscape());
    EXPECT_TRUE(Button("but_orient").Pressed());
    const QSize sheet = preview.Pages().Geometry().sheet;
    EXPECT_GT(sheet.width(), sheet.height());
    EXPECT_GT(preview.Pages().PageCount(), portrait);
    EXPECT_GT(preview.PageBox(0).width(), preview.PageBox(0).height());
    // Destroying the window is what puts the orientation back in the shared setup. The setup
    // belongs to the base fixture and outlives the window, so it can still be asked.
    preview_.reset();
    EXPECT_FALSE(setup.Landscape());
}

TEST_F(PrintPreviewTest, PrintingWritesEveryPageWithItsNumberInTheHeader)
{
    ShowJournal(100);
    PrintPreviewWindow& preview = Open();
    Run("num_page");
    EXPECT_TRUE(preview.PageNumbers());
    EXPECT_TRUE(Button("but_num").Pressed());
    Run("print");
    const QString file = Pdf("out.pdf");
    ASSERT_EQ(PdfPageCount(file), preview.Pages().PageCount());
    const QStringList pages = PdfPageTexts(file);
    // Each row's time must occur exactly once in the whole file: none would mean a row lost at a
    // page break, two a row printed on both sides of it.
    for (int row = 1; row <= 100; ++row)
        EXPECT_EQ(Occurrences(pages, ToQString(JournalRowTime(row))), 1) << "row " << row;
    const std::vector<PdfWord> words = PdfWords(file);
    const QSizeF size = PdfPageSize(file);
    for (int page = 1; page <= preview.Pages().PageCount(); ++page) {
        // Digits also occur in the journal, so a match must be a word equal to the page number, on
        // that page, starting within the top 56 points (about 2 cm). The check after it wants it
        // in the right half.
        const auto number = std::find_if(words.begin(), words.end(), [page](const PdfWord& word) {
            return word.page == page && word.text == QString::number(page) && word.box.top() < 56;
        });
        ASSERT_NE(number, words.end()) << page;
        EXPECT_GT(number->box.left(), size.width() / 2);
    }
    Run("num_page");
    EXPECT_FALSE(preview.PageNumbers());
}

TEST_F(PrintPreviewTest, WithThePrintMenuPrintOnlyOffersItsChoices)
{
    Show(Sheets(2));
    PrintPreviewWindow& preview = Open();
    // In this mode print itself starts no job; print_select then prints the whole document.
    preview.SetPopupPrintMenu(true);
    Run("print");
    EXPECT_FALSE(QFile::exists(Pdf("out.pdf")));
    Run("print_select");
    EXPECT_EQ(PdfPageCount(Pdf("out.pdf")), 2);
}

TEST_F(PrintPreviewTest, EvenAndOddPagesAreAJobEach)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    ASSERT_EQ(preview.Pages().PageCount(), 5);
    Run("print_event");
    EXPECT_EQ(PdfPageTexts(Pdf("out.pdf")).join(QString()).trimmed(), QStringLiteral("Лист2"));
    EXPECT_EQ(PdfPageTexts(Pdf("out-2.pdf")).join(QString()).trimmed(), QStringLiteral("Лист4"));
    // Must be checked before the odd pages are printed: file numbers run on over all jobs of the
    // setup, so the next job takes the name out-3.pdf.
    EXPECT_FALSE(QFile::exists(Pdf("out-3.pdf")));
    Run("print_no_event");
    for (const auto& [file, text] : {std::pair{"out-3.pdf", "Лист1"}, {"out-4.pdf", "Лист3"}, {"out-5.pdf", "Лист5"}})
        EXPECT_EQ(PdfPageTexts(Pdf(file)).join(QString()).trimmed(), QString::fromUtf8(text)) << file;
}

TEST_F(PrintPreviewTest, GoToPageGoesWhereTheDialogSays)
{
    Show(Sheets(5));
    PrintPreviewWindow& preview = Open();
    std::vector<std::pair<int, int>> asked;
    std::optional<int> answer = 3;
    // Stands in for the dialog and notes what it was asked. Pages are counted from one here, so
    // the answer 3 leads to CurrentPage 2 and the next question starts at 3. An empty answer means
    // cancelled and leaves the page alone.
    preview.askPage = [&](int highest, int start) {
        asked.emplace_back(highest, start);
        return answer;
    };
    Run("goto_page");
    EXPECT_EQ(preview.CurrentPage(), 2);
    answer.reset();
    Run("goto_page");
    EXPECT_EQ(preview.CurrentPage(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 1}, {5, 3}}));
}

TEST_F(PrintPreviewTest, AnUnknownVerbShowsItsActionText)
{
    Show(Sheets(1));
    Open();
    // This verb is accepted without a message. An unknown one is reported with its full text,
    // arguments after the stars included.
    Run("resize_form//zoom");
    EXPECT_TRUE(messages.Texts().empty());
    Run("fly_away*now*fast");
    EXPECT_EQ(messages.Utf8(), (std::vector<std::string>{"fly_away*now*fast"}));
}

TEST_F(PrintPreviewTest, ControlsTheDescriptionLacksAreDoneWithout)
{
    // Replaces the demo's description before Open reads it, leaving a form with nothing but the
    // scroll box. Each verb below must then cope without its button, label or zoom box.
    courseFolder_.Write("struct_print.txt", "[print]\ntype=form\n\n[ScrollBox]\ntype=scroll_box\nalign=client\n");
    Show(Sheets(3));
    PrintPreviewWindow& preview = Open();
    for (const char* verb : {"next_page", "two_page", "fit_width_page", "orient_page", "num_page", "print_zoom",
                             "move_page", "zoom_page", "print"})
        Run(verb);
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_FALSE(preview.TwoPages());
    EXPECT_TRUE(messages.Texts().empty());
    // Turning the sheet lays the document out again, so the expected count is asked of the window
    // instead of being taken as 3.
    EXPECT_EQ(PdfPageCount(Pdf("out.pdf")), preview.Pages().PageCount());
}

TEST_F(PrintPreviewTest, CancellingTheFirstLayoutAbandonsThePreview)
{
    ShowJournal(300);
    // The status dialog lets events through at each page: the timer presses
    // its cancel button during the layout.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* status = qobject_cast<PrintStatusDialog*>(widget); status && status->isVisible())
                status->reject();
        }
    });
    // Starts as false, the opposite of Open, so that only the constructor can make it true. The
    // layout runs inside the constructor, which is why the timer has to be set beforehand.
    bool abandoned = false;
    PrintPreviewWindow preview(nullptr, context_.Get(), view, setup, abandoned);
    EXPECT_TRUE(abandoned);
    EXPECT_EQ(preview.Pages().PageCount(), 0);
}

}  // namespace
}  // namespace lectern::test
