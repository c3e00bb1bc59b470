/*
 * Opens pictures from their bytes, decodes them when they are painted and holds the decoded stills
 * to a byte limit. A paint goes from HtmlImageCache::Frame through Get, which reads and opens a
 * name once, to HtmlPicture::Frame, which decodes. decoded_ and decodedBytes_ must change
 * together: a still picture enters both when it is decoded and leaves both in Trim. Animated
 * pictures stay outside that count.
 */
#include "controls/html/HtmlImages.h"

#include "resources/ResourceArchive.h"

#include <QImageReader>

#include <algorithm>
#include <array>

namespace lectern {
namespace {

// Decoded pictures beyond this are forgotten, the least recently painted first.
constexpr std::int64_t kMaxDecodedBytes = 256LL * 1024 * 1024;

// The format by the picture's first bytes; empty for anything but the page
// formats. Told to the reader, it spares asking every image plugin.
QByteArray PictureFormatOf(const QByteArray& bytes)
{
    static const std::array<std::pair<QByteArrayView, const char*>, 5> kSignatures = {{
        {"BM", "bmp"},
        {"GIF87a", "gif"},
        {"GIF89a", "gif"},
        {"\xFF\xD8\xFF", "jpeg"},
        {"\x89PNG\r\n\x1A\n", "png"},
    }};
    for (const auto& [signature, format] : kSignatures) {
        if (bytes.startsWith(signature))
            return format;
    }
    return {};
}

// A reader of the picture in its format alone.
void ReadAs(QImageReader& reader, const QByteArray& format)
{
    // Naming the format is not enough: with detection left on, the reader may still go by the
    // content and try other formats.
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

}  // namespace

std::unique_ptr<HtmlPicture> HtmlPicture::Open(std::string bytes)
{
    std::unique_ptr<HtmlPicture> picture(new HtmlPicture);
    picture->bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    picture->format_ = PictureFormatOf(picture->bytes_);
    if (picture->format_.isEmpty())
        return nullptr;
    QBuffer buffer(&picture->bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    ReadAs(reader, picture->format_);
    const QSize size = reader.size();
    if (!PictureSizeAllowed(size))
        return nullptr;
    picture->size_ = size;
    // A GIF with a single frame counts as still, so it is decoded once and falls under the cache's
    // limit instead of running a movie.
    picture->animated_ =
        reader.format() == "gif" && reader.supportsAnimation() && reader.imageCount() > 1;
    return picture;
}

QImage HtmlPicture::Frame(const std::function<void()>& frameChanged)
{
    if (broken_)
        return {};
    if (animated_) {
        // The movie is made once, so it keeps the callback of the first call. QMovie does not own
        // its device: buffer_ must live as long as movie_, which goes on reading it because
        // CacheNone keeps no frames.
        if (!movie_) {
            buffer_ = std::make_unique<QBuffer>(&bytes_);
            buffer_->open(QIODevice::ReadOnly);
            movie_ = std::make_unique<QMovie>(buffer_.get(), "gif");
            movie_->setCacheMode(QMovie::CacheNone);
            QObject::connect(movie_.get(), &QMovie::frameChanged, movie_.get(), [frameChanged] {
                if (frameChanged)
                    frameChanged();
            });
            movie_->start();
        }
        return movie_->currentImage();
    }
    if (still_.isNull()) {
        QBuffer buffer(&bytes_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        ReadAs(reader, format_);
        still_ = reader.read();
        // A failed decode is remembered, so broken data are not tried again at every paint. After
        // Forget, broken_ is still false and the picture is decoded anew here.
        broken_ = still_.isNull();
    }
    return still_;
}

HtmlImageCache::HtmlImageCache(Reader reader, std::function<void()> frameChanged)
    : reader_(std::move(reader)), frameChanged_(std::move(frameChanged))
{
}

HtmlImageCache::~HtmlImageCache() = default;

HtmlPicture* HtmlImageCache::Get(const std::string& name)
{
    // A name stored with a null picture also counts as found, which keeps a miss from calling
    // reader_ again.
    if (const auto it = pictures_.find(name); it != pictures_.end())
        return it->second.get();
    std::unique_ptr<HtmlPicture> picture;
    if (auto bytes = reader_(name))
        picture = HtmlPicture::Open(std::move(*bytes));
    return pictures_.emplace(name, std::move(picture)).first->second.get();
}

QImage HtmlImageCache::Frame(const std::string& name)
{
    HtmlPicture* picture = Get(name);
    if (!picture)
        return {};
    if (picture->Animated())
        return picture->Frame(frameChanged_);
    const auto it = std::find(decoded_.begin(), decoded_.end(), picture);
    if (it != decoded_.end()) {
        // Moving the picture to the end marks it as the latest painted; its bytes are already in
        // decodedBytes_.
        decoded_.erase(it);
        decoded_.push_back(picture);
        return picture->Frame(frameChanged_);
    }
    QImage frame = picture->Frame(frameChanged_);
    if (!frame.isNull()) {
        decoded_.push_back(picture);
        decodedBytes_ += picture->DecodedBytes();
        Trim();
    }
    return frame;
}

// Takes pictures from the front until the total fits. With stills of 48,000,000 bytes, five make
// 240,000,000 and fit; the sixth makes 288,000,000, over the limit of 268,435,456, so one goes.
void HtmlImageCache::Trim()
{
    // The picture just painted stays, however large it is.
    while (decodedBytes_ > kMaxDecodedBytes && decoded_.size() > 1) {
        HtmlPicture* oldest = decoded_.front();
        // The size must be taken off before Forget, after which DecodedBytes gives 0.
        decodedBytes_ -= oldest->DecodedBytes();
        oldest->Forget();
        decoded_.erase(decoded_.begin());
    }
}

}  // namespace lectern
