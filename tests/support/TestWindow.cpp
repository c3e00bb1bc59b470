/*
 * Runs the description engine without a desktop: a context whose services only record what was
 * asked, and a window built from texts in a temporary course folder. The engine calls the hooks of
 * the context, the hooks write to the DesktopRecorder, and the test reads that or sets its answers
 * beforehand. The TestContext has to outlive each TestWindow made from it.
 */
#include "support/TestWindow.h"

#include "engine/EngineVerbs.h"

namespace lectern::test {

TestContext::TestContext(const std::function<void(EngineContext&)>& registerMore)
{
    RegisterEngineVerbs(context_);
    // The extra registration runs before the hooks below are set, so it cannot replace them.
    if (registerMore)
        registerMore(context_);
    context_.headless = true;
    context_.shellStart = [this](const ShellRequest& request) { desktop_.shell.push_back(request); };
    context_.showHelp = [this](const std::string& file, const std::string& topic) {
        desktop_.help.emplace_back(file, topic);
    };
    context_.quit = [this] { ++desktop_.quits; };
    context_.setWallpaper = [this](const std::string& picture) { desktop_.wallpapers.push_back(picture); };
    context_.askSaveFileName = [this](const std::string& name, const std::string& extension) {
        desktop_.askedSaves.emplace_back(name, extension);
        return desktop_.savePath;
    };
    context_.askOpenFileName = [this](const std::string& filter) {
        desktop_.askedFilters.push_back(filter);
        // With no answers left the dialog returns an empty name; otherwise the answers are used up
        // front to back.
        if (desktop_.chosenFiles.empty())
            return std::string();
        std::string chosen = desktop_.chosenFiles.front();
        desktop_.chosenFiles.erase(desktop_.chosenFiles.begin());
        return chosen;
    };
}

TestWindow::TestWindow(TestContext& context,
                       const std::vector<std::pair<std::string, std::string>>& files)
    : course_(folder_.Path())
{
    for (const auto& [name, text] : files)
        folder_.Write(name, text);
    window_ = std::make_unique<DialogWindow>(nullptr);
    // The first file names the description to load, so the list must not be empty.
    engine_ = std::make_unique<DescriptionEngine>(*window_, files.front().first, context.Get());
    engine_->LoadDescription();
}

TestWindow::~TestWindow()
{
    // The engine was built on a reference to the window, so it goes first.
    engine_.reset();
    window_.reset();
}

}  // namespace lectern::test
