#include "course/ReadingWindow.h"

#include "controls/HtmlView.h"
#include "engine/DescriptionEngine.h"

#include <QGuiApplication>
#include <QScreen>

namespace lectern {

ReadingWindow::ReadingWindow(QWidget* owner, const EngineContext& context, const std::string& page)
    : window_(owner), engine_(std::make_unique<DescriptionEngine>(window_, "struct_read.txt", context))
{
    engine_->SetSavesOnFree(false);
    engine_->SetActionOnResize(true);
    engine_->LoadDescription();
    auto* view = engine_->Get<HtmlView>("html");
    if (view == nullptr || !view->LoadPage(page))
        return;
    loaded_ = true;
    view->SyncScrollBars();
    FitWidth();
}

ReadingWindow::~ReadingWindow()
{
    engine_.reset();
}

// The window grows in steps of 5 pixels until the page fits to within 20
// pixels, and never beyond the screen's work area; the steps are taken at
// once, as many as the page lacks, and measured again should the page flow
// wider.
void ReadingWindow::FitWidth()
{
    QuietLookups quiet(*engine_);
    auto* view = engine_->Get<HtmlView>("html");
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() : 1920;
    HtmlRenderer& renderer = view->Renderer();
    for (int pass = 0; pass < 8 && !view->HorzBar().isHidden() && window_.width() < limit; ++pass) {
        const int lacking = renderer.HorzRangeMax() - 20 - renderer.width();
        if (lacking <= 0)
            break;
        const int grown = std::min(limit, window_.width() + (lacking + 4) / 5 * 5);
        window_.SetBounds(QRect(window_.pos(), QSize(grown, window_.height())));
        view->SyncScrollBars();
    }
}

}  // namespace lectern
