/*
 * Fills an engine context's verb table with handlers for window, control, menu, program and help
 * commands. Each handler receives the running engine and the parsed call, looks its target up by
 * name where it needs one, and acts on it. Handlers keep no state between calls; what they change
 * lives in the engine, its window, its controls or the shared context. The result tells the caller
 * whether to go on, and only closing the form without a result value answers Stop.
 */
#include "engine/EngineVerbs.h"

#include "engine/CommandList.h"
#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "engine/Menus.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QWidget>

namespace lectern {
namespace {

constexpr VerbResult kGoOn = VerbResult::Continue;

// The returned handler keeps the bare pointer, so typeWord must outlive the verb table; the
// callers here pass string literals. A name that finds no control of this type clicks nothing, and
// the remaining actions still run.
VerbHandler ClickOf(const char* typeWord)
{
    return [typeWord](DescriptionEngine& engine, const VerbCall& call) {
        if (DescribedControl* control = engine.GetComponent(call.first, typeWord))
            engine.ControlClick(*control);
        return kGoOn;
    };
}

// Buttons toggle without remembering their place.
VerbHandler ToggleVisibilityOf(const char* typeWord)
{
    return [typeWord](DescriptionEngine& engine, const VerbCall& call) {
        // isHidden reports the widget's own flag, not whether it is on screen. A button that was
        // never hidden itself but stands in a hidden panel answers false, so the toggle hides it.
        if (DescribedControl* control = engine.GetComponent(call.first, typeWord))
            control->SetShown(control->Widget().isHidden());
        return kGoOn;
    };
}

// Panels and splitters come back where they were hidden.
VerbHandler ToggleShownOf(const char* typeWord)
{
    return [typeWord](DescriptionEngine& engine, const VerbCall& call) {
        if (DescribedControl* control = engine.GetComponent(call.first, typeWord))
            control->ToggleShown();
        return kGoOn;
    };
}

// FormMaxi pairs this with ResumeFits around a change of window state; FormClose leaves the
// controls suspended.
void SuspendFits(DescriptionEngine& engine)
{
    for (DescribedControl* control : engine.AllControls())
        control->SuspendFit();
}

void ResumeFits(DescriptionEngine& engine)
{
    for (DescribedControl* control : engine.AllControls())
        control->ResumeFit();
}

// Without an argument the window closes, the application quits and Stop ends the run of actions.
// With one, such as "2", the window closes with result 2 and the actions after it still run.
VerbResult FormClose(DescriptionEngine& engine, const VerbCall& call)
{
    SuspendFits(engine);
    if (call.first.empty()) {
        engine.Window().close();
        engine.Context().quit();
        return VerbResult::Stop;
    }
    engine.Window().CloseWithResult(TextToInt(call.first));
    return kGoOn;
}

// Works as a toggle: a maximized window returns to normal size. Both branches must reach
// ResumeFits, or the controls would stay suspended.
VerbResult FormMaxi(DescriptionEngine& engine, const VerbCall&)
{
    DescribedWindow& window = engine.Window();
    SuspendFits(engine);
    if (window.isMaximized())
        window.showNormal();
    else
        window.showMaximized();
    ResumeFits(engine);
    window.update();
    return kGoOn;
}

VerbResult FormShow(DescriptionEngine& engine, const VerbCall& call)
{
    if (call.first.empty())
        return kGoOn;
    // The dialog is declared before its engine, so it is destroyed after it and the engine never
    // outlives the window it works on. Both share the opener's context.
    DialogWindow dialog(&engine.Window());
    DescriptionEngine dialogEngine(dialog, call.first, engine.Context());
    dialogEngine.SetSavesOnFree(false);
    dialogEngine.LoadDescription();
    dialogEngine.Activate();
    // The question goes to the opening engine, after the dialog's activation, so actions stopped
    // by then keep the dialog from showing. A headless run still loads and activates the
    // description.
    if (!engine.Context().headless && !engine.ActionsStopped())
        dialog.ShowModal();
    return kGoOn;
}

VerbResult MenuShow(DescriptionEngine& engine, const VerbCall& call)
{
    DescribedMenu* menu = engine.GetMenu(call.first);
    if (menu == nullptr)
        return kGoOn;
    // Refilled on each showing, so history entries are current when the menu opens; a menu without
    // history returns from this at once.
    FillHistoryMenu(engine, *menu);
    int height = call.record.height;
    QPoint place(call.record.x, call.record.y);
    // The button named by the second argument is a fallback for a record with no place: x, y and
    // height all 0.
    if (height == 0 && place.isNull() && !call.second.empty()) {
        DescribedControl* button = nullptr;
        {
            // The guard covers both lookups, because a miss on the first type is an ordinary case
            // when the name belongs to an sp_button.
            QuietLookups quiet(engine);
            button = engine.GetComponent(call.second, "button");
            if (button == nullptr)
                button = engine.GetComponent(call.second, "sp_button");
        }
        if (button != nullptr) {
            height = button->Widget().height();
            place = button->Widget().mapToGlobal(QPoint(0, 0));
        } else {
            Messages().Show(ToQString("menu_show. Не найден контрол "_cp + call.second),
                            MessageKind::Information);
        }
    }
    // The height moves the menu below its button: one 24 high at global (100, 200) opens the menu
    // at (100, 224).
    if (!engine.Context().headless)
        menu->Popup(place.x(), place.y() + height);
    return kGoOn;
}

VerbResult Visible(DescriptionEngine& engine, const VerbCall& call)
{
    if (DescribedControl* control = engine.GetControl(call.first))
        control->SetShown(TextToBool(call.second, true));
    return kGoOn;
}

VerbResult Enabled(DescriptionEngine& engine, const VerbCall& call)
{
    if (DescribedControl* control = engine.GetControl(call.first))
        control->Widget().setEnabled(TextToBool(call.second, true));
    return kGoOn;
}

VerbResult Run(DescriptionEngine& engine, const VerbCall& call)
{
    const std::string file = ProgramFilePath(call.first);
    // The program's own folder goes along with the file, its arguments and the "open" operation.
    engine.Context().shellStart({file, call.second, "open", FolderOf(file)});
    return kGoOn;
}

VerbResult Help(DescriptionEngine& engine, const VerbCall& call)
{
    // An explicit topic wins; otherwise the one last set on the engine, for instance by help_id,
    // is used.
    const std::string topic = call.second.empty() ? engine.HelpContext() : call.second;
    engine.Context().showHelp(ProgramFilePath(call.first), topic);
    return kGoOn;
}

}  // namespace

void RegisterEngineVerbs(EngineContext& context)
{
    context.AddVerb("click_but", ClickOf("button"));
    context.AddVerb("click_spbut", ClickOf("sp_button"));
    context.AddVerb("button_show_or_hide", ToggleVisibilityOf("button"));
    context.AddVerb("spbutton_show_or_hide", ToggleVisibilityOf("sp_button"));
    context.AddVerb("split_show_or_hide", ToggleShownOf("split"));
    context.AddVerb("panel_show_or_hide", ToggleShownOf("panel"));
    context.AddVerb("parpanel_show_or_hide", ToggleShownOf("parent_panel"));
    context.AddVerb("form_close", FormClose);
    context.AddVerb("form_mini", [](DescriptionEngine& engine, const VerbCall&) {
        engine.Window().showMinimized();
        return kGoOn;
    });
    context.AddVerb("form_maxi", FormMaxi);
    context.AddVerb("form_show", FormShow);
    context.AddVerb("menu_show", MenuShow);
    context.AddVerb("menu_del_favore", [](DescriptionEngine& engine, const VerbCall& call) {
        engine.Favorites().DelFavorite(call.argumentText);
        return kGoOn;
    });
    context.AddVerb("visible", Visible);
    context.AddVerb("enabled", Enabled);
    context.AddVerb("run", Run);
    context.AddVerb("help_id", [](DescriptionEngine& engine, const VerbCall& call) {
        engine.SetHelpContext(call.first);
        return kGoOn;
    });
    context.AddVerb("help", Help);
    context.AddVerb("test", [](DescriptionEngine&, const VerbCall& call) {
        Messages().Show(ToQString(call.first + "*" + call.second), MessageKind::Information);
        return kGoOn;
    });
    // Does nothing, which gives action texts a harmless word. As a menu's glob_action the same
    // word has a further meaning, see FavoriteList::AddToMenu.
    context.AddVerb("nil", [](DescriptionEngine&, const VerbCall&) { return kGoOn; });
}

}  // namespace lectern
