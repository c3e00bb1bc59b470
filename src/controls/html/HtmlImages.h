// The pictures of one document, decoded once. Animated GIFs play through a
// QMovie over their bytes and report each new frame so that the view repaints.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMovie>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace lectern {

class HtmlPicture {
public:
    // A null picture when the bytes are not a BMP, GIF, JPEG or PNG picture,
    // or one of absurd size.
    static std::unique_ptr<HtmlPicture> Decode(std::string bytes);

    QSize Size() const { return size_; }
    QImage Frame() const;
    QMovie* Movie() const { return movie_.get(); }

private:
    HtmlPicture() = default;
    QSize size_;
    QImage still_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QMovie> movie_;
};

class HtmlImageCache {
public:
    using Reader = std::function<std::optional<std::string>(const std::string& name)>;

    // frameChanged is called whenever an animated picture shows a new frame.
    HtmlImageCache(Reader reader, std::function<void()> frameChanged);
    ~HtmlImageCache();

    // The picture of that (resolved) name, read and decoded on first use;
    // nullptr when it is missing or broken. Misses are remembered too.
    const HtmlPicture* Get(const std::string& name);

private:
    Reader reader_;
    std::function<void()> frameChanged_;
    std::unordered_map<std::string, std::unique_ptr<HtmlPicture>> pictures_;
    QObject guard_;
};

}  // namespace lectern
