// Builds a described window from description texts written into a private
// course folder, the way the player builds its windows.
#pragma once

#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lectern::test {

// The shell requests and help requests the engine made, instead of starting
// anything.
struct DesktopRecorder {
    std::vector<ShellRequest> shell;
    std::vector<std::pair<std::string, std::string>> help;
    int quits = 0;
    std::vector<std::string> chosenFiles;  // answers of the file dialog, in turn
    std::vector<std::string> askedFilters;
    std::string savePath;  // the answer of the save dialog
    std::vector<std::pair<std::string, std::string>> askedSaves;  // proposed name, extension
    std::vector<std::string> wallpapers;
};

// A context with the engine's verbs and whatever registration the test layer
// adds; desktop services are recorded, windows are never shown modally.
class TestContext {
public:
    explicit TestContext(const std::function<void(EngineContext&)>& registerMore = {});
    EngineContext& Get() { return context_; }
    DesktopRecorder& Desktop() { return desktop_; }

private:
    DesktopRecorder desktop_;
    EngineContext context_;
};

// A course folder with description files, a window and its loaded engine.
class TestWindow {
public:
    // files: pairs of (file name, cp1251 or UTF-8 text); the window is built
    // from the first file.
    TestWindow(TestContext& context,
               const std::vector<std::pair<std::string, std::string>>& files);
    ~TestWindow();

    DescriptionEngine& Engine() { return *engine_; }
    DialogWindow& Window() { return *window_; }
    MessageRecorder& Messages() { return messages_; }
    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
    MessageRecorder messages_;
    ScopedCourse course_;
    std::unique_ptr<DialogWindow> window_;
    std::unique_ptr<DescriptionEngine> engine_;
};

}  // namespace lectern::test
