/*
 * Finds the range between the tags once, at construction, then maps each read from the view's own
 * position into that range of the inner device.
 */
#include "platform/UntaggedDevice.h"

#include <QByteArray>

#include <algorithm>

namespace lectern {
namespace {

constexpr qint64 kId3v2HeaderSize = 10;
constexpr qint64 kId3v2FooterSize = 10;
constexpr qint64 kId3v1Size = 128;

QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 size)
{
    return device.seek(offset) ? device.read(size) : QByteArray();
}

// The length of the ID3v2 tag at the offset with its header (and footer),
// 0 when none stands there.
qint64 Id3v2Length(QIODevice& device, qint64 offset)
{
    const QByteArray header = ReadAt(device, offset, kId3v2HeaderSize);
    if (header.size() < kId3v2HeaderSize || !header.startsWith("ID3"))
        return 0;
    // Each size byte carries seven bits, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257, so
    // 267 with the header. A byte with its high bit set means no tag.
    qint64 size = 0;
    for (int i = 6; i < kId3v2HeaderSize; ++i) {
        const auto byte = static_cast<unsigned char>(header[i]);
        if (byte >= 0x80)
            return 0;
        size = (size << 7) | byte;
    }
    const bool hasFooter = (static_cast<unsigned char>(header[5]) & 0x10) != 0;
    return kId3v2HeaderSize + size + (hasFooter ? kId3v2FooterSize : 0);
}

}  // namespace

std::pair<qint64, qint64> UntaggedRange(QIODevice& device)
{
    const qint64 end = device.size();
    // A tag that claims more than the file holds moves begin to the end, where the next header
    // comes up short and stops the loop.
    qint64 begin = 0;
    // A file may carry several tags one after another.
    while (const qint64 tag = Id3v2Length(device, begin))
        begin = std::min(end, begin + tag);
    // The length test keeps a "TAG" inside a leading tag from counting.
    if (end - begin >= kId3v1Size && ReadAt(device, end - kId3v1Size, 3) == "TAG")
        return {begin, end - kId3v1Size};
    return {begin, end};
}

UntaggedDevice::UntaggedDevice(std::unique_ptr<QIODevice> inner) : inner_(std::move(inner))
{
    std::tie(begin_, end_) = UntaggedRange(*inner_);
    // Unbuffered, so that pos() in readData is the offset the bytes are wanted from.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 UntaggedDevice::readData(char* data, qint64 maxSize)
{
    const qint64 wanted = std::min(maxSize, size() - pos());
    if (wanted <= 0)
        return 0;
    if (!inner_->seek(begin_ + pos()))
        return -1;
    return inner_->read(data, wanted);
}

}  // namespace lectern
