// The speed button: a flat tool button that can stay pressed, carry a
// picture, work in groups, change its hint with its state and open a menu
// from a chevron.
#pragma once

#include "engine/DescribedControl.h"

#include <QToolButton>

#include <string>

namespace lectern {

class SpeedButton final : public QToolButton, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "sp_button";
    static std::vector<std::string_view> KeyNames();

    SpeedButton(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void KeysApplied(DescriptionEngine& engine) override;
    bool BuildClickAction(ActionRecord& record) override;

    bool Pressed() const { return isChecked(); }
    // Presses or releases the button; pressing releases the others of its group.
    void SetPressed(bool pressed);
    // Presses or releases the button and remembers it; the hint stays.
    void SetDown(bool pressed);
    bool RememberedDown() const { return rememberedDown_; }
    // Flips the remembered state, follows it, then updates the hint.
    void ToggleDown();
    void UpdateDownHint();

    int Group() const { return group_; }
    // Windows that find their buttons by action put them in groups of their own.
    void SetGroup(int group) { group_ = group; }
    const std::string& Action() const { return action_; }
    const std::string& HintDown() const { return hintDown_; }
    const std::string& HintUp() const { return hintUp_; }
    // The trees whose next and previous buttons this is; the tree view binds
    // to them by these names.
    const std::string& NextTreeName() const { return nextTree_; }
    const std::string& PrevTreeName() const { return prevTree_; }

protected:
    void nextCheckState() override;

private:
    friend struct SpeedButtonKeys;

    void LoadPicture(const std::string& file);

    DescriptionEngine& engine_;
    std::string action_;
    std::string hintDown_;
    std::string hintUp_;
    std::string nextTree_;
    std::string prevTree_;
    int group_ = 0;
    bool rememberedDown_ = false;
};

}  // namespace lectern
