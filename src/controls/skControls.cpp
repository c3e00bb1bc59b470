/*
 * Registers the standard control types and the verbs that act on them in the engine's context. Row
 * turns a control class into a type word, a factory and two flags. The verb handlers find their
 * target by the call's first argument and its class, then pass the work to that control's own
 * methods; On supplies this lookup for the tree and page verbs, so their operations receive a
 * control that exists.
 */
#include "controls/skControls.h"

#include "controls/skButton.h"
#include "controls/skCheckBox.h"
#include "controls/skHTML.h"
#include "controls/skLabel.h"
#include "controls/skPanel.h"
#include "controls/skParPanel.h"
#include "controls/skProgressBar.h"
#include "controls/skRButton.h"
#include "controls/skScrollBox.h"
#include "controls/skSpeedButton.h"
#include "controls/skSplitter.h"
#include "controls/skTrackBar.h"
#include "controls/skTreeViewEx.h"
#include "engine/skContext.h"
#include "engine/skMenus.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

namespace lectern {
namespace {

struct TControlRow {
    const char* word;
    TControlType type;
};

// Bits that can be combined: kHoldsChildren | kConnectAfterKeys is 3, and Row reads each flag back
// with its own mask.
enum TRowFlags { kPlain = 0, kHoldsChildren = 1, kConnectAfterKeys = 2 };

template <class Control>
TControlRow Row(int flags = kPlain)
{
    TControlType type;
    // The control is created with its parent widget, which by Qt's rules deletes it; the returned
    // pointer carries no ownership for the classes that hand the parent to their Qt base, as
    // TSkButton does.
    type.make = [](TSkStract& engine, QWidget& parent, const std::string& name) -> TSkControl* {
        return new Control(engine, parent, name);
    };
    type.holdsChildren = (flags & kHoldsChildren) != 0;
    type.connectAfterKeys = (flags & kConnectAfterKeys) != 0;
    return {Control::kTypeWord, std::move(type)};
}

// Each handler here returns this, also when its control was not found, so a missing target does
// not by itself stop what follows.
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

// A verb on the control of that class named by the first argument.
template <class Control, class Operation>
TVerbHandler On(Operation operation)
{
    // The operation is captured by value because the handler is stored and runs long after On has
    // returned.
    return [operation](TSkStract& engine, const TVerbCall& call) {
        if (auto* control = engine.Get<Control>(call.first))
            operation(*control, engine, call);
        return kGoOn;
    };
}

template <class Operation>
TVerbHandler OnTreeEx(Operation operation)
{
    return On<TSkTreeEx>(operation);
}

template <class Operation>
TVerbHandler OnHtml(Operation operation)
{
    return On<TSkHtml>(operation);
}

void HtmlLoad(TSkHtml& view, TSkStract&, const TVerbCall& call)
{
    // Both calls get the name as written; SyncLinkedTree itself turns a relative name into one
    // under the program folder.
    view.SyncLinkedTree(call.second);
    view.LoadPage(call.second);
}

void TreeExAddFavorite(TSkTreeEx& tree, TSkStract& engine, const TVerbCall&)
{
    // An empty entry means that there is nothing to add, so the favorites stay unchanged.
    if (const std::string entry = tree.FavoriteEntry(); !entry.empty())
        engine.Favorites().AddFavorite(entry);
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
        Row<TSkTreeEx>(),
        Row<TSkHtml>(),
    };
    for (const TControlRow& row : rows)
        context.AddControlType(row.word, row.type);
    // The next two words differ by a single letter: spbutton_down sets the state from its second
    // argument, while sbutton_down flips the present state and reads no second argument.
    context.AddVerb("spbutton_down", SpeedButtonDown);
    context.AddVerb("sbutton_down", SpeedButtonToggle);
    context.AddVerb("label", LabelText);
    context.AddVerb("treeex_go", OnTreeEx([](TSkTreeEx& tree, TSkStract&, const TVerbCall& call) {
        tree.GoToLink(call.second);
    }));
    // The auto&&... pack takes the engine and the call, which this operation does not use, so that
    // it still fits the three arguments On passes.
    context.AddVerb("treeex_next", OnTreeEx([](TSkTreeEx& tree, auto&&...) { tree.MoveNext(); }));
    context.AddVerb("treeex_prev", OnTreeEx([](TSkTreeEx& tree, auto&&...) { tree.MovePrevious(); }));
    context.AddVerb("treeex_check_all",
                    OnTreeEx([](TSkTreeEx& tree, auto&&...) { tree.SetAllChecks(true); }));
    context.AddVerb("treeex_un_check_all",
                    OnTreeEx([](TSkTreeEx& tree, auto&&...) { tree.SetAllChecks(false); }));
    // isHidden tells whether the tree itself is hidden, not whether a parent is, so the verb flips
    // the tree's own state even inside a hidden panel.
    context.AddVerb("treeex_show_or_hide",
                    OnTreeEx([](TSkTreeEx& tree, auto&&...) { tree.SetShown(tree.isHidden()); }));
    context.AddVerb("treeex_add_favorite", OnTreeEx(TreeExAddFavorite));
    context.AddVerb("html_load", OnHtml(HtmlLoad));
    context.AddVerb("html_back", OnHtml([](TSkHtml& view, auto&&...) { view.GoBack(); }));
    context.AddVerb("html_forward", OnHtml([](TSkHtml& view, auto&&...) { view.GoForward(); }));
    // TSkHtml::FillHistoryMenu writes this word into its menu items, with the view's name first
    // and the history index second; the word and the argument order must change in both places
    // together.
    context.AddVerb("html_go_history", OnHtml([](TSkHtml& view, TSkStract&, const TVerbCall& call) {
        view.GoHistory(TextToInt(call.second));
    }));
    context.AddVerb("html_go_top", OnHtml([](TSkHtml& view, auto&&...) {
        view.SetPosition(0);
        view.SyncScrollBars();
    }));
    context.AddVerb("html_copy", OnHtml([](TSkHtml& view, auto&&...) { view.CopySelection(); }));
    context.AddVerb("html_sel_all", OnHtml([](TSkHtml& view, auto&&...) { view.SelectEverything(); }));
}

}  // namespace lectern
