#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/ParentPanel.h"
#include "controls/ProgressBar.h"
#include "controls/TrackBar.h"
#include "ControlWindow.h"
#include "engine/DescribedWindow.h"

namespace lectern::test {
namespace {

struct SizeCase {
    std::string type;
    QSize size;
};

class DefaultSizeTest : public ControlWindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DefaultSizeTest, NewControlsHaveTheToolkitsDefaultSize)
{
    Build("[main]\ntype=form\n[thing]\ntype=" + GetParam().type + "\n");
    DescribedControl* control = Engine().GetControl("thing");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Widget().size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultSizeTest,
                         ::testing::Values(SizeCase{"button", {75, 25}}, SizeCase{"sp_button", {23, 22}},
                                           SizeCase{"panel", {185, 41}}, SizeCase{"parent_panel", {100, 50}},
                                           SizeCase{"check_box", {97, 17}}, SizeCase{"r_button", {113, 17}},
                                           SizeCase{"track_bar", {150, 45}},
                                           SizeCase{"progress_bar", {150, 16}},
                                           SizeCase{"scroll_box", {185, 41}}, SizeCase{"image", {105, 105}}));

class ControlsTest : public ControlWindowTest {};

TEST_F(ControlsTest, TrackAndProgressBarsStartEmpty)
{
    Build("[main]\ntype=form\n[track]\ntype=track_bar\nhint=Where\nskin=thin\n"
          "[progress]\ntype=progress_bar\nhint=How far\nanchor=10 * 10 *\n");
    auto& track = Get<TrackBar>("track");
    EXPECT_EQ(track.value(), 0);
    EXPECT_EQ(track.orientation(), Qt::Horizontal);
    EXPECT_EQ(track.tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(track.toolTip(), QStringLiteral("Where"));
    EXPECT_EQ(track.property("theme").toString(), QStringLiteral("thin"));
    auto& progress = Get<ProgressBar>("progress");
    EXPECT_EQ(progress.minimum(), 0);
    EXPECT_EQ(progress.maximum(), 100);
    EXPECT_EQ(progress.toolTip(), QStringLiteral("How far"));
    EXPECT_EQ(progress.x(), 10);
    EXPECT_TRUE(progress.Anchors().right);
}

TEST_F(ControlsTest, CommonVerbsReachTheControls)
{
    Build("[main]\ntype=form\n[box]\ntype=panel\n[lab]\ntype=label\nmaster=box\n[ok]\ntype=button\n");
    Engine().RunAction("visible*box*false//enabled*ok*0//label*lab*Done//click_but*ok");
    EXPECT_TRUE(Get<Panel>("box").isHidden());
    EXPECT_FALSE(Engine().GetControl("ok")->Widget().isEnabled());
    EXPECT_EQ(Get<Label>("lab").Caption(), "Done");
}

TEST_F(ControlsTest, TypedLookupsKeepToTheirType)
{
    Build("[main]\ntype=form\n[box]\ntype=panel\n[side]\ntype=parent_panel\n");
    EXPECT_NE(Engine().Get<Panel>("BOX"), nullptr);
    EXPECT_EQ(Engine().Get<ParentPanel>("box"), nullptr);
    EXPECT_EQ(MessagesWith("GetComponent. Не найден контрол: box"), 1);
}

TEST_F(ControlsTest, MalformedKeyIsReportedAndTheRestApplied)
{
    Build("[main]\ntype=form\n[box]\ntype=panel\nwidth=x%\nmin_height=70\n");
    EXPECT_EQ(MessagesWith("SetProperty. Объект box, ключ width"), 1);
    EXPECT_EQ(Get<Panel>("box").height(), 70);
}

// A window that records the presses handed to its drag handler.
class DragProbe final : public DescribedWindow {
public:
    DragProbe() : DescribedWindow(nullptr, "frmProbe") { resize(800, 600); }
    void DragHandler(Qt::MouseButton button) override
    {
        presses.push_back(button);
        DescribedWindow::DragHandler(button);
    }
    std::vector<Qt::MouseButton> presses;
};

TEST(WindowDragTest, PressesOnPanelsAndLabelsGoToTheWindowOnce)
{
    TempFolder folder;
    MessageRecorder messages;
    ScopedCourse course(folder.Path());
    folder.Write("struct_drag.txt",
                 "[main]\ntype=form\nmoving=true\n[box]\ntype=panel\n"
                 "[side]\ntype=parent_panel\nleft=300\n[lab]\ntype=label\nmaster=box\ncaption=Drag\n"
                 "[ok]\ntype=button\nleft=500\n");
    TestContext context(RegisterStandardControls);
    DragProbe window;
    DescriptionEngine engine(window, "struct_drag.txt", context.Get());
    engine.LoadDescription();
    ASSERT_TRUE(window.Movable());
    for (const char* name : {"box", "side", "lab"}) {
        window.presses.clear();
        Mouse(engine.GetControl(name)->Widget(), QEvent::MouseButtonPress, QPoint(1, 1));
        EXPECT_EQ(window.presses, std::vector<Qt::MouseButton>{Qt::LeftButton}) << name;
    }
    window.presses.clear();
    Mouse(engine.GetControl("ok")->Widget(), QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_TRUE(window.presses.empty());
}

}  // namespace
}  // namespace lectern::test
