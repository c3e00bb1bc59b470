/*
 * Ties the text words of descriptions and actions to C++ code. RegisterStandardControls turns
 * control classes into table rows, each with a type word, a factory, the key names and two flags,
 * and hands them to the context before it adds the verbs. When a verb runs, its handler looks up
 * the control named by the first argument in the engine it was given; the second argument carries
 * the value, where the verb uses one. Most handlers come from On, which wraps a small operation in
 * that lookup. No handler keeps an engine or a control, so registration needs neither to exist
 * yet.
 */
#include "controls/StandardControls.h"

#include "controls/AnimatedPicture.h"
#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/ContentsTree.h"
#include "controls/Diagram.h"
#include "controls/EditBox.h"
#include "controls/flash/MovieBackendSource.h"
#include "controls/FlashPlayer.h"
#include "controls/Grid.h"
#include "controls/HtmlGrid.h"
#include "controls/HtmlView.h"
#include "controls/ImageStrip.h"
#include "controls/ImageView.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/MediaPlayer.h"
#include "controls/Panel.h"
#include "controls/ParentPanel.h"
#include "controls/Picture.h"
#include "controls/ProgressBar.h"
#include "controls/RadioButton.h"
#include "controls/ScrollBox.h"
#include "controls/SpeedButton.h"
#include "controls/SpinEdit.h"
#include "controls/Splitter.h"
#include "controls/TrackBar.h"
#include "controls/TreeView.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "engine/Menus.h"
#include "resources/ValueForms.h"

