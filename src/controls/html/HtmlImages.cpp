#include "controls/html/HtmlImages.h"

#include <QImageReader>

#include <array>

namespace lectern {
namespace {

// Larger pictures would take gigabytes to decode.
constexpr qint64 kMaxPicturePixels = 40'000'000;

bool IsPictureFormat(const QByteArray& format)
{
    constexpr std::array<const char*, 5> kFormats = {"bmp", "gif", "jpeg", "jpg", "png"};
    for (const char* known : kFormats) {
        if (format == known)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<HtmlPicture> HtmlPicture::Decode(std::string bytes)
{
    std::unique_ptr<HtmlPicture> picture(new HtmlPicture);
    picture->bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    picture->buffer_ = std::make_unique<QBuffer>(&picture->bytes_);
    picture->buffer_->open(QIODevice::ReadOnly);

    QImageReader reader(picture->buffer_.get());
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!IsPictureFormat(format) || !size.isValid() || size.isEmpty()
        || static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
        return nullptr;

    if (format == "gif" && reader.supportsAnimation() && reader.imageCount() > 1) {
        picture->buffer_->seek(0);
        picture->movie_ = std::make_unique<QMovie>(picture->buffer_.get(), "gif");
        picture->movie_->setCacheMode(QMovie::CacheNone);
        if (!picture->movie_->isValid() || !picture->movie_->jumpToFrame(0))
            return nullptr;
        picture->size_ = picture->movie_->currentImage().size();
        return picture->size_.isEmpty() ? nullptr : std::move(picture);
    }
    picture->still_ = reader.read();
    if (picture->still_.isNull())
        return nullptr;
    picture->size_ = picture->still_.size();
    picture->buffer_.reset();
    picture->bytes_.clear();
    return picture;
}

QImage HtmlPicture::Frame() const
{
    return movie_ ? movie_->currentImage() : still_;
}

HtmlImageCache::HtmlImageCache(Reader reader, std::function<void()> frameChanged)
    : reader_(std::move(reader)), frameChanged_(std::move(frameChanged))
{
}

HtmlImageCache::~HtmlImageCache() = default;

const HtmlPicture* HtmlImageCache::Get(const std::string& name)
{
    if (const auto it = pictures_.find(name); it != pictures_.end())
        return it->second.get();
    std::unique_ptr<HtmlPicture> picture;
    if (auto bytes = reader_(name))
        picture = HtmlPicture::Decode(std::move(*bytes));
    if (picture && picture->Movie()) {
        QObject::connect(picture->Movie(), &QMovie::frameChanged, &guard_, [this] {
            if (frameChanged_)
                frameChanged_();
        });
        picture->Movie()->start();
    }
    return pictures_.emplace(name, std::move(picture)).first->second.get();
}

}  // namespace lectern
