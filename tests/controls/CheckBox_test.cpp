/*
 * Checks the check box and the radio button as built from description text: captions, the action
 * sent on a change, and the controls a box switches on and off. Keys take effect in the order they
 * are written, so a check key acts only through the enable_control and action keys read before it,
 * and several tests differ just in that order. A check box sends its action with 1 or 0 for its
 * state; a radio button keeps its action but sends nothing when clicked.
 */
#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/RadioButton.h"
#include "ControlWindow.h"
#include "resources/TextCodec.h"

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=800\nheight=600\n";

class CheckBoxTest : public ControlWindowTest {};

TEST_F(CheckBoxTest, CaptionIsTheNameUntilTheSectionGivesOne)
{
    Build(kForm + "[Agree]\ntype=check_box\n[other]\ntype=check_box\ncaption=Sure\n");
    EXPECT_EQ(Get<CheckBox>("Agree").text(), QStringLiteral("Agree"));
    EXPECT_EQ(Engine().GetControl("other")->Widget().property("text").toString(), QStringLiteral("Sure"));
}

// checked is the state the click must lead to, not the one before it.
struct StateCase {
    std::string action;
    bool checked;
    std::string dispatched;
};

class CheckBoxActionTest : public ControlWindowTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CheckBoxActionTest, ActionCarriesTheState)
{
    const StateCase& c = GetParam();
    Build(kForm + "[cb]\ntype=check_box\naction=" + c.action + "\n");
    auto& box = Get<CheckBox>("cb");
    auto& handed = HandOvers();
    // To end unchecked the box must start checked. That first change dispatches as well, so its
    // record is thrown away before the click.
    if (!c.checked) {
        box.setChecked(true);
        handed.clear();
    }
    box.click();
    ASSERT_EQ(box.isChecked(), c.checked);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].action, c.dispatched);
    EXPECT_EQ(handed[0].sender, &box);
}

// The state is appended, or takes the place of insert: mark*insert*page becomes mark*0*page. An
// action that already ends in a star gets no second one.
INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxActionTest,
                         ::testing::Values(StateCase{"mark", true, "mark*1"},
                                           StateCase{"mark", false, "mark*0"},
                                           StateCase{"mark*", true, "mark*1"},
                                           StateCase{"mark*insert*page", false, "mark*0*page"}));

// The wrong name stands in the middle of the list, which shows that the names after it are still
// switched. Names are kept in lower case, so Btn_Go is found as btn_go.
TEST_F(CheckBoxTest, EnableControlFollowsTheBoxAndReportsAMisspeltName)
{
    Build(kForm + "[memo]\ntype=label\n[Btn_Go]\ntype=button\n"
          "[cb]\ntype=check_box\nenable_control=memo;Btn_Gox;Btn_Go\n");
    auto& box = Get<CheckBox>("cb");
    EXPECT_EQ(box.EnabledControls(), (std::vector<std::string>{"memo", "btn_gox", "btn_go"}));
    box.setChecked(true);
    // Switching on reports the wrong name too; only the messages of switching off are counted
    // below.
    Messages().Clear();
    box.setChecked(false);
    EXPECT_FALSE(Engine().GetControl("memo")->Widget().isEnabled());
    EXPECT_FALSE(Get<Button>("Btn_Go").isEnabled());
    const std::vector<std::string> messages = Messages().Utf8();
    // One message comes from the lookup, the other from the box and names the key to correct.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("GetControl. Не найден контрол: btn_gox"), std::string::npos);
    EXPECT_NE(messages[1].find("Проверте параметр enable_control для чекьокса cb"), std::string::npos);
    box.setChecked(true);
    EXPECT_TRUE(Get<Button>("Btn_Go").isEnabled());
}

