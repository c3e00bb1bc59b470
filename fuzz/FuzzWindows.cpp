/*
 * Builds a dialog from a description and sets off what it offers: controls first, then menu items,
 * then hot keys. Any action may destroy or change what comes next, so each step first gathers its
 * targets and then runs them from that list. One context, built on first use, serves all dialogs
 * of the process.
 */
#include "FuzzWindows.h"

#include "app/Player.h"
#include "engine/DescribedMenu.h"
#include "engine/DialogWindow.h"
#include "printing/PrintServices.h"
#include "resources/IniDocument.h"

#include <QApplication>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace lectern::fuzz {
namespace {

// Clicked, then Enter and Space pressed on it (the keys controls act on).
void ClickEveryControl(DescriptionEngine& engine)
{
    std::vector<std::pair<DescribedControl*, QPointer<QWidget>>> controls;
    for (DescribedControl* control : engine.AllControls())
        controls.emplace_back(control, &control->Widget());
    // The raw control pointer is used only while its widget lives. The guard is tested again
    // before each key, since the click or the key before it may have deleted the widget.
    for (auto& [control, widget] : controls) {
        // An action may have taken the control away.
        if (widget != nullptr)
            engine.ControlClick(*control);
        for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
            if (widget != nullptr)
                engine.ControlKey(*control, key);
        }
    }
}

void ChooseEveryMenuItem(DescriptionEngine& engine)
{
    std::vector<QPointer<MenuItem>> items;
    for (const std::string& section : engine.Document().ReadSections()) {
        QuietLookups quiet(engine);
        if (DescribedMenu* menu = engine.GetMenu(section)) {
            for (int i = 0; i < menu->ItemCount(); ++i)
                items.emplace_back(menu->ItemAt(i));
        }
    }
    for (const QPointer<MenuItem>& item : items) {
        if (item != nullptr)
            item->trigger();
    }
}

void PressEveryHotKey(DescribedWindow& window)
{
    std::vector<ShortcutCode> shortcuts;
    for (int i = 0; i < window.HotKeys().Count(); ++i)
        shortcuts.push_back(window.HotKeys().ShortCut(i));
    // Works on copied codes, so a handler that changes the window's hot keys cannot disturb the
    // loop.
    for (const ShortcutCode shortcut : shortcuts) {
        const QtKeyPress press = QtKeyFromShortCut(shortcut);
        if (press.key != Qt::Key_unknown)
            window.HandleKey(press.key, press.modifiers);
    }
}

}  // namespace

EngineContext& HeadlessPlayerContext()
{
    // Declared before the context registered with it, so it is destroyed after that context.
    static PrintServices printing;
    static EngineContext context = [] {
        EngineContext made;
        RegisterPlayer(made, printing);
        LeaveOutTheDesktop(made);
        made.printWithDialog = nullptr;
        return made;
    }();
    return context;
}

void RunEveryAction(DescriptionEngine& engine, DescribedWindow& window)
{
    ClickEveryControl(engine);
    ChooseEveryMenuItem(engine);
    PressEveryHotKey(window);
}

void DeleteLeftovers()
{
    // Without a running event loop, processEvents alone does not carry out deleteLater, so those
    // deletions are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void RunDialogDescription(const std::string& description)
{
    {
        // The engine refers to the window, so it is declared second and destroyed first; the inner
        // block ends both before the leftovers are deleted.
        DialogWindow window(nullptr);
        DescriptionEngine engine(window, description, HeadlessPlayerContext());
        engine.LoadDescription();
        engine.Activate();
        RunEveryAction(engine, window);
    }
    DeleteLeftovers();
}

}  // namespace lectern::fuzz
