#include "controls/ImageView.h"

#include "controls/HtmlView.h"
#include "controls/PictureFiles.h"
#include "controls/SharedKeys.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/ValueForms.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectern {
namespace {

// Wider or taller pictures are beyond what a window system draws.
constexpr double kMaxPictureSide = 32767;
// Products of a scale and a size that should be whole numbers come out a hair
// above them in floating point.
constexpr double kRoundingSlack = 1e-7;

constexpr const char* kJpegExtension = ".jpg";

}  // namespace

PictureFit FitPictureSize(QSize picture, QSize container, ScaleLimits limits)
{
    const double roomWidth = container.width() - 2;
    const double roomHeight = container.height() - 2;
    if (roomWidth <= 0 || roomHeight <= 0 || picture.width() <= 0 || picture.height() <= 0)
        return {};
    double scale = roomWidth / picture.width();
    if (limits.minimum != 0 && scale < limits.minimum)
        scale = limits.minimum;
    if (limits.maximum != 0 && scale > limits.maximum)
        scale = limits.maximum;
    double width = picture.width() * scale;
    double height = picture.height() * scale;
    if (roomHeight < height) {
        const double shrink = roomHeight / height;
        width *= shrink;
        height *= shrink;
        scale = shrink;
    }
    if (scale <= 0)
        return {};
    // A minimum scale may ask for more than can be decoded or drawn.
    const double bound = std::min({1.0, std::sqrt(static_cast<double>(kMaxPicturePixels) / (width * height)),
                                   kMaxPictureSide / width, kMaxPictureSide / height});
    width *= bound;
    height *= bound;
    const auto whole = [](double length) { return std::max(1, static_cast<int>(std::ceil(length - kRoundingSlack))); };
    return {QSize(whole(width), whole(height)), scale};
}

struct ImageViewKeys {
    static const KeyTable<ImageView>& Table()
    {
        static const KeyTable<ImageView> kKeys = {
            {"action", [](ImageView& i, const std::string& v, DescriptionEngine&) { i.action_ = v; }},
            {"anchor", AnchorKey<ImageView>},
            {"load", [](ImageView& i, const std::string& v, DescriptionEngine&) { i.LoadPicture(v); }},
            {"scale", [](ImageView& i, const std::string& v, DescriptionEngine&) { i.SetFit(TextToBool(v, false)); }},
            {"max_scale", [](ImageView& i, const std::string& v, DescriptionEngine&) {
                 i.limits_.maximum = TextToInt(v) / 100.0;
             }},
            {"min_scale", [](ImageView& i, const std::string& v, DescriptionEngine&) {
                 i.limits_.minimum = TextToInt(v) / 100.0;
             }},
            {"menu", [](ImageView& i, const std::string& v, DescriptionEngine& engine) { i.menu_ = engine.GetMenu(v); }},
            {"center", [](ImageView& i, const std::string& v, DescriptionEngine&) {
                 i.centred_ = TextToBool(v, false);
                 i.update();
             }},
            {"move", [](ImageView& i, const std::string& v, DescriptionEngine&) { i.moveWindow_ = TextToBool(v, false); }},
        };
        return kKeys;
    }
};

ImageView::ImageView(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name), engine_(engine)
{
    // The size of the platform's picture control before any key.
    resize(105, 105);
    parent.installEventFilter(this);
}

void ImageView::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ImageViewKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> ImageView::KeyNames()
{
    return KeyNamesOf(ImageViewKeys::Table());
}

bool ImageView::BuildClickAction(ActionRecord& record)
{
    record.action = action_;
    return !action_.empty();
}

void ImageView::SuspendFit()
{
    savedFit_ = fit_;
    SetFit(false);
    fitSuspended_ = true;
}

void ImageView::ResumeFit()
{
    if (!fitSuspended_)
        return;
    SetFit(savedFit_);
    fitSuspended_ = false;
}

void ImageView::LoadPicture(const std::string& name)
{
    if (name.empty() || name == pictureName_)
        return;
    pictureName_ = name;
    PackPicture read = ReadPackBitmap(name);
    if (read.image.isNull()) {
        ReportPictureProblem(read.problem, name);
        // The picture shown stays, but no longer has a file to be fitted from.
        natural_ = QSize(0, 0);
        return;
    }
    natural_ = read.image.size();
    const QSize before = size();
    if (FitOutsideResize(read.image))
        SetSize(read.image.size());
    Show(std::move(read.image));
    if (size() != before)
        Resized();
}