TEST_F(CheckBoxTest, ControlsAreSwitchedBeforeTheActionGoesOut)
{
    Build(kForm + "[go]\ntype=button\n[cb]\ntype=check_box\nenable_control=go\naction=probe\n");
    auto& handed = HandOvers();
    bool enabledWhenDispatched = false;
    // The button's state has to be read at the moment of dispatch, since after the click it would
    // be enabled in either order. The record is still kept, so that it can be counted.
    Engine().SetAppCallback([&](const ActionRecord& record) {
        handed.push_back(record);
        enabledWhenDispatched = Get<Button>("go").isEnabled();
    });
    Get<Button>("go").setEnabled(false);
    Get<CheckBox>("cb").click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(enabledWhenDispatched);
}

TEST_F(CheckBoxTest, CheckAfterTheActionDispatchesItWhileBuilding)
{
    // The box is ticked as soon as check is read, and by then the action is known. In the next
    // test it is not, so the box ends ticked but nothing goes out.
    Build(kForm + "[cb]\ntype=check_box\naction=test*built\ncheck=true\n");
    EXPECT_TRUE(Get<CheckBox>("cb").isChecked());
    EXPECT_EQ(MessagesWith("built*1"), 1);
}

TEST_F(CheckBoxTest, CheckBeforeTheActionDispatchesNothing)
{
    Build(kForm + "[cb]\ntype=check_box\ncheck=true\naction=test*built\n");
    EXPECT_TRUE(Get<CheckBox>("cb").isChecked());
    EXPECT_EQ(MessagesWith("built"), 0);
}

TEST_F(CheckBoxTest, CheckSwitchesOnlyTheNamesReadBeforeIt)
{
    // Both buttons start disabled. a is named before check is read and gets enabled; b is named
    // after it and stays as it was.
    Build(kForm + "[a]\ntype=button\nenabled=false\n[b]\ntype=button\nenabled=false\n"
          "[before]\ntype=check_box\nenable_control=a\ncheck=true\n"
          "[after]\ntype=check_box\ncheck=true\nenable_control=b\n");
    EXPECT_TRUE(Get<Button>("a").isEnabled());
    EXPECT_FALSE(Get<Button>("b").isEnabled());
}

TEST_F(CheckBoxTest, CheckFalseOnANewBoxDoesNothing)
{
    // The box is unchecked already, so nothing changes and the button named before is not
    // disabled.
    Build(kForm + "[go]\ntype=button\n[cb]\ntype=check_box\nenable_control=go\ncheck=false\n");
    EXPECT_TRUE(Get<Button>("go").isEnabled());
}

class RadioButtonTest : public ControlWindowTest {};

TEST_F(RadioButtonTest, StartsWithoutCaptionAndDispatchesNothing)
{
    Build(kForm + "[r1]\ntype=r_button\naction=test*radio\n[r2]\ntype=r_button\ncaption=Two\ncheck=true\n");
    auto& r1 = Engine().GetControl("r1")->Widget();
    auto* first = dynamic_cast<RadioButton*>(&r1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_EQ(first->Action(), "test*radio");
    first->click();
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(MessagesWith("radio"), 0);
    auto* second = dynamic_cast<RadioButton*>(&Engine().GetControl("r2")->Widget());
    ASSERT_NE(second, nullptr);
    // Qt lets only one radio button of a parent be checked, so the click on r1 has cleared the
    // check=true of r2.
    EXPECT_FALSE(second->isChecked());
}

TEST_F(RadioButtonTest, CheckFalseClearsACheckedButton)
{
    // The second button matters: Qt ignores setChecked(false) on the checked one of several
    // exclusive radio buttons, and the check key has to clear it all the same.
    Build(kForm + "[r1]\ntype=r_button\ncheck=true\n[r2]\ntype=r_button\n");
    auto* radio = dynamic_cast<RadioButton*>(&Engine().GetControl("r1")->Widget());
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(radio->isChecked());
    radio->ApplyKey("check", "false", Engine());
    EXPECT_FALSE(radio->isChecked());
    radio->ApplyKey("check", "true", Engine());
    EXPECT_TRUE(radio->isChecked());
}

}  // namespace
}  // namespace lectern::test
