/*
 * Fills an engine context's verb table with the handlers behind the actions of a window
 * description. A handler receives the engine whose window ran the action and the parsed call,
 * works through that engine's lookups, window or context, and answers whether to go on. Small
 * factories build the handlers that differ only in the type word they look up; the rest are plain
 * functions or lambdas. FormClose without an argument is the one case that answers Stop.
 */
#include "engine/skVerbs.h"

#include "engine/skCommand.h"
#include "engine/skContext.h"
#include "engine/skForm.h"
#include "engine/skMenus.h"
#include "engine/skPopMenu.h"
#include "engine/skUseStract.h"
#include "engine/uFORM.h"
#include "platform/MessageSink.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"
#include "resources/uUtils.h"

#include <QWidget>

namespace lectern {
namespace {

constexpr TVerbResult kGoOn = TVerbResult::Continue;

// The handler keeps the pointer, not a copy of the text, so typeWord must live as long as the
// table entry; the string literals passed in RegisterEngineVerbs do. An unknown name is reported
// by GetComponent and does not stop the action.
TVerbHandler ClickOf(const char* typeWord)
{
    return [typeWord](TSkStract& engine, const TVerbCall& call) {
        if (TSkControl* control = engine.GetComponent(call.first, typeWord))
            engine.ControlClick(*control);
        return kGoOn;
    };
}

// Buttons toggle without remembering their place.
TVerbHandler ToggleVisibilityOf(const char* typeWord)
{
    return [typeWord](TSkStract& engine, const TVerbCall& call) {
        // isHidden() is the widget's own flag, not whether it can be seen: a button inside a
        // hidden panel that was not hidden itself counts as shown, and the verb hides it.
        if (TSkControl* control = engine.GetComponent(call.first, typeWord))
            control->SetShown(control->Widget().isHidden());
        return kGoOn;
    };
}

// Panels and splitters come back where they were hidden.
TVerbHandler ToggleShownOf(const char* typeWord)
{
    return [typeWord](TSkStract& engine, const TVerbCall& call) {
        if (TSkControl* control = engine.GetComponent(call.first, typeWord))
            control->ToggleShown();
        return kGoOn;
    };
}

// Without an argument the verb closes the window, asks the program to quit and stops. With one,
// the number becomes the window's result: "2" closes it with result 2.
TVerbResult FormClose(TSkStract& engine, const TVerbCall& call)
{
    if (call.first.empty()) {
        engine.Window().close();
        engine.Context().quit();
        return TVerbResult::Stop;
    }
    engine.Window().CloseWithResult(TextToInt(call.first));
    return kGoOn;
}

TVerbResult FormMaxi(TSkStract& engine, const TVerbCall&)
{
    TSkForm& window = engine.Window();
    if (window.isMaximized())
        window.showNormal();
    else
        window.showMaximized();
    window.update();
    return kGoOn;
}

TVerbResult FormShow(TSkStract& engine, const TVerbCall& call)
{
    if (call.first.empty())
        return kGoOn;
    // The window is declared before its engine, so the engine is destroyed first and its reference
    // to the window stays valid to the end. Both live only for this call, so the caller's action
    // waits until the dialog has closed.
    TfrmFORM dialog(&engine.Window());
    TSkStract dialogEngine(dialog, call.first, engine.Context());
    dialogEngine.SetSavesOnFree(false);
    dialogEngine.LoadStruct();
    dialogEngine.ActivateStruct();
    // Headless runs still load and activate the description; only the modal loop, which would wait
    // for a user, is left out.
    if (!engine.Context().headless)
        dialog.ShowModal();
    return kGoOn;
}

// Opens a popup menu below a place taken from the action record or, if the record has none, from
// the button named by the second argument. A button 24 high at screen point (100, 50) puts the
// menu at (100, 74).
TVerbResult MenuShow(TSkStract& engine, const TVerbCall& call)
{
    TSkPopMenu* menu = engine.GetPopMenu(call.first);
    if (menu == nullptr)
        return kGoOn;
    FillHistoryMenu(engine, *menu);
    int height = call.record.height;
    QPoint place(call.record.x, call.record.y);
    // A record with a height or a non-zero point keeps its own place, even when a button is named
    // too.
    if (height == 0 && place.isNull() && !call.second.empty()) {
        TSkControl* button = nullptr;
        {
            // The name may belong to either kind of button, so a miss in the first lookup is
            // normal and must not raise an error box. The block restores reporting as soon as both
            // lookups are done.
            TQuietLookups quiet(engine);
            button = engine.GetComponent(call.second, "button");
            if (button == nullptr)
                button = engine.GetComponent(call.second, "sp_button");
        }
        if (button != nullptr) {
            height = button->Widget().height();
            place = button->Widget().mapToGlobal(QPoint(0, 0));
        } else {
            // After this message the menu still opens, at the screen's origin, because place and
            // height are still zero.
            Messages().Show(ToQString("menu_show. Не найден контрол "_cp + call.second),
                            MessageKind::Information);
        }
    }
    if (!engine.Context().headless)
        menu->Popup(place.x(), place.y() + height);
    return kGoOn;
}

TVerbResult Visible(TSkStract& engine, const TVerbCall& call)
{
    if (TSkControl* control = engine.GetControl(call.first))
        control->SetShown(TextToBool(call.second, true));
    return kGoOn;
}

TVerbResult Enabled(TSkStract& engine, const TVerbCall& call)
{
    if (TSkControl* control = engine.GetControl(call.first))
        control->Widget().setEnabled(TextToBool(call.second, true));
    return kGoOn;
}

TVerbResult Run(TSkStract& engine, const TVerbCall& call)
{
    // The path is resolved once, so the folder handed to the shell is that of the resolved file
    // and not of the argument as written.
    const std::string file = ProgramFilePath(call.first);
    engine.Context().shellStart({file, call.second, "open", FolderOf(file)});
    return kGoOn;
}

TVerbResult Help(TSkStract& engine, const TVerbCall& call)
{
    // An empty second argument falls back to the engine's stored topic, so "help_id" with "intro"
    // followed by "help" with just a file opens that file at "intro".
    const std::string topic = call.second.empty() ? engine.HelpContext() : call.second;
    engine.Context().showHelp(ProgramFilePath(call.first), topic);
    return kGoOn;
}

}  // namespace

// No handler stores an engine; each gets it with the call. One table can therefore serve several
// windows, as when FormShow hands its own context to the dialog's engine.
void RegisterEngineVerbs(TEngineContext& context)
{
    context.AddVerb("click_but", ClickOf("button"));
    context.AddVerb("click_spbut", ClickOf("sp_button"));
    context.AddVerb("button_show_or_hide", ToggleVisibilityOf("button"));
    context.AddVerb("spbutton_show_or_hide", ToggleVisibilityOf("sp_button"));
    context.AddVerb("split_show_or_hide", ToggleShownOf("split"));
    context.AddVerb("panel_show_or_hide", ToggleShownOf("panel"));
    context.AddVerb("parpanel_show_or_hide", ToggleShownOf("parent_panel"));
    context.AddVerb("form_close", FormClose);
    context.AddVerb("form_mini", [](TSkStract& engine, const TVerbCall&) {
        engine.Window().showMinimized();
        return kGoOn;
    });
    context.AddVerb("form_maxi", FormMaxi);
    context.AddVerb("form_show", FormShow);
    context.AddVerb("menu_show", MenuShow);
    context.AddVerb("menu_del_favore", [](TSkStract& engine, const TVerbCall& call) {
        engine.Favorites().DelFavorite(call.argumentText);
        return kGoOn;
    });
    context.AddVerb("visible", Visible);
    context.AddVerb("enabled", Enabled);
    context.AddVerb("run", Run);
    context.AddVerb("help_id", [](TSkStract& engine, const TVerbCall& call) {
        engine.SetHelpContext(call.first);
        return kGoOn;
    });
    context.AddVerb("help", Help);
    context.AddVerb("test", [](TSkStract&, const TVerbCall& call) {
        Messages().Show(ToQString(call.first + "*" + call.second), MessageKind::Information);
        return kGoOn;
    });
    context.AddVerb("nil", [](TSkStract&, const TVerbCall&) { return kGoOn; });
}

}  // namespace lectern
