/*
 * Drives the HTML view as a program and a reader would: it loads files and texts, follows links,
 * moves through the history, fills in forms and selects text. The pages are written into a course
 * folder by the test or passed as strings, and events are sent straight to the widget, so their
 * effects can be checked on the next line. The fixture gives each test a view of fixed size and
 * counts its history signals, while messages are read from the list kept by the base fixture. Text
 * compared with the view's strings is in code page 1251, while Qt's widgets and clipboard hold
 * Unicode.
 */
#include "HtmlTestSupport.h"

#include "controls/html/HtmlRenderer.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace lectern::test {
namespace {

// The title goes in as the head part of the page. Tests read it back through Title() or
// HistoryTitles() to tell which page is shown.
std::string TitledPage(const std::string& title, const std::string& body)
{
    return Page(body, "<title>" + title + "</title>");
}

void Click(QWidget& widget, QPoint point)
{
    // The release reports no buttons held, because Qt gives the state after the event. sendEvent
    // returns once the widget has handled it, so a followed link has already been loaded when
    // Click ends.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

class HtmlRendererTest : public HtmlCourseTest {
protected:
    void SetUp() override
    {
        // The click points and scroll positions in the tests count on this size: the view must be
        // wide enough for x = 390 and much lower than the 1500 to 3000 pixel blocks in the pages.
        renderer.resize(400, 300);
        QObject::connect(&renderer, &HtmlRenderer::historyChanged, [this] { ++historyChanges; });
    }

    HtmlRenderer renderer;
    int historyChanges = 0;
};

TEST_F(HtmlRendererTest, AMissingFileFailsWithAMessageAndThePageStays)
{
    Write("a.htm", TitledPage("A", "a"));
    ASSERT_TRUE(renderer.LoadFile("a.htm"));
    // Drops what the first load may have reported, so the list below holds the failed load's
    // messages alone.
    messages_.Clear();
    EXPECT_FALSE(renderer.LoadFile("lessons\\missing.htm#part"));
    // The message names the file as it was asked for, backslash included, but without the anchor.
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{"Не найден файл (HtmlView): lessons\\missing.htm"_cp});
    EXPECT_EQ(renderer.CurrentFile(), Course() + "a.htm");
    EXPECT_EQ(renderer.Title(), "A");
    EXPECT_EQ(renderer.History().Count(), 1);
}

TEST_F(HtmlRendererTest, APictureFileIsShownAsAPictureNotReadAsText)
{
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    // The picture is encoded in memory, and the buffer has to be open for writing before save can
    // use it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    Write("pics/dot.png", png.toStdString());
    ASSERT_TRUE(renderer.LoadFile("pics\\dot.png"));
    EXPECT_EQ(renderer.CurrentKind(), HtmlPageKind::Picture);
    // The view makes a page of its own around the picture, a single img tag with the full path, in
    // which the backslash has become a slash.
    EXPECT_EQ(renderer.PageSource().html, "<img src=\"" + Course() + "pics/dot.png\">");
    EXPECT_EQ(renderer.History().Count(), 1);
}

TEST_F(HtmlRendererTest, TheCurrentFileIsTheNameResolvedAgainstTheCurrentFolder)
{
    Write("lessons/a.htm", TitledPage("A", "a"));
    Write("lessons/b.htm", TitledPage("B", "b"));
    ASSERT_TRUE(renderer.LoadFile("lessons/a.htm"));
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lessons/a.htm");
    // The name is given from the course folder although the current page is already in lessons.
    // Resolving it against that page would give lessons/lessons/b.htm. Links work the other way,
    // as the test of FollowLink shows.
    ASSERT_TRUE(renderer.LoadFile("lessons\\b.htm"));
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lessons/b.htm");
    ASSERT_TRUE(renderer.LoadFile(Course() + "lessons/a.htm"));
    // Loading an earlier file again adds a new entry and leaves the old one where it was.
    EXPECT_EQ(renderer.HistoryTitles(), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(HtmlRendererTest, HistoryHoldsTwentyPagesAndIgnoresIndexesOutOfRange)
{
    for (int i = 1; i <= 21; ++i)
        Write("p" + std::to_string(i) + ".htm", TitledPage("P" + std::to_string(i), "x"));
    for (int i = 1; i <= 21; ++i)
        ASSERT_TRUE(renderer.LoadFile("p" + std::to_string(i) + ".htm"));
    // The newest page is at index 0, and the oldest is dropped once there are twenty. After 21
    // loads p1 is gone and index i holds p(21 - i), so index 19 is p2.
    EXPECT_EQ(renderer.HistoryFiles().size(), 20u);
    EXPECT_EQ(renderer.HistoryFiles().front(), Course() + "p21.htm");
    EXPECT_EQ(renderer.HistoryFiles().back(), Course() + "p2.htm");
    EXPECT_EQ(historyChanges, 21);
    // 20 is the first index past the end. Index 0 is in range but already current, so it too must
    // bring no change and no signal.
    for (int index : {25, 20, -1, 0}) {
        renderer.SetHistoryIndex(index);
        EXPECT_EQ(renderer.HistoryIndex(), 0) << index;
        EXPECT_EQ(renderer.CurrentFile(), Course() + "p21.htm") << index;
    }
    EXPECT_EQ(historyChanges, 21);
    renderer.SetHistoryIndex(19);
    EXPECT_EQ(renderer.CurrentFile(), Course() + "p2.htm");
    EXPECT_EQ(renderer.Title(), "P2");
    EXPECT_EQ(historyChanges, 22);
}

TEST_F(HtmlRendererTest, GoingBackRestoresWhereTheReaderWas)
{
    Write("long.htm", Page("<div style=\"height:3000px\">long</div><p id=\"end\">end</p>"));
    Write("short.htm", Page("short"));
    ASSERT_TRUE(renderer.LoadFile("long.htm"));
    // The page is over 3000 pixels high in a view of 300, so 700 is well within the scroll range
    // and is not cut down.
    renderer.SetVertPosition(700);
    ASSERT_TRUE(renderer.LoadFile("short.htm"));
    EXPECT_EQ(renderer.VertPosition(), 0);
    // The short page is at index 0 now, which puts the long one at 1.
    renderer.SetHistoryIndex(1);
    EXPECT_EQ(renderer.CurrentFile(), Course() + "long.htm");
    EXPECT_EQ(renderer.VertPosition(), 700);
    // The same file again keeps the place; an anchor moves to it.
    ASSERT_TRUE(renderer.LoadFile("long.htm"));
    EXPECT_EQ(renderer.VertPosition(), 700);
    // The anchor stands near the end of the page, where scrolling can stop before the anchor
    // reaches the top. The expected place is therefore the smaller of the two.
    ASSERT_TRUE(renderer.LoadFile("long.htm#end"));
    EXPECT_EQ(renderer.VertPosition(), std::min(3000, renderer.VertMaxPosition()));
}

TEST_F(HtmlRendererTest, LinksAreFollowedByTheDefaultRules)
{
    Write("lessons/a.htm", Page("<div style=\"height:2000px\">a</div><a name=\"sec\"></a>sec"));
    Write("lessons/b.htm",
          TitledPage("B", "<div style=\"height:1500px\">b</div><p id=\"part\">part</p>"));
    Write("lessons/pics/p.png", PictureBytes(40, 30));
    ASSERT_TRUE(renderer.LoadFile("lessons/a.htm"));

    // A bare anchor scrolls within the page and still makes a history entry, hence the count of 2.
    renderer.FollowLink("#sec");
    EXPECT_EQ(renderer.VertPosition(), std::min(2000, renderer.VertMaxPosition()));
    EXPECT_EQ(renderer.History().Count(), 2);

    // A link is resolved against the folder of the page it stands on, so b.htm is found in
    // lessons.
    renderer.FollowLink("b.htm#part");
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lessons/b.htm");
    EXPECT_EQ(renderer.VertPosition(), std::min(1500, renderer.VertMaxPosition()));

    renderer.FollowLink("pics/p.png");
    EXPECT_EQ(renderer.CurrentKind(), HtmlPageKind::Picture);
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lessons/pics/p.png");
    EXPECT_GE(renderer.VertRangeMax(), 30 + 16);  // the picture and the body's margins
    // The first page, its anchor, b.htm and the picture make four entries.
    EXPECT_EQ(renderer.History().Count(), 4);

    // Moving through the history keeps the order of its entries: the picture is still at index 0
    // when the next step asks for it.
    renderer.SetHistoryIndex(1);
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lessons/b.htm");
    renderer.SetHistoryIndex(0);
    EXPECT_EQ(renderer.CurrentKind(), HtmlPageKind::Picture);

    // The test writes no such file, and the link must leave the picture in place.
    renderer.FollowLink("notes.doc");
    EXPECT_EQ(renderer.CurrentKind(), HtmlPageKind::Picture);
    messages_.Clear();
    // A web address is not opened. It ends in one message of the same kind as for a missing file.
    renderer.FollowLink("http://site/page.html");
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_TRUE(messages_.Texts().front().starts_with("Не найден файл (HtmlView): "_cp));
}

TEST_F(HtmlRendererTest, AClickGoesToTheViewFirstWhichMayHandleIt)
{
    // The inline block gives the link a known area of 100 by 40 pixels, so a click at (20, 20)
    // hits it whatever the font.
    Write("a.htm",
          Page("<a href=\"b.htm\"><span "
               "style=\"display:inline-block;width:100px;height:40px\">b</span>"
               "</a>"));
    Write("b.htm", Page("b"));
    ASSERT_TRUE(renderer.LoadFile("a.htm"));
    std::vector<std::string> clicked;
    bool handle = true;
    // The slot reads handle anew at each click. With true the view must leave the page alone, and
    // with false it goes on to follow the link itself.
    QObject::connect(&renderer, &HtmlRenderer::hotSpotClicked,
                     [&](const std::string& link, bool* handled) {
                         clicked.push_back(link);
                         *handled = handle;
                     });
    std::vector<std::string> covered;
    QObject::connect(&renderer, &HtmlRenderer::hotSpotCovered,
                     [&](const std::string& link) { covered.push_back(link); });
    Click(renderer, {20, 20});
    EXPECT_EQ(clicked, std::vector<std::string>{"b.htm"});
    EXPECT_EQ(renderer.CurrentFile(), Course() + "a.htm");
    handle = false;
    Click(renderer, {20, 20});
    EXPECT_EQ(renderer.CurrentFile(), Course() + "b.htm");
    EXPECT_EQ(clicked.size(), 2u);
    // The view shows b.htm by now, which has no links, so this click must not raise the signal.
    Click(renderer, {300, 200});
    EXPECT_EQ(clicked.size(), 2u);

    ASSERT_TRUE(renderer.LoadFile("a.htm"));
    // Two points on the link and one off it give two signals, not three: the signal comes when the
    // link under the mouse changes, with an empty string on leaving it.
    for (QPoint point : {QPoint(20, 20), QPoint(30, 25), QPoint(300, 200)}) {
        QMouseEvent move(QEvent::MouseMove, point, renderer.mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&renderer, &move);
    }
    EXPECT_EQ(covered, (std::vector<std::string>{"b.htm", ""}));
}

TEST_F(HtmlRendererTest, FormWidgetsStandOnTheirControlsAndFollowThem)
{
    // The option texts are UTF-8 in this source, so the page is converted before loading. The
    // controls come back in document order, and the indexes 0 to 5 below stand for ids 1 to 6.
    renderer.LoadText(
        Utf8ToCp1251(
            Page("<input type=radio name=q id=1 checked><input type=radio name=q id=2>"
                 "<input id=3 value=\"ab\"><select id=4><option>один<option>два</select>"
                 "<input type=checkbox id=5><div style=\"height:3000px\"></div><input id=6>")),
        {});
    const auto controls = renderer.FormControls();
    ASSERT_EQ(controls.size(), 6u);
    auto* first = qobject_cast<QRadioButton*>(renderer.FormWidget(*controls[0]));
    auto* second = qobject_cast<QRadioButton*>(renderer.FormWidget(*controls[1]));
    auto* line = qobject_cast<QLineEdit*>(renderer.FormWidget(*controls[2]));
    auto* list = qobject_cast<QComboBox*>(renderer.FormWidget(*controls[3]));
    // A failed cast gives null, so this stops the test before a widget of the wrong kind is used.
    ASSERT_TRUE(first && second && line && list);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(renderer.FormWidget(*controls[5]), nullptr);  // not in view yet

    // From widget to control: a click on one radio button must clear the other of the same name,
    // both in the form and on screen. A second click must not switch the button off.
    second->click();
    EXPECT_TRUE(controls[1]->Checked());
    EXPECT_FALSE(controls[0]->Checked());
    EXPECT_FALSE(first->isChecked());
    second->click();
    EXPECT_TRUE(second->isChecked());

    QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    line->setFocus();
    // Puts the cursor at the end without selecting, so the typed letter is appended to "ab" and
    // does not replace it.
    line->end(false);
    QCoreApplication::sendEvent(line, &key);
    EXPECT_EQ(controls[2]->Text(), "abc");

    // From control to widget: values set by the program must show at once. The second option has
    // index 1, and a disabled field still takes text from the program.
    controls[3]->SetText("два"_cp);
    EXPECT_EQ(list->currentIndex(), 1);
    controls[0]->SetChecked(true);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    controls[2]->SetEnabled(false);
    controls[2]->SetText("done");
    EXPECT_FALSE(line->isEnabled());
    EXPECT_EQ(line->text(), QStringLiteral("done"));

    // Scrolling away hides the first widget and brings up the last one's. The same pointer is used
    // after scrolling back, so the widget has to outlive being out of view and return to its exact
    // place.
    const QRect box = first->geometry();
    renderer.SetVertPosition(renderer.VertMaxPosition());
    EXPECT_TRUE(first->isHidden());
    ASSERT_NE(renderer.FormWidget(*controls[5]), nullptr);
    EXPECT_FALSE(renderer.FormWidget(*controls[5])->isHidden());
    renderer.SetVertPosition(0);
    EXPECT_EQ(first->geometry(), box);
}

TEST_F(HtmlRendererTest, TextLoadsMakeNoHistoryAndKeepThePlaceForTheSameBase)
{
    const std::string page = Page("<div style=\"height:2000px\">Текст</div>"_cp);
    renderer.LoadText(page, ProgramFolder());
    EXPECT_EQ(renderer.CurrentFile(), ProgramFolder());
    EXPECT_TRUE(renderer.History().Empty());
    renderer.SetVertPosition(500);
    // The same base means the same page to the view, so the place is kept. The lines loaded next
    // have no base, and the view goes back to the top.
    renderer.LoadText(page, ProgramFolder());
    EXPECT_EQ(renderer.VertPosition(), 500);
    renderer.LoadLines({"<html><body>", "lines", "</body></html>"});
    EXPECT_EQ(renderer.CurrentFile(), "");
    EXPECT_EQ(renderer.VertPosition(), 0);
    EXPECT_EQ(historyChanges, 0);
}

TEST_F(HtmlRendererTest, AKeptTextComesBackWithWhatWasTypedAndChosenInIt)
{
    Write("lesson.htm", TitledPage("Lesson", "lesson"));
    const std::string test = Page("<div style=\"height:2000px\"><input type=\"text\" id=\"t\">"
                                  "<input type=\"radio\" name=\"q\" id=\"r\"></div>");
    // Unlike a plain text load, a kept text gets a history entry. The caller shares ownership of
    // the document, so it can still be read while another page is shown.
    const std::shared_ptr<HtmlDocument> kept = renderer.LoadKeptText(test, ProgramFolder());
    ASSERT_EQ(renderer.History().Count(), 1);
    renderer.FormControls()[0]->SetText("ответ"_cp);
    renderer.FormControls()[1]->SetChecked(true);
    renderer.SetVertPosition(300);

    ASSERT_TRUE(renderer.LoadFile("lesson.htm"));
    EXPECT_EQ(kept->Form().Controls()[0]->Text(), "ответ"_cp);
    // Compares the document's address: going back must show the very same object, since one parsed
    // anew from the source would have lost the typed text and the choice.
    renderer.SetHistoryIndex(1);
    EXPECT_EQ(renderer.Document(), kept.get());
    EXPECT_EQ(renderer.PageSource().html, test);
    EXPECT_EQ(renderer.VertPosition(), 300);
    const std::vector<HtmlFormControl*> controls = renderer.FormControls();
    EXPECT_EQ(controls[0]->Text(), "ответ"_cp);
    EXPECT_TRUE(controls[1]->Checked());
    ASSERT_NE(renderer.FormWidget(*controls[0]), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.FormWidget(*controls[0]))->text(), QStringLiteral("ответ"));

    // Forward to the lesson; the kept page taken out, going back finds only
    // what stood before it.
    renderer.SetHistoryIndex(0);
    // The kept page is at index 1 while the lesson is shown, so taking it out must not disturb the
    // current page.
    renderer.ForgetKept(*kept);
    EXPECT_EQ(renderer.HistoryFiles(), std::vector<std::string>{Course() + "lesson.htm"});
    EXPECT_EQ(renderer.CurrentFile(), Course() + "lesson.htm");
}

TEST_F(HtmlRendererTest, APageTooLargeToShowWholeSaysSo)
{
    // 100000 paragraphs are enough to pass the view's limit. The load still succeeds and shows the
    // part that fits, and the message says so.
    std::string page;
    for (int i = 0; i < 100000; ++i)
        page += "<p>" + std::to_string(i) + "</p>";
    Write("big.htm", page);
    ASSERT_TRUE(renderer.LoadFile("big.htm"));
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{"Страница слишком велика и показана не полностью: "_cp
                                       + Course() + "big.htm"});
    EXPECT_GT(renderer.VertRangeMax(), 1000);

    messages_.Clear();
    // A text without a base has no file to name, so the message ends without a path.
    renderer.LoadText(page, {});
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Страница слишком велика и показана не полностью"_cp});
}

TEST_F(HtmlRendererTest, LoadingReportsItsProgress)
{
    Write("a.htm", Page("a"));
    std::vector<std::pair<HtmlLoadStage, int>> stages;
    // Connected before the load, since the reports are raised while LoadFile runs.
    QObject::connect(&renderer, &HtmlRenderer::loadProgress, [&](HtmlLoadStage stage, int percent) {
        stages.emplace_back(stage, percent);
    });
    ASSERT_TRUE(renderer.LoadFile("a.htm"));
    ASSERT_GE(stages.size(), 3u);
    EXPECT_EQ(stages.front().first, HtmlLoadStage::Reading);
    EXPECT_EQ(stages.back(), std::make_pair(HtmlLoadStage::Done, 100));
    // The percentage may repeat from one report to the next but must never fall.
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
}

TEST_F(HtmlRendererTest, SelectedTextGoesToTheClipboard)
{
    renderer.LoadText(Page("<p>Первый абзац</p><p><b>второй</b></p>"_cp), {});
    EXPECT_FALSE(renderer.HasSelection());
    renderer.SelectAll();
    // The break between two paragraphs becomes one line feed, and none follows the last.
    EXPECT_EQ(renderer.SelectedText(), "Первый абзац\nвторой"_cp);
    renderer.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Первый абзац\nвторой"));
    EXPECT_TRUE(renderer.SelectedHtml().contains(QStringLiteral("<b>второй</b>")));
    renderer.ClearSelection();
    EXPECT_EQ(renderer.SelectedText(), "");
}

TEST_F(HtmlRendererTest, DraggingSelectsUnlessSelectionIsOff)
{
    renderer.LoadText(Page("<p style=\"margin:0\">одно слово</p>"_cp), {});
    const auto drag = [this] {
        // The drag runs from the left edge to x = 390, past the end of the short line, and with no
        // margin on the paragraph y = 5 falls on its text.
        const QPoint from(1, 5);
        const QPoint to(390, 5);
        QMouseEvent press(QEvent::MouseButtonPress, from, renderer.mapToGlobal(from),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // For a move Qt names no button as the cause and gives the left one as held, which is what
        // marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, to, renderer.mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, to, renderer.mapToGlobal(to),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        for (QMouseEvent* event : {&press, &move, &release})
            QCoreApplication::sendEvent(&renderer, event);
    };
    drag();
    EXPECT_EQ(renderer.SelectedText(), "одно слово"_cp);
    // The first selection has to go, or the last check would see it instead of the result of the
    // second drag.
    renderer.ClearSelection();
    renderer.SetNoSelect(true);
    drag();
    EXPECT_FALSE(renderer.HasSelection());
}

}  // namespace
}  // namespace lectern::test
