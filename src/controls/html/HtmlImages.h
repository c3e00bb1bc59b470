// The pictures of one document. Layout needs only their sizes, read from the
// file headers; the pixels are decoded when a picture is first painted, and
// the least recently painted ones are forgotten again when the decoded
// pictures grow too large. Animated GIFs play through a QMovie over their
// bytes from their first painting and report each new frame.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMovie>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lectern {

class HtmlPicture {
public:
    // nullptr when the bytes are not a BMP, GIF, JPEG or PNG picture, or one
    // of absurd size.
    static std::unique_ptr<HtmlPicture> Open(std::string bytes);

    QSize Size() const { return size_; }
    bool Animated() const { return animated_; }
    QMovie* Movie() const { return movie_.get(); }
    // The picture (the current frame of an animation), decoded on first use;
    // a null image when its data turn out broken.
    QImage Frame(const std::function<void()>& frameChanged);
    std::int64_t DecodedBytes() const { return still_.sizeInBytes(); }
    void Forget() { still_ = QImage(); }

private:
    HtmlPicture() = default;
    QSize size_;
    bool animated_ = false;
    bool broken_ = false;
    QByteArray bytes_;
    QByteArray format_;  // by its first bytes
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QMovie> movie_;
    QImage still_;
};

class HtmlImageCache {
public:
    using Reader = std::function<std::optional<std::string>(const std::string& name)>;

    // frameChanged is called whenever an animated picture shows a new frame.
    HtmlImageCache(Reader reader, std::function<void()> frameChanged);
    ~HtmlImageCache();

    // The picture of that (resolved) name, read on first use; nullptr when it
    // is missing or broken. Misses are remembered too.
    HtmlPicture* Get(const std::string& name);
    // Its pixels for painting.
    QImage Frame(const std::string& name);

private:
    void Trim();

    Reader reader_;
    std::function<void()> frameChanged_;
    std::unordered_map<std::string, std::unique_ptr<HtmlPicture>> pictures_;
    // Decoded still pictures, the most recently painted last.
    std::vector<HtmlPicture*> decoded_;
    std::int64_t decodedBytes_ = 0;
};

}  // namespace lectern
