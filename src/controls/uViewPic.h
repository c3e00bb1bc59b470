// The enlarged picture window that a picture link opens: its look comes from
// "struct_viewpic.txt" with an HTML view named "html"; it sizes itself to the
// picture, shows the picture's caption file, and can save the picture or make
// it the wallpaper.
#pragma once

#include "engine/skForm.h"

#include <memory>
#include <string>
#include <string_view>

namespace lectern {

class TSkHtml;
class TSkStract;
struct TEngineContext;

class TfrmViewPic final : public TSkForm {
    Q_OBJECT
public:
    TfrmViewPic(QWidget* owner, const TEngineContext& context);
    ~TfrmViewPic() override;

    void ShowPicture(std::string_view page, std::string_view picture);
    // The picture as shown: resolved against the page that named it.
    const std::string& PictureFile() const { return resolved_; }
    TSkStract* Engine() const { return engine_.get(); }

private:
    void OnAction(const RHelpAction& record);
    void SaveAs();
    void MakeWallpaper();

    const TEngineContext& context_;
    std::unique_ptr<TSkStract> engine_;
    TSkHtml* view_ = nullptr;
    std::string picture_;
    std::string page_;
    std::string resolved_;
};

// Opens the enlarged picture of a link modally, for the engine's window.
void ShowPictureWindow(TSkStract& engine, std::string_view page, std::string_view picture);

}  // namespace lectern