namespace lectern {
namespace {

struct ControlRow {
    // Points at the class's kTypeWord, a string constant with static storage, so the pointer stays
    // good after the local table of rows is gone.
    const char* word;
    ControlType type;
};

// Bits that combine with "|": ParentPanel passes 1 | 2 = 3 and gets both. The "|" of two such
// values is an int, which is why Row takes an int.
enum RowFlags { kPlain = 0, kHoldsChildren = 1, kConnectAfterKeys = 2 };

// Needs three things of a control class: a constructor taking engine, parent and name, a static
// KeyNames and a static kTypeWord. A class without one of them fails to compile here.
template <class Control>
ControlRow Row(int flags = kPlain)
{
    ControlType type;
    type.make = [](DescriptionEngine& engine, QWidget& parent, const std::string& name) -> DescribedControl* {
        // No owner is recorded here. A control that passes the parent to its Qt base, as SpinEdit
        // does, is deleted by Qt together with that parent.
        return new Control(engine, parent, name);
    };
    type.holdsChildren = (flags & kHoldsChildren) != 0;
    // SpinEdit shows why this matters: its engine pointer is null until ConnectEvents, and a
    // changed value dispatches its action only when that pointer is set.
    type.connectAfterKeys = (flags & kConnectAfterKeys) != 0;
    type.keyNames = &Control::KeyNames;
    return {Control::kTypeWord, std::move(type)};
}

// The answer of each handler defined here, also when the named control was not found: a missing
// control makes the verb do nothing rather than report a failure.
constexpr VerbResult kGoOn = VerbResult::Continue;

// Sets the state given by the second argument, whatever the button showed before, and leaves the
// hint as it is.
VerbResult SpeedButtonDown(DescriptionEngine& engine, const VerbCall& call)
{
    if (auto* button = engine.Get<SpeedButton>(call.first))
        button->SetDown(TextToBool(call.second, true));
    return kGoOn;
}

// Ignores the second argument: the new state is the opposite of the remembered one, and the hint
// follows it.
VerbResult SpeedButtonToggle(DescriptionEngine& engine, const VerbCall& call)
{
    if (auto* button = engine.Get<SpeedButton>(call.first))
        button->ToggleDown();
    return kGoOn;
}

VerbResult LabelText(DescriptionEngine& engine, const VerbCall& call)
{
    if (auto* label = engine.Get<Label>(call.first))
        label->SetFullText(call.second);
    return kGoOn;
}

// A verb on the control of that class named by the first argument.
template <class Control, class Operation>
VerbHandler On(Operation operation)
{
    // The operation is captured by value, because the handler outlives the registering call. The
    // lambda is not mutable, so an operation that changes its own captures would not compile.
    return [operation](DescriptionEngine& engine, const VerbCall& call) {
        if (auto* control = engine.Get<Control>(call.first))
            operation(*control, engine, call);
        return kGoOn;
    };
}

// Fixes the control class so that a registration spells out only the operation, whose type the
// compiler deduces.
template <class Operation>
VerbHandler OnContentsTree(Operation operation)
{
    return On<ContentsTree>(operation);
}

template <class Operation>
VerbHandler OnTree(Operation operation)
{
    return On<TreeView>(operation);
}

template <class Operation>
VerbHandler OnHtml(Operation operation)
{
    return On<HtmlView>(operation);
}

// An empty entry means there is nothing to add, and the favourites stay untouched.
void ContentsTreeAddFavorite(ContentsTree& tree, DescriptionEngine& engine, const VerbCall&)
{
    if (const std::string entry = tree.FavoriteEntry(); !entry.empty())
        engine.Favorites().AddFavorite(entry);
}

void TreeAddFavorite(TreeView& tree, DescriptionEngine& engine, const VerbCall&)
{
    if (const std::string entry = tree.FavoriteEntry(); !entry.empty())
        engine.Favorites().AddFavorite(entry);
}

// Deletes by FavoriteValue, while adding uses FavoriteEntry; the two texts come from different
// calls and should not be swapped.
void TreeDelFavorite(TreeView& tree, DescriptionEngine& engine, const VerbCall&)
{
    if (const std::string value = tree.FavoriteValue(); !value.empty())
        engine.Favorites().DelFavorite(value);
}

void RegisterTreeVerbs(EngineContext& context)
{
    context.AddVerb("tree_go", OnTree([](TreeView& tree, DescriptionEngine&, const VerbCall& call) {
        tree.GoToLink(call.second);
    }));
    context.AddVerb("tree_go_history", OnTree([](TreeView& tree, DescriptionEngine&, const VerbCall& call) {
        tree.GoHistory(TextToInt(call.second));
    }));
    // On passes three arguments to each operation; the unnamed pack takes the engine and the call,
    // which this one does not need.
    context.AddVerb("tree_back", OnTree([](TreeView& tree, auto&&...) { tree.GoBack(); }));
    context.AddVerb("tree_forward", OnTree([](TreeView& tree, auto&&...) { tree.GoForward(); }));
    context.AddVerb("tree_next", OnTree([](TreeView& tree, auto&&...) { tree.MoveNext(); }));
    context.AddVerb("tree_prev", OnTree([](TreeView& tree, auto&&...) { tree.MovePrevious(); }));
    context.AddVerb("tree_expand", OnTree([](TreeView& tree, auto&&...) { tree.ExpandEverything(); }));
    context.AddVerb("tree_collapse", OnTree([](TreeView& tree, auto&&...) { tree.CollapseEverything(); }));
    context.AddVerb("tree_show_or_hide", OnTree([](TreeView& tree, auto&&...) { tree.ToggleShown(); }));
    // A plain function works as well as a lambda: it is passed as a function pointer, and its
    // parameters must accept the control, the engine and the call in that order.
    context.AddVerb("tree_add_favorite", OnTree(TreeAddFavorite));
    context.AddVerb("tree_del_favorite", OnTree(TreeDelFavorite));
}

}  // namespace

void RegisterStandardControls(EngineContext& context)
{
    // One row per type word: the class, whether it holds children, whether
    // its events are connected only after its keys were read.
    const ControlRow rows[] = {
        Row<Button>(),
        Row<SpeedButton>(),
        Row<RadioButton>(),
        Row<CheckBox>(),
        Row<Panel>(kHoldsChildren),
        Row<ParentPanel>(kHoldsChildren | kConnectAfterKeys),
        Row<Splitter>(),
        Row<ScrollBox>(kHoldsChildren),
        Row<Label>(),
        Row<TrackBar>(),
        Row<ProgressBar>(),
        Row<TreeView>(),
        Row<ContentsTree>(),
        Row<ListBox>(kConnectAfterKeys),
        Row<ComboBox>(),
        Row<EditBox>(),
        Row<SpinEdit>(kConnectAfterKeys),
        Row<HtmlView>(),
        Row<MediaPlayer>(),
        Row<Grid>(),
        Row<HtmlGrid>(),
        Row<Diagram>(),
        Row<ImageView>(),
        Row<Picture>(),
        Row<ImageStrip>(),
        Row<AnimatedPicture>(),
    };
    for (const ControlRow& row : rows)
        context.AddControlType(row.word, row.type);
    // The Flash player has no row above: its registration also takes a backend source, which Row
    // has no parameter for.
    RegisterFlashPlayer(context, MovieBackendSource::BesidePlayer());
    // This word and the next differ by one letter but not in effect alone: "spbutton_down" sets
    // the state from its argument, "sbutton_down" flips it.
    context.AddVerb("spbutton_down", SpeedButtonDown);
    context.AddVerb("sbutton_down", SpeedButtonToggle);
    context.AddVerb("label", LabelText);
    context.AddVerb("combo_load", On<ComboBox>([](ComboBox& combo, DescriptionEngine&, const VerbCall& call) {
        combo.Load(call.second);
    }));
    RegisterTreeVerbs(context);
    context.AddVerb("treeex_go", OnContentsTree([](ContentsTree& tree, DescriptionEngine&, const VerbCall& call) {
        tree.GoToLink(call.second);
    }));
    context.AddVerb("treeex_next", OnContentsTree([](ContentsTree& tree, auto&&...) { tree.MoveNext(); }));
    context.AddVerb("treeex_prev", OnContentsTree([](ContentsTree& tree, auto&&...) { tree.MovePrevious(); }));
    context.AddVerb("treeex_check_all",
                    OnContentsTree([](ContentsTree& tree, auto&&...) { tree.SetAllChecks(true); }));
    context.AddVerb("treeex_un_check_all",
                    OnContentsTree([](ContentsTree& tree, auto&&...) { tree.SetAllChecks(false); }));
    // isHidden tells whether the tree itself was hidden, not whether it can be seen. Inside a
    // hidden parent, a tree that was not hidden itself gives false, so the verb hides it.
    context.AddVerb("treeex_show_or_hide",
                    OnContentsTree([](ContentsTree& tree, auto&&...) { tree.SetShown(tree.isHidden()); }));
    context.AddVerb("treeex_add_favorite", OnContentsTree(ContentsTreeAddFavorite));
    context.AddVerb("media_load", On<MediaPlayer>([](MediaPlayer& player, DescriptionEngine&, const VerbCall& call) {
        player.Load(call.second);
    }));
    context.AddVerb("media_play", On<MediaPlayer>([](MediaPlayer& player, auto&&...) { player.Play(); }));
    context.AddVerb("media_pause", On<MediaPlayer>([](MediaPlayer& player, auto&&...) { player.Pause(); }));
    context.AddVerb("media_stop", On<MediaPlayer>([](MediaPlayer& player, auto&&...) { player.Stop(); }));
    context.AddVerb("grid_print", On<Grid>([](Grid& grid, DescriptionEngine& engine, const VerbCall&) {
        grid.PrintGrid(engine.Context());
    }));
    context.AddVerb("html_load", OnHtml([](HtmlView& view, DescriptionEngine&, const VerbCall& call) {
        view.LoadLinkedPage(call.second);
    }));
    context.AddVerb("html_back", OnHtml([](HtmlView& view, auto&&...) { view.GoBack(); }));
    context.AddVerb("html_forward", OnHtml([](HtmlView& view, auto&&...) { view.GoForward(); }));
    context.AddVerb("html_go_history", OnHtml([](HtmlView& view, DescriptionEngine&, const VerbCall& call) {
        view.GoHistory(TextToInt(call.second));
    }));
    // The position moves first, so that the scroll bars are synchronised with 0 and not with the
    // old place.
    context.AddVerb("html_go_top", OnHtml([](HtmlView& view, auto&&...) {
        view.SetPosition(0);
        view.SyncScrollBars();
    }));
    context.AddVerb("html_copy", OnHtml([](HtmlView& view, auto&&...) { view.CopySelection(); }));
    context.AddVerb("html_sel_all", OnHtml([](HtmlView& view, auto&&...) { view.SelectEverything(); }));
    context.AddVerb("html_print", OnHtml([](HtmlView& view, DescriptionEngine& engine, const VerbCall&) {
        PrintWithDialog(engine.Context(), view);
    }));
    // Unlike "html_print", the preview is also given the engine's window.
    context.AddVerb("html_preview", OnHtml([](HtmlView& view, DescriptionEngine& engine, const VerbCall&) {
        PreviewPrint(engine.Context(), engine.Window(), view);
    }));
    context.AddVerb("img_load", On<ImageView>([](ImageView& image, DescriptionEngine&, const VerbCall& call) {
        image.LoadPicture(call.second);
    }));
    context.AddVerb("img_save_as", On<ImageView>([](ImageView& image, auto&&...) { image.SaveAs(); }));
    context.AddVerb("img_wallpaper", On<ImageView>([](ImageView& image, auto&&...) { image.MakeWallpaper(); }));
    context.AddVerb("img_print", On<ImageView>([](ImageView& image, auto&&...) { image.Print(); }));
    context.AddVerb("img_visible", On<ImageView>([](ImageView& image, DescriptionEngine&, const VerbCall& call) {
        image.SetShown(TextToBool(call.second, true));
    }));
}

}  // namespace lectern
