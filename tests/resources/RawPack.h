// Archive bytes written by hand, byte for byte, so that the reader's tests do
// not depend on the writer and damaged archives can be made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::test {

inline std::string Le(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string RawHeader(std::uint64_t directoryOffset)
{
    return std::string("BMA") + std::string(4, '\x5E') + Le(directoryOffset, 8);
}

inline std::string RawEntry(std::string_view name, std::uint32_t size, std::uint32_t offset, std::uint8_t flag)
{
    return static_cast<char>(name.size()) + std::string(name) + Le(size, 4) + Le(offset, 4)
        + static_cast<char>(flag);
}

inline std::string Xor(std::string bytes, std::uint8_t key)
{
    for (char& c : bytes)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
    return bytes;
}

struct RawMember {
    std::string name;
    std::string stored;  // the bytes as they lie in the file
    std::uint8_t flag = 0;
    // When set, the entry claims this size instead of the stored bytes' size.
    std::int64_t claimedSize = -1;
};

// Header, the members one after the other, then the directory.
inline std::string RawPack(const std::vector<RawMember>& members)
{
    std::string data;
    std::string directory;
    for (const RawMember& member : members) {
        const auto size = member.claimedSize >= 0 ? static_cast<std::uint32_t>(member.claimedSize)
                                                  : static_cast<std::uint32_t>(member.stored.size());
        directory += RawEntry(member.name, size, static_cast<std::uint32_t>(15 + data.size()), member.flag);
        data += member.stored;
    }
    return RawHeader(15 + data.size()) + data + directory;
}

}  // namespace lectern::test
