#include "controls/AnimatedPicture.h"

#include "controls/SharedKeys.h"
#include "resources/ResourceArchive.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace lectern {
namespace {

const KeyTable<AnimatedPicture>& AnimatedPictureKeys()
{
    static const KeyTable<AnimatedPicture> kKeys = {
        {"anchor", AnchorKey<AnimatedPicture>},
        {"load", [](AnimatedPicture& a, const std::string& v, DescriptionEngine&) { a.LoadPicture(v); }},
    };
    return kKeys;
}

// What stops a GIF from being played; checked on its header, before any frame
// is decoded.
PictureProblem ProblemOf(QByteArray& bytes, bool& animated)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() != "gif")
        return PictureProblem::NotAPicture;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return PictureProblem::NotAPicture;
    if (!PictureSizeAllowed(size))
        return PictureProblem::TooLarge;
    animated = reader.imageCount() > 1;
    return PictureProblem::None;
}

}  // namespace

// The frames of one GIF, decoded one at a time from its bytes.
class AnimatedPicture::FrameStream {
public:
    explicit FrameStream(QByteArray bytes) : bytes_(std::move(bytes)) { Rewind(); }

    void Rewind()
    {
        reader_.reset();
        buffer_.close();
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
        reader_ = std::make_unique<QImageReader>(&buffer_, "gif");
    }

    // A null image at the end of the frames or where they break off.
    QImage Read(int& delay)
    {
        QImage frame = reader_->read();
        delay = reader_->nextImageDelay();
        return frame;
    }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QImageReader> reader_;
};

AnimatedPicture::AnimatedPicture(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnimatedPicture::NextFrame);
}

AnimatedPicture::~AnimatedPicture() = default;

void AnimatedPicture::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(AnimatedPictureKeys(), *this, key, value, engine);
}

std::vector<std::string_view> AnimatedPicture::KeyNames()
{
    return KeyNamesOf(AnimatedPictureKeys());
}

void AnimatedPicture::LoadPicture(const std::string& name)
{
    if (name.empty() || name == pictureName_)
        return;
    pictureName_ = name;
    const ResourceFile pack(name);
    if (pack.Empty())
        return;
    QByteArray bytes = QByteArray::fromStdString(pack.Bytes());
    bool animated = false;
    PictureProblem problem = ProblemOf(bytes, animated);
    // The animation shown stays until the new one has given its first frame.
    auto stream = std::make_unique<FrameStream>(std::move(bytes));
    int delay = 0;
    QImage first = problem == PictureProblem::None ? stream->Read(delay) : QImage();
    if (first.isNull()) {
        ReportPictureProblem(problem == PictureProblem::None ? PictureProblem::NotAPicture : problem, name);
        return;
    }
    timer_.stop();
    stream_ = std::move(stream);
    animated_ = animated;
    framesShown_ = 0;
    Show(std::move(first), delay);
    SetBounds(QRect(pos(), frame_.size()));
}

void AnimatedPicture::Show(QImage frame, int delay)
{
    frame_ = std::move(frame);
    frameDelay_ = delay <= 10 ? kShortDelayShown : delay;
    ++framesShown_;
    update();
    if (animated_)
        timer_.start(frameDelay_);
}

void AnimatedPicture::NextFrame()
{
    int delay = 0;
    QImage frame = stream_->Read(delay);
    if (frame.isNull()) {
        // At the end of the frames, or where they break off, it starts again;
        // a stream that gives no frame at all from its start stays still.
        stream_->Rewind();
        frame = stream_->Read(delay);
        if (frame.isNull())
            return;
    }
    Show(std::move(frame), delay);
}

void AnimatedPicture::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(), frame_);
}

void AnimatedPicture::mousePressEvent(QMouseEvent* event)
{
    DragWindow(*this, event->button());
    event->accept();
}

}  // namespace lectern
