#include "controls/PictureWindow.h"

#include "controls/HtmlView.h"
#include "controls/PictureFiles.h"
#include "engine/CommandList.h"
#include "engine/DescriptionEngine.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"
#include "engine/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

namespace lectern {
namespace {

constexpr const char* kDescription = "struct_viewpic.txt";

}  // namespace

PictureWindow::PictureWindow(QWidget* owner, const EngineContext& context)
    : DescribedWindow(owner, "frmViewPic"), context_(context)
{
    setWindowTitle(ToQString("Увеличенное изображение"_cp));
    resize(234, 156);
    if (!PackFileExists(kDescription))
        return;
    engine_ = std::make_unique<DescriptionEngine>(*this, kDescription, context_);
    engine_->SetAppCallback([this](const ActionRecord& record) { OnAction(record); });
    engine_->LoadDescription();
    view_ = engine_->Get<HtmlView>("html");
    if (view_ != nullptr)
        view_->SetDragScroll(true);
}

PictureWindow::~PictureWindow()
{
    engine_.reset();
}

void PictureWindow::ShowPicture(std::string_view page, std::string_view picture)
{
    page_ = page.empty() ? ProgramFolder() : std::string(page);
    picture_ = std::string(picture);
    if (view_ == nullptr)
        return;
    // The caption goes under the picture as well as into the title, which a
    // window without a frame does not show.
    std::string caption;
    const std::string captionFile = ChangeExtension(ResolvePath(picture_, FolderOf(page_)), ".cap");
    if (PackFileExists(captionFile)) {
        const std::vector<std::string> lines = SplitLines(ResourceFile(captionFile).Text());
        if (!lines.empty())
            caption = lines.front();
    }
    if (!caption.empty())
        setWindowTitle(ToQString(caption));
    resolved_ = view_->ShowPicturePage(page_, picture_, caption);
    const QSize need = NeededSize();
    const QRect area = WorkAreaOf(*this);
    if (area.width() >= need.width() && area.height() >= need.height()) {
        setWindowState(Qt::WindowNoState);
        setMinimumSize(need);
        SetBounds(QRect(pos(), need));
        return;
    }
    AddWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
}

// The window around the whole page, without scroll bars, and wide enough for
// the controls above or below the picture. The page is measured again at each
// width tried, since the renderer lays it out anew.
QSize PictureWindow::NeededSize()
{
    HtmlRenderer& renderer = view_->Renderer();
    const int controls = HostOf(this) != nullptr ? HostOf(this)->NeededWidth() : 0;
    QSize need = size();
    for (int pass = 0; pass < 4; ++pass) {
        renderer.EnsureLayout();
        const QSize chrome = size() - renderer.size();
        need = QSize(std::max(renderer.HorzRangeMax() + chrome.width() + 1, controls),
                     renderer.VertRangeMax() + chrome.height() + 1);
        if (need == size())
            break;
        SetBounds(QRect(pos(), need));
        view_->SyncScrollBars();
    }
    return need;
}

void PictureWindow::OnAction(const ActionRecord& record)
{
    const CommandList commands(record.action);
    const auto& verbs = Verbs();
    if (const auto it = verbs.find(commands.Verb(0)); it != verbs.end())
        (this->*it->second)();
    else
        Messages().Show(ToQString(commands.CommandText(0)), MessageKind::Information);
}

const std::unordered_map<std::string_view, PictureWindow::Verb>& PictureWindow::Verbs()
{
    static const std::unordered_map<std::string_view, Verb> verbs = {
        {"save_as", &PictureWindow::SaveAs},
        {"wallpaper", &PictureWindow::MakeWallpaper},
    };
    return verbs;
}

std::vector<std::string_view> PictureWindow::VerbNames()
{
    return NamesOf(Verbs());
}

// Both actions take the picture as shown; the reference as the link wrote it
// is relative to its page, which need not be the course folder.
void PictureWindow::SaveAs()
{
    const std::string extension = ExtensionOf(resolved_);
    const std::string chosen =
        WithDefaultExtension(context_.askSaveFileName(FileNameOf(resolved_), extension), extension);
    if (chosen.empty())
        return;
    const ResourceFile pack(resolved_);
    if (!pack.Empty())
        SavePictureFile(chosen, QByteArray::fromStdString(pack.Bytes()));
}

void PictureWindow::MakeWallpaper()
{
    // GIF and PNG pictures are decoded by their content: read as JPEG they
    // would give nothing.
    const ResourceFile pack(resolved_);
    QImage picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(pack.Bytes().data()),
                         static_cast<int>(pack.Size()));
    lectern::MakeWallpaper(context_, picture, "Sailboat.bmp");
}

void ShowPictureWindow(DescriptionEngine& engine, std::string_view page, std::string_view picture)
{
    PictureWindow window(&engine.Window(), engine.Context());
    window.ShowPicture(page, picture);
    if (!engine.Context().headless)
        window.ShowModal();
}

}  // namespace lectern
