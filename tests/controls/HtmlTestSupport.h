// Pages, pictures and a course folder for the tests of the HTML renderer.
#pragma once

#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace lectern::test {

// A picture file of that size and format ("PNG", "BMP", "JPG").
inline std::string PictureBytes(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A GIF of two 1 x 1 frames, 10 ms apart, looping.
inline std::string AnimatedGifBytes()
{
    using namespace std::string_literals;
    return "GIF89a\x01\x00\x01\x00\x80\x00\x00"s  // screen, two global colours
           "\x00\x00\x00\xff\xff\xff"s            // black, white
           "\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"s
           "\x21\xf9\x04\x00\x01\x00\x00\x00"s  // frame 1: black
           "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"s
           "\x21\xf9\x04\x00\x01\x00\x00\x00"s  // frame 2: white
           "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00"s
           "\x3b"s;
}

inline std::string Page(std::string_view body, std::string_view head = {})
{
    return "<html><head>" + std::string(head) + "</head><body style=\"margin:0\">"
        + std::string(body) + "</body></html>";
}

// A laid out page painted from scroll (pixels down) on a white screen.
inline QImage Painted(HtmlDocument& document, int scroll, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.Paint(painter, QPoint(0, -scroll), image.rect());
    return image;
}

// A course folder that is the program folder while the test runs.
class HtmlCourseTest : public ::testing::Test {
protected:
    HtmlCourseTest() : course_(folder_.Path()) {}

    std::string Write(std::string_view name, std::string_view bytes)
    {
        return folder_.Write(name, bytes);
    }
    std::string Course() const { return folder_.Path(); }

    // A page laid out at a width, its references resolving against base.
    std::unique_ptr<HtmlDocument> Layout(std::string_view html, int width = 400,
                                         std::string base = {})
    {
        auto document = std::make_unique<HtmlDocument>(master_, html, std::move(base),
                                                       HtmlAppearance{}, HtmlContainerHooks{});
        document->Layout(width, 300);
        return document;
    }

    HtmlMasterSheet master_{MasterStyleSheet()};
    MessageRecorder messages_;

private:
    TempFolder folder_;
    ScopedCourse course_;
};

}  // namespace lectern::test
