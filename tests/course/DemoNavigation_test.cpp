// The demo course's main window as the pupil moves through it: each way of
// going to a page builds that page once, and the table of contents follows;
// nothing runs half-way through a load; a player at rest runs no timer.
#include "course/MainWindow.h"

#include "course/ProgressWindow.h"

#include "controls/ContentsTree.h"
#include "controls/HtmlView.h"
#include "controls/StandardControls.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "platform/SettingsStore.h"
#include "resources/Paths.h"
#include "support/TestWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

class DemoNavigation : public ::testing::Test {
public:
    DemoNavigation()
    {
        window_ = std::make_unique<MainWindow>(context_.Get(), "");
        window_->show();
        QApplication::processEvents();
    }

    MainWindow& Window() { return *window_; }
    HtmlView& Html() { return *Window().Html(); }
    ContentsTree& Tree() { return *Window().Engine().Get<ContentsTree>("tree"); }
    void Run(const char* action) { Window().Engine().RunAction(action); }

    QTreeWidgetItem* Item(const char* caption)
    {
        const QList<QTreeWidgetItem*> found =
            Tree().findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // The press and the release of a click in the middle of the item's row,
    // sent at once or queued for the event loop.
    void ClickItem(const char* caption, bool queued = false)
    {
        QTreeWidgetItem* item = Item(caption);
        ASSERT_NE(item, nullptr) << caption;
        Tree().scrollToItem(item);
        const QPoint middle = Tree().visualItemRect(item).center();
        QWidget* area = Tree().viewport();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            auto event = std::make_unique<QMouseEvent>(type, QPointF(middle), QPointF(area->mapToGlobal(middle)),
                                                       Qt::LeftButton,
                                                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                       Qt::NoModifier);
            if (queued)
                QCoreApplication::postEvent(area, event.release());
            else
                QCoreApplication::sendEvent(area, event.get());
        }
    }

    std::string ShownFile() { return StripProgramFolder(Html().Renderer().CurrentFile()); }

protected:
    TestContext context_{RegisterStandardControls};
    MessageRecorder messages_;
    ScopedCourse course_{LECTERN_DEMO};
    std::unique_ptr<MainWindow> window_;
};

// Every build of a page goes through these two stages once.
struct Builds {
    int parsed = 0;
    int laidOut = 0;
};

TEST_F(DemoNavigation, EachWayToAPageBuildsItOnceAndTheContentsFollow)
{
    struct Step {
        const char* how;
        std::function<void(DemoNavigation&)> go;
        const char* shown;     // the page file, as the tree names it
        const char* selected;  // the tree's selected link
    };
    const Step steps[] = {
        {"script", [](DemoNavigation& t) { t.Run("html_load*html*content\\lesson01.htm"); },
         "content/lesson01.htm", "content\\lesson01.htm"},
        {"tree click", [](DemoNavigation& t) { t.ClickItem("Три состояния воды"); },
         "content/lesson02.htm", "content\\lesson02.htm"},
        {"click on the selected item", [](DemoNavigation& t) { t.ClickItem("Три состояния воды"); },
         "content/lesson02.htm", "content\\lesson02.htm"},
        {"followed link", [](DemoNavigation& t) { t.Html().Renderer().ClickLink("lesson03.htm"); },
         "content/lesson03.htm", "content\\lesson03.htm"},
        {"back", [](DemoNavigation& t) { t.Run("html_back*html"); },
         "content/lesson02.htm", "content\\lesson02.htm"},
        {"forward", [](DemoNavigation& t) { t.Run("html_forward*html"); },
         "content/lesson03.htm", "content\\lesson03.htm"},
        {"previous", [](DemoNavigation& t) { t.Run("treeex_prev*tree"); },
         "content/lesson02.htm", "content\\lesson02.htm#part2"},
        {"next", [](DemoNavigation& t) { t.Run("treeex_next*tree"); },
         "content/lesson03.htm", "content\\lesson03.htm"},
        {"go", [](DemoNavigation& t) { t.Run("treeex_go*tree*content\\lesson05.htm"); },
         "content/lesson05.htm", "content\\lesson05.htm"},
        {"arrow key", [](DemoNavigation& t) {
             QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QCoreApplication::sendEvent(&t.Tree(), &down);
         },
         "content/lesson06.htm", "content\\lesson06.htm"},
        {"action link", [](DemoNavigation& t) {
             t.Html().Renderer().ClickLink("$visible*label_title*1//html_load*html*content\\index.htm");
         },
         "content/index.htm", "content\\index.htm"},
    };
    Builds builds;
    QObject::connect(&Html().Renderer(), &HtmlRenderer::loadProgress, [&builds](HtmlLoadStage stage, int) {
        builds.parsed += stage == HtmlLoadStage::Parsing ? 1 : 0;
        builds.laidOut += stage == HtmlLoadStage::Layout ? 1 : 0;
    });
    for (const Step& step : steps) {
        builds = {};
        step.go(*this);
        EXPECT_EQ(builds.parsed, 1) << step.how;
        EXPECT_EQ(builds.laidOut, 1) << step.how;
        EXPECT_EQ(ShownFile(), step.shown) << step.how;
        EXPECT_EQ(Tree().SelectedLink(), step.selected) << step.how;
    }
    EXPECT_TRUE(messages_.Utf8().empty());
}

