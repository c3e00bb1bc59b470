#include "platform/UntaggedDevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>

namespace lectern {
namespace {

std::string Id3v2(int bodySize, bool footer = false)
{
    std::string tag = "ID3";
    tag += '\x04';
    tag += '\x00';
    tag += footer ? '\x10' : '\x00';
    for (int shift : {21, 14, 7, 0})
        tag += static_cast<char>((bodySize >> shift) & 0x7F);
    tag += std::string(static_cast<std::size_t>(bodySize), 'T');
    if (footer)
        tag += std::string("3DI") + std::string(7, '\0');
    return tag;
}

std::string Id3v1()
{
    return "TAG" + std::string(125, 'v');
}

TEST(UntaggedDevice, TheRangeLeavesOutLeadingAndTrailingTags)
{
    const std::string frames(1000, 'F');
    struct Case {
        const char* name;
        std::string bytes;
        qint64 begin;
        qint64 end;
    };
    const Case cases[] = {
        {"no tags", frames, 0, 1000},
        {"ID3v2", Id3v2(300) + frames, 310, 1310},
        {"ID3v2 of more than 127 bytes", Id3v2(5000) + frames, 5010, 6010},
        {"ID3v2 with a footer", Id3v2(20, true) + frames, 40, 1040},
        {"two ID3v2", Id3v2(20) + Id3v2(30) + frames, 70, 1070},
        {"ID3v1", frames + Id3v1(), 0, 1000},
        {"both", Id3v2(20) + frames + Id3v1(), 30, 1030},
        {"a size byte with its top bit is no tag", std::string("ID3\x04\x00\x00\x00\x00\x80\x00", 10) + frames, 0, 1010},
        {"a cut header is no tag", std::string("ID3\x04"), 0, 4},
        {"a tag longer than the file", Id3v2(20).substr(0, 15), 15, 15},
        {"too short for an ID3v1", std::string("TAG"), 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(QByteArray::fromStdString(c.bytes));
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(UntaggedRange(buffer), std::make_pair(c.begin, c.end));
    }
}

TEST(UntaggedDevice, ReadsAndSeeksWithinTheFrames)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(QByteArray::fromStdString(Id3v2(20) + "0123456789" + Id3v1()));
    buffer->open(QIODevice::ReadOnly);
    UntaggedDevice device(std::move(buffer));
    EXPECT_EQ(device.size(), 10);
    EXPECT_EQ(device.readAll(), QByteArray("0123456789"));
    EXPECT_TRUE(device.atEnd());
    ASSERT_TRUE(device.seek(7));
    EXPECT_EQ(device.read(100), QByteArray("789"));
}

}  // namespace
}  // namespace lectern
