#include "app/CheckRun.h"

#include "controls/html/HtmlLinks.h"
#include "engine/DescriptionEngine.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <algorithm>
#include <filesystem>

namespace lectern {

void CheckRun::AddDescription(std::string_view file, const SourcePlace& from)
{
    if (Once("description:" + LowerCase(file)))
        descriptions_.push_back({std::string(file), from});
}

void CheckRun::AddPage(std::string_view file, std::string_view description, const SourcePlace& from)
{
    // Relative names of its page are resolved against its folder, which so
    // needs "/" between folders and no "." or ".." in it.
    std::string full = ProgramFilePath(file);
    std::replace(full.begin(), full.end(), '\\', '/');
    full = std::filesystem::path(full).lexically_normal().string();
    // A picture shown as a page holds no names to follow.
    if (!IsPictureFile(full) && Once("page:" + LowerCase(full)))
        pages_.push_back({full, std::string(description), from});
}

namespace {

template <class Item>
std::optional<Item> TakeFirst(std::deque<Item>& queue)
{
    if (queue.empty())
        return std::nullopt;
    Item first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

std::optional<PendingDescription> CheckRun::NextDescription()
{
    return TakeFirst(descriptions_);
}

std::optional<PendingPage> CheckRun::NextPage()
{
    return TakeFirst(pages_);
}

void CheckRun::Keep(std::string_view description, std::unique_ptr<BuiltWindow> window)
{
    windows_.emplace_back(LowerCase(description), std::move(window));
}

DescriptionEngine* CheckRun::EngineOf(std::string_view description) const
{
    const std::string wanted = LowerCase(description);
    for (const auto& [name, window] : windows_) {
        if (name == wanted)
            return &window->Engine();
    }
    return nullptr;
}

}  // namespace lectern