// Whether the window opens at its described size (which a screen of 800 x 600
// cuts down) or at a size it was left at, its controls take that size before
// the start page is laid out: the page, taller than the view at each of these
// sizes, is laid out once, at the width it is shown at beside its bar.
TEST_F(DemoNavigation, TheStartPageIsLaidOutOnceAtTheSizeItIsShownAt)
{
    const QString course = QStringLiteral("Software\\Lectern\\DemoWater");
    const QString position = QStringLiteral("pos_frmMain");
    const char* const stored[] = {nullptr, "40;30;900;650;0", "20;10;700;560;0"};
    for (const char* size : stored) {
        window_.reset();
        if (size == nullptr)
            SettingsStore().Remove(course, position);
        else
            SettingsStore().Write(course, position, QString::fromLatin1(size));
        window_ = std::make_unique<MainWindow>(context_.Get(), "");
        window_->show();
        QApplication::processEvents();
        HtmlRenderer& page = Html().Renderer();
        const char* name = size != nullptr ? size : "described";
        ASSERT_EQ(ShownFile(), "test/start.htm") << name;
        EXPECT_EQ(page.Document()->Container().FormContext().layoutPass, 1) << name;
        EXPECT_EQ(page.Document()->LayoutWidth(), page.width()) << name;
        EXPECT_TRUE(Html().VertBar().isVisible()) << name;
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(Window().frameGeometry()))
            << name;
    }
    EXPECT_TRUE(messages_.Utf8().empty());
}

TEST_F(DemoNavigation, AClickQueuedWhileAPageLoadsOrATestIsMadeOrGradedActsAfterIt)
{
    struct Case {
        const char* action;
        HtmlPageKind kind;  // of the page that the action shows
    };
    const Case cases[] = {
        {"html_load*html*content\\lesson07.htm", HtmlPageKind::Page},
        {"test_rep", HtmlPageKind::Text},
        {"test_examen", HtmlPageKind::Text},
    };
    for (const Case& c : cases) {
        // The click comes while the page is being laid out.
        const QMetaObject::Connection queue = QObject::connect(
            &Html().Renderer(), &HtmlRenderer::loadProgress, [this](HtmlLoadStage stage, int) {
                if (stage == HtmlLoadStage::Layout)
                    ClickItem("О курсе", true);
            });
        Run(c.action);
        QObject::disconnect(queue);
        const std::string shown = ShownFile();
        EXPECT_EQ(Html().Renderer().CurrentKind(), c.kind) << c.action;
        EXPECT_NE(shown, "content/index.htm") << c.action;
        QApplication::processEvents();
        EXPECT_EQ(ShownFile(), "content/index.htm") << c.action;
        Run("treeex_go*tree*content\\lesson02.htm");
    }
}

// The timers of the object and of everything under it that are running.
std::vector<std::string> RunningTimers(const QObject& top)
{
    std::vector<std::string> running;
    std::vector<const QObject*> objects{&top};
    for (const QObject* child : top.findChildren<const QObject*>())
        objects.push_back(child);
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (const QObject* object : objects) {
        const auto* timer = qobject_cast<const QTimer*>(object);
        const bool registered = !dispatcher->registeredTimers(const_cast<QObject*>(object)).isEmpty();
        if ((timer != nullptr && timer->isActive()) || registered) {
            const QObject* named = object;
            while (named != nullptr && named->objectName().isEmpty())
                named = named->parent();
            running.push_back(std::string(object->metaObject()->className()) + " in "
                              + (named != nullptr ? named->objectName().toStdString() : "?"));
        }
    }
    return running;
}

TEST_F(DemoNavigation, APlayerAtRestRunsNoTimerAndTheProgressWindowRefreshesOnlyWhileItShows)
{
    QApplication::processEvents();
    EXPECT_EQ(RunningTimers(Window()), std::vector<std::string>{}) << "start page";
    // The progress window shows while a test is made and graded.
    context_.Get().headless = false;
    std::vector<std::size_t> runningWhileShown;
    QObject::connect(&Html().Renderer(), &HtmlRenderer::loadProgress, [this, &runningWhileShown](HtmlLoadStage stage, int) {
        if (stage == HtmlLoadStage::Layout && Window().Progress().isVisible())
            runningWhileShown.push_back(RunningTimers(Window().Progress()).size());
    });
    // While a test is taken only its count-down runs, when it has one.
    ASSERT_GT(Window().Options().timeLimit, 0);
    const std::vector<std::string> countDown{"QTimer in frmMain"};
    const std::pair<const char*, std::vector<std::string>> states[] = {
        {"test_rep", countDown}, {"test_examen", {}}, {"go_diary", {}}, {"test_go", {}},
    };
    for (const auto& [action, running] : states) {
        Run(action);
        QApplication::processEvents();
        EXPECT_FALSE(Window().Progress().isVisible()) << action;
        EXPECT_EQ(RunningTimers(Window()), running) << action;
    }
    EXPECT_EQ(runningWhileShown, (std::vector<std::size_t>{1, 1}));
}

}  // namespace
}  // namespace lectern::test
