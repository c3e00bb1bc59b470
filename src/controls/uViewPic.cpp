/*
 * Shows one picture in a window built from a description, and lets the user save it or make it the
 * wallpaper. ShowPicture must run before the actions are of use: it fills resolved_, the file name
 * that the caption lookup, SaveAs and MakeWallpaper all start from. Commands from the described
 * controls arrive through the engine's callback in OnAction.
 */
#include "controls/uViewPic.h"

#include "controls/skHTML.h"
#include "engine/skCommand.h"
#include "engine/skContext.h"
#include "engine/skUseStract.h"
#include "platform/MessageSink.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"
#include "resources/uUtils.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace lectern {
namespace {

constexpr const char* kDescription = "struct_viewpic.txt";

}  // namespace

TfrmViewPic::TfrmViewPic(QWidget* owner, const TEngineContext& context)
    : TSkForm(owner, "frmViewPic"), context_(context)
{
    setWindowTitle(ToQString("Увеличенное изображение"_cp));
    resize(234, 156);
    // Without the description, engine_ and view_ stay null; ShowPicture then only notes the names
    // it was given, and resolved_ stays empty.
    if (!PackFileExists(kDescription))
        return;
    engine_ = std::make_unique<TSkStract>(*this, kDescription, context_);
    engine_->SetAppCallback([this](const RHelpAction& record) { OnAction(record); });
    engine_->LoadStruct();
    view_ = engine_->Get<TSkHtml>("html");
    if (view_ != nullptr)
        view_->SetDragScroll(true);
}

TfrmViewPic::~TfrmViewPic()
{
    // Members die in reverse order of declaration, so resolved_ and the other strings would go
    // before the engine whose callback uses them. The explicit reset ends the engine while they
    // still exist.
    engine_.reset();
}

void TfrmViewPic::ShowPicture(std::string_view page, std::string_view picture)
{
    page_ = page.empty() ? ProgramFolder() : std::string(page);
    picture_ = std::string(picture);
    if (view_ == nullptr)
        return;
    resolved_ = view_->ShowPicturePage(page_, picture_);
    // For "a.jpg" the caption is the first line of "a.cap"; when that is missing or has no lines,
    // the title stays as it was.
    const std::string captionFile = ChangeExtension(resolved_, ".cap");
    if (PackFileExists(captionFile)) {
        const std::vector<std::string> lines = SplitLines(TPack(captionFile).Text());
        if (!lines.empty())
            setWindowTitle(ToQString(lines.front()));
    }
    HtmlRenderer& renderer = view_->Renderer();
    // The ranges read below depend on the layout, so it has to be done first.
    renderer.EnsureLayout();
    // The window's size less the view's is the border around the view. With a window 234 wide, a
    // view 214 wide and a range of 600, the result is 600 + 20 + 1 = 621.
    const int needWidth = renderer.HorzRangeMax() + (width() - view_->width()) + 1;
    const int needHeight = renderer.VertRangeMax() + (height() - view_->height()) + 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    // Without a screen the area is an empty rectangle of width 0, so the window takes the
    // maximized branch below.
    if (area.width() >= needWidth && area.height() >= needHeight) {
        setWindowState(Qt::WindowNoState);
        setMinimumSize(needWidth, needHeight);
        resize(needWidth, needHeight);
        return;
    }
    AddWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
}

void TfrmViewPic::OnAction(const RHelpAction& record)
{
    const TSkCommand commands(record.action);
    const std::string& verb = commands.Verb(0);
    if (verb == "save_as")
        SaveAs();
    else if (verb == "wallpaper")
        MakeWallpaper();
    else
        Messages().Show(ToQString(commands.CommandText(0)), MessageKind::Information);
}

// Both actions take the picture as shown; the reference as the link wrote it
// is relative to its page, which need not be the course folder.
void TfrmViewPic::SaveAs()
{
    const std::string chosen = context_.askSaveFileName(FileNameOf(resolved_), ExtensionOf(resolved_));
    if (chosen.empty())
        return;
    // The picture is read before the target is opened, because Truncate empties an existing file:
    // an unreadable picture leaves the chosen file untouched.
    const TPack pack(resolved_);
    if (pack.Empty())
        return;
    QFile file(QString::fromStdString(ToFsPath(chosen).string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(pack.Bytes().data(), static_cast<qint64>(pack.Size())) != static_cast<qint64>(pack.Size())) {
        Messages().Show(ToQString("Не удалось сохранить рисунок:\r\n"_cp + chosen), MessageKind::Information);
    }
}

void TfrmViewPic::MakeWallpaper()
{
    // GIF and PNG pictures are decoded by their content: read as JPEG they
    // would give nothing.
    const TPack pack(resolved_);
    QImage picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(pack.Bytes().data()),
                         static_cast<int>(pack.Size()));
    if (picture.isNull())
        return;
    const std::string target = WindowsFolder() + "Sailboat.bmp";
    if (!picture.save(QString::fromStdString(ToFsPath(target).string()), "BMP")) {
        Messages().Show(ToQString("Не удалось сохранить рисунок:\r\n"_cp + target), MessageKind::Information);
        return;
    }
    // Reached only once the BMP has been saved; an undecodable picture or a failed save leaves the
    // current wallpaper alone.
    SetWallpaper(target, false);
}

void ShowPictureWindow(TSkStract& engine, std::string_view page, std::string_view picture)
{
    TfrmViewPic window(&engine.Window(), engine.Context());
    window.ShowPicture(page, picture);
    // Headless runs still load and size the picture but skip the modal loop, which would wait for
    // somebody to close the window.
    if (!engine.Context().headless)
        window.ShowModal();
}

}  // namespace lectern
