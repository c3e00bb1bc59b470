// Helpers shared by the test programs.
#pragma once

#include "platform/MessageSink.h"

#include <QString>
#include <QTemporaryDir>

#include <ostream>

#include <string>
#include <string_view>
#include <vector>

// Lets GoogleTest print Qt texts readably.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace lectern::test {

// How many times longer a run may take in the sanitized build, which checks
// every allocation and memory access: time limits that catch a hang grow by
// it. The normal build holds the time budgets themselves.
#ifdef LECTERN_SANITIZE
inline constexpr int kSlowdown = 10;
#else
inline constexpr int kSlowdown = 1;
#endif

// The part that many times over.
std::string Repeat(std::string_view part, int times);

// A folder that lives as long as the test; names and paths are cp1251.
class TempFolder {
public:
    TempFolder();
    // The folder's path, ending in "/".
    std::string Path() const;
    // Writes bytes to a file under the folder (sub-folders are created) and
    // yields its full path.
    std::string Write(std::string_view relativeName, std::string_view bytes) const;
    // Writes bytes to a file anywhere (a full path; its folder exists).
    static void WriteFile(const std::string& path, std::string_view bytes);
    // Copies every file of a folder (a full path) into this one.
    void CopyFrom(const std::string& folder) const;

private:
    QTemporaryDir dir_;
};

// A copy of the fixture course "course" whose options.txt is replaced by the
// text (UTF-8, written as cp1251 with CR LF).
void CopyCourse(const TempFolder& target, std::string_view optionsUtf8);

// A real small file system (tmpfs) mounted on a folder while it lives, for
// what a full disk does. Mounting needs root; Reason() says why it failed.
class SmallDisk {
public:
    // The folder (a full path) is made when missing.
    SmallDisk(const std::string& folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    // Fills the disk with a file of its own until about `free` bytes (whole
    // pages) are left.
    void Fill(std::size_t free) const;

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

// Records the messages shown while it lives.
class MessageRecorder {
public:
    MessageRecorder() : scoped_(sink_) {}
    // The messages as cp1251 texts.
    std::vector<std::string> Texts() const;
    // The messages as UTF-8, for comparing with literals in the tests.
    std::vector<std::string> Utf8() const;
    void Clear() { sink_.Clear(); }

private:
    RecordingSink sink_;
    ScopedMessageSink scoped_;
};

// Sets the program folder for the test and closes the archive afterwards.
class ScopedCourse {
public:
    explicit ScopedCourse(const std::string& folder);
    ~ScopedCourse();
    ScopedCourse(const ScopedCourse&) = delete;
    ScopedCourse& operator=(const ScopedCourse&) = delete;

private:
    std::string previous_;
};

}  // namespace lectern::test
