// The enlarged picture window that a picture link opens: its look comes from
// "struct_viewpic.txt" with an HTML view named "html"; it sizes itself to the
// picture, shows the picture's caption file, and can save the picture or make
// it the wallpaper.
#pragma once

#include "engine/DescribedWindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

class HtmlView;
class DescriptionEngine;
struct EngineContext;

class PictureWindow final : public DescribedWindow {
    Q_OBJECT
public:
    PictureWindow(QWidget* owner, const EngineContext& context);
    ~PictureWindow() override;

    void ShowPicture(std::string_view page, std::string_view picture);
    // The picture as shown: resolved against the page that named it.
    const std::string& PictureFile() const { return resolved_; }
    DescriptionEngine* Engine() const { return engine_.get(); }

    // The verbs of the window's own actions.
    static std::vector<std::string_view> VerbNames();

private:
    using Verb = void (PictureWindow::*)();
    static const std::unordered_map<std::string_view, Verb>& Verbs();
    QSize NeededSize();
    void OnAction(const ActionRecord& record);
    void SaveAs();
    void MakeWallpaper();

    const EngineContext& context_;
    std::unique_ptr<DescriptionEngine> engine_;
    HtmlView* view_ = nullptr;
    std::string picture_;
    std::string page_;
    std::string resolved_;
};

// Opens the enlarged picture of a link modally, for the engine's window.
void ShowPictureWindow(DescriptionEngine& engine, std::string_view page, std::string_view picture);

}  // namespace lectern
