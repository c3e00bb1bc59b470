// Picture files made in memory for the tests: still pictures in the formats
// Qt writes, GIF animations (which Qt cannot write), and headers that claim
// sizes no course should have.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::test {

// A picture of one colour, encoded as "BMP", "JPEG" or "PNG".
inline std::string PictureBytes(QSize size, QColor color, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes.toStdString();
}

// A Windows bitmap whose header claims another size than its pixels have.
inline std::string BitmapClaiming(QSize claimed)
{
    std::string bytes = PictureBytes(QSize(2, 2), Qt::red, "BMP");
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<char>((claimed.width() >> (8 * i)) & 0xFF);
        bytes[22 + i] = static_cast<char>((claimed.height() >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A JPEG whose frame header claims another size than its data hold.
inline std::string JpegClaiming(QSize claimed)
{
    std::string bytes = PictureBytes(QSize(8, 8), Qt::red, "JPEG");
    const std::size_t frame = bytes.find("\xFF\xC0", 0, 2);
    if (frame == std::string::npos)
        return {};
    bytes[frame + 5] = static_cast<char>(claimed.height() >> 8);
    bytes[frame + 6] = static_cast<char>(claimed.height() & 0xFF);
    bytes[frame + 7] = static_cast<char>(claimed.width() >> 8);
    bytes[frame + 8] = static_cast<char>(claimed.width() & 0xFF);
    return bytes;
}

struct GifFrame {
    std::vector<std::uint8_t> pixels;  // colour indices, row by row
    int delayCentiseconds = 10;
    QSize size;  // empty: the whole screen
};

// A GIF of 256 colours (index i is the grey i, except the colours given) that
// loops for ever; transparent is the index shown as see-through, -1 for none.
// The codes are written 9 bits wide with a clear code every 254 pixels: large,
// but any reader takes it.
inline std::string GifBytes(QSize screen, const std::vector<GifFrame>& frames, int transparent = -1,
                            const std::vector<std::pair<int, QColor>>& colors = {})
{
    std::string out = "GIF89a";
    const auto word = [&out](int value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    word(screen.width());
    word(screen.height());
    out += static_cast<char>(0xF7);
    out += '\0';
    out += '\0';
    std::vector<QColor> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = QColor(i, i, i);
    for (const auto& [index, color] : colors)
        palette[static_cast<std::size_t>(index)] = color;
    for (const QColor& color : palette) {
        out += static_cast<char>(color.red());
        out += static_cast<char>(color.green());
        out += static_cast<char>(color.blue());
    }
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const GifFrame& frame : frames) {
        out += std::string("\x21\xF9\x04", 3);
        out += static_cast<char>(0x04 | (transparent >= 0 ? 0x01 : 0x00));
        word(frame.delayCentiseconds);
        out += static_cast<char>(transparent >= 0 ? transparent : 0);
        out += '\0';
        const QSize size = frame.size.isEmpty() ? screen : frame.size;
        out += '\x2C';
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        out += '\0';
        out += '\x08';
        std::string data;
        std::uint32_t bits = 0;
        int count = 0;
        const auto code = [&](int value) {
            bits |= static_cast<std::uint32_t>(value) << count;
            count += 9;
            while (count >= 8) {
                data += static_cast<char>(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        };
        code(256);
        int run = 0;
        for (std::uint8_t pixel : frame.pixels) {
            if (run == 254) {
                code(256);
                run = 0;
            }
            code(pixel);
            ++run;
        }
        code(257);
        if (count > 0)
            data += static_cast<char>(bits & 0xFF);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string block = data.substr(at, 255);
            out += static_cast<char>(block.size());
            out += block;
        }
        out += '\0';
    }
    out += '\x3B';
    return out;
}

// Frames of one colour index each.
inline std::vector<GifFrame> PlainFrames(QSize screen, const std::vector<std::uint8_t>& indices,
                                         int delayCentiseconds)
{
    std::vector<GifFrame> frames;
    for (std::uint8_t index : indices)
        frames.push_back({std::vector<std::uint8_t>(static_cast<std::size_t>(screen.width() * screen.height()), index),
                          delayCentiseconds, {}});
    return frames;
}

}  // namespace lectern::test