bool ImageView::FitPicture(QImage& picture, bool check)
{
    if ((check && !fit_) || picture.isNull())
        return false;
    const PictureFit fit = FitPictureSize(picture.size(), ContainerSize(), limits_);
    if (!fit.Valid())
        return false;
    SetSize(fit.size);
    if (fit.size == picture.size())
        return false;
    if (fit.scale != 1)
        picture = picture.scaled(fit.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

bool ImageView::NeedsRefit() const
{
    // Hidden by the description or a verb; a window not shown yet still
    // counts its images as visible.
    if (parentWidget() == nullptr || !isVisibleTo(parentWidget()) || !fit_ || natural_.isEmpty())
        return false;
    const QSize room = ContainerSize();
    // A picture that fits at its natural size and is shown so stays; one that
    // an earlier fit enlarged follows the container.
    if (room.width() - 2 >= natural_.width() && room.height() - 2 >= natural_.height()
        && shown_.size() == natural_)
        return false;
    const PictureFit fit = FitPictureSize(natural_, room, limits_);
    return fit.Valid() && fit.size != shown_.size();
}

void ImageView::SetFit(bool on)
{
    fit_ = on;
    if (!on || shown_.isNull())
        return;
    // Fitted from its file, not from the copy shown: a picture shrunk before
    // would come out blurred when it grows.
    QImage picture = natural_.isEmpty() ? QImage() : LoadPackBitmap(pictureName_);
    const QSize before = size();
    FitAndShow(picture.isNull() ? shown_ : std::move(picture));
    if (size() != before)
        Resized();
}

bool ImageView::FitOutsideResize(QImage& picture)
{
    const bool was = resizing_;
    resizing_ = true;
    const bool changed = FitPicture(picture, true);
    resizing_ = was;
    return changed;
}

void ImageView::FitAndShow(QImage picture)
{
    // A fit to the picture's own size changes nothing in it but the size of
    // the control, which it must then fill.
    if (FitOutsideResize(picture) || picture.size() == size())
        Show(std::move(picture));
}

void ImageView::Resized()
{
    if (resizing_)
        return;
    resizing_ = true;
    if (!pictureName_.empty() && NeedsRefit())
        FitAndShow(LoadPackBitmap(pictureName_));
    // Centred at the size the fit gave it.
    Centre();
    resizing_ = false;
}

void ImageView::Centre()
{
    // Docked images are placed by their container.
    if (Align() != Docking::None)
        return;
    const QSize room = ContainerSize();
    move((room.width() - width()) / 2, (room.height() - height()) / 2);
}

void ImageView::SetSize(QSize size)
{
    if (size != this->size())
        SetBounds(QRect(pos(), size));
}

QSize ImageView::ContainerSize() const
{
    const QWidget* container = parentWidget();
    return container != nullptr ? container->size() : QSize(0, 0);
}

void ImageView::Show(QImage picture)
{
    shown_ = std::move(picture);
    update();
}

void ImageView::SaveAs()
{
    if (pictureName_.empty())
        return;
    const std::string chosen = WithDefaultExtension(
        engine_.Context().askSaveFileName(ChangeExtension(FileNameOf(pictureName_), kJpegExtension), kJpegExtension),
        kJpegExtension);
    if (chosen.empty())
        return;
    const PackPicture read = ReadPackBitmap(pictureName_);
    ReportPictureProblem(read.problem, pictureName_);
    const QByteArray jpeg = BitmapToJpeg(read.image, 90);
    if (!jpeg.isEmpty())
        SavePictureFile(chosen, jpeg);
}

void ImageView::MakeWallpaper()
{
    if (pictureName_.empty())
        return;
    const PackPicture read = ReadPackBitmap(pictureName_);
    ReportPictureProblem(read.problem, pictureName_);
    lectern::MakeWallpaper(engine_.Context(), read.image, "wallp.bmp");
}

void ImageView::Print()
{
    QWidget* container = parentWidget();
    if (pictureName_.empty() || container == nullptr)
        return;
    // A page of the picture alone, resolved against the course folder, laid
    // out by a view that is never shown.
    HtmlView page(engine_, *container, Name() + "_print");
    page.hide();
    page.ShowPicturePage(ProgramFolder(), pictureName_);
    PreviewPrint(engine_.Context(), *container, page);
}

bool ImageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Resized();
    return QWidget::eventFilter(watched, event);
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    const QPoint at = centred_ ? QPoint((width() - shown_.width()) / 2, (height() - shown_.height()) / 2) : QPoint();
    painter.drawImage(at, shown_);
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resized();
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (moveWindow_)
        DragWindow(*this, event->button());
    event->accept();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void ImageView::contextMenuEvent(QContextMenuEvent* event)
{
    if (menu_)
        menu_->popup(event->globalPos());
    else
        QWidget::contextMenuEvent(event);
}

}  // namespace lectern
