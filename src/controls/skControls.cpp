#include "controls/skControls.h"

#include "controls/skButton.h"
#include "controls/skCheckBox.h"
#include "controls/skLabel.h"
#include "controls/skPanel.h"
#include "controls/skParPanel.h"
#include "controls/skProgressBar.h"
#include "controls/skRButton.h"
#include "controls/skScrollBox.h"
#include "controls/skSpeedButton.h"
#include "controls/skSplitter.h"
#include "controls/skTrackBar.h"
#include "engine/skContext.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

namespace lectern {
namespace {

struct TControlRow {
    const char* word;
    TControlType type;
};

enum TRowFlags { kPlain = 0, kHoldsChildren = 1, kConnectAfterKeys = 2 };

template <class Control>
TControlRow Row(int flags = kPlain)
{
    TControlType type;
    type.make = [](TSkStract& engine, QWidget& parent, const std::string& name) -> TSkControl* {
        return new Control(engine, parent, name);
    };
    type.holdsChildren = (flags & kHoldsChildren) != 0;
    type.connectAfterKeys = (flags & kConnectAfterKeys) != 0;
    return {Control::kTypeWord, std::move(type)};
}

constexpr TVerbResult kGoOn = TVerbResult::Continue;

TVerbResult SpeedButtonDown(TSkStract& engine, const TVerbCall& call)
{
    if (auto* button = engine.Get<TSkSpeedButton>(call.first))
        button->SetDown(TextToBool(call.second, true));
    return kGoOn;
}

TVerbResult SpeedButtonToggle(TSkStract& engine, const TVerbCall& call)
{
    if (auto* button = engine.Get<TSkSpeedButton>(call.first))
        button->ToggleDown();
    return kGoOn;
}

TVerbResult LabelText(TSkStract& engine, const TVerbCall& call)
{
    if (auto* label = engine.Get<TSkLabel>(call.first))
        label->SetFullText(call.second);
    return kGoOn;
}

}  // namespace

void RegisterStandardControls(TEngineContext& context)
{
    // One row per type word: the class, whether it holds children, whether
    // its events are connected only after its keys were read.
    const TControlRow rows[] = {
        Row<TSkButton>(),
        Row<TSkSpeedButton>(),
        Row<TSkRadioButton>(),
        Row<TSkCheckBox>(),
        Row<TSkPanel>(kHoldsChildren),
        Row<TParentPanel>(kHoldsChildren | kConnectAfterKeys),
        Row<TSkSplitter>(),
        Row<TSkScrollBox>(kHoldsChildren),
        Row<TSkLabel>(),
        Row<TSkTrackBar>(),
        Row<TSkProgressBar>(),
    };
    for (const TControlRow& row : rows)
        context.AddControlType(row.word, row.type);
    context.AddVerb("spbutton_down", SpeedButtonDown);
    context.AddVerb("sbutton_down", SpeedButtonToggle);
    context.AddVerb("label", LabelText);
}

}  // namespace lectern
