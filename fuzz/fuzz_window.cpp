// Any text as a window's description in the demo course, with every control
// type and verb of the player: the window is built, then every control is
// clicked, every menu item chosen and every hot key pressed, so that actions
// which run themselves again, open the window they stand in or build a window
// of thousands of controls are found. Nothing of the desktop is asked for.
#include "FuzzSupport.h"

#include "app/Player.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "printing/PrintServices.h"
#include "resources/IniDocument.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

#include <QApplication>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kDescription = "struct_fuzz.txt";

// The player's registrations with the desktop left out: windows are built but
// never shown, sounds looked for but never played.
lectern::EngineContext& Context()
{
    static lectern::PrintServices printing;
    static lectern::EngineContext context = [] {
        lectern::EngineContext made;
        lectern::RegisterPlayer(made, printing);
        made.headless = true;
        made.checkOnly = true;
        made.askOpenFileName = [](const std::string&) { return std::string(); };
        made.askSaveFileName = [](const std::string&, const std::string&) { return std::string(); };
        made.shellStart = [](const lectern::ShellRequest&) {};
        made.showHelp = [](const std::string&, const std::string&) {};
        made.setWallpaper = [](const std::string&) {};
        made.previewPrint = nullptr;
        made.printWithDialog = nullptr;
        made.quit = [] {};
        return made;
    }();
    return context;
}

void ClickEveryControl(lectern::DescriptionEngine& engine)
{
    std::vector<std::pair<lectern::DescribedControl*, QPointer<QWidget>>> controls;
    for (lectern::DescribedControl* control : engine.AllControls())
        controls.emplace_back(control, &control->Widget());
    for (auto& [control, widget] : controls) {
        // An action may have taken the control away.
        if (widget != nullptr)
            engine.ControlClick(*control);
    }
}

void ChooseEveryMenuItem(lectern::DescriptionEngine& engine)
{
    std::vector<QPointer<lectern::MenuItem>> items;
    for (const std::string& section : engine.Document().ReadSections()) {
        lectern::QuietLookups quiet(engine);
        if (lectern::DescribedMenu* menu = engine.GetMenu(section)) {
            for (int i = 0; i < menu->ItemCount(); ++i)
                items.emplace_back(menu->ItemAt(i));
        }
    }
    for (const QPointer<lectern::MenuItem>& item : items) {
        if (item != nullptr)
            item->trigger();
    }
}

void PressEveryHotKey(lectern::DialogWindow& window)
{
    std::vector<lectern::ShortcutCode> shortcuts;
    for (int i = 0; i < window.HotKeys().Count(); ++i)
        shortcuts.push_back(window.HotKeys().ShortCut(i));
    for (const lectern::ShortcutCode shortcut : shortcuts) {
        const lectern::QtKeyPress press = lectern::QtKeyFromShortCut(shortcut);
        if (press.key != Qt::Key_unknown)
            window.HandleKey(press.key, press.modifiers);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    lectern::ClosePack();
    lectern::SetProgramFolder(course);
    lectern::CurrentArchive().archiveFolder = lectern::ProgramFolder();
    lectern::fuzz::WriteFile(course + std::string(kDescription), lectern::fuzz::AsText(data, size));
    {
        lectern::DialogWindow window(nullptr);
        lectern::DescriptionEngine engine(window, std::string(kDescription), Context());
        engine.LoadDescription();
        engine.Activate();
        ClickEveryControl(engine);
        ChooseEveryMenuItem(engine);
        PressEveryHotKey(window);
    }
    // What the actions left to be deleted later goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return 0;
}
