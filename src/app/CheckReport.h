// What the course check found: each problem once, with the file and line it
// stands at, printed as "FILE:LINE: message" (the form editors jump to) and
// ended by one summary line.
#pragma once

#include "platform/MessageSink.h"

#include <functional>
#include <string>
#include <vector>

namespace lectern {

// A place in the course: a file named as the course names it (cp1251,
// relative to the course folder), a line and a column from 1, 0 when unknown.
struct SourcePlace {
    std::string file;
    int line = 0;
    int column = 0;
};

struct CheckProblem {
    SourcePlace place;
    std::string text;  // cp1251, one line
};

class CheckReport {
public:
    // text may hold line breaks; a first line that only names the place's
    // file (as the engine's messages begin) is dropped.
    void Add(const SourcePlace& place, std::string_view text);

    // Each problem once, file by file in the order the files were first met
    // and by line within a file. A problem without a line gives way to the
    // same problem with one (where a broken reference is used, it is found
    // once more without a place).
    std::vector<CheckProblem> Problems() const;
    // How many were added, repeats included: whether a step found any.
    std::size_t Added() const { return problems_.size(); }
    // The report, UTF-8: one line per problem, file names behind folder
    // with "/" between folders, then the summary line.
    std::string Text(const std::string& folder) const;

    int descriptions = 0;
    int questionFiles = 0;
    int pages = 0;

private:
    std::vector<CheckProblem> problems_;
};

// Takes every message of the player as a problem at the place that where()
// gives for it (cp1251) when it comes.
class CheckSink final : public MessageSink {
public:
    using Where = std::function<SourcePlace(const std::string& text)>;
    CheckSink(CheckReport& report, Where where) : report_(report), where_(std::move(where)) {}
    void Show(const QString& text, MessageKind kind) override;
    // Nothing is to be lost while a course is checked: every question is
    // answered "Нет".
    bool Ask(const QString&) override { return false; }

private:
    CheckReport& report_;
    Where where_;
};

// The file name of a full path inside the course folder as the course writes
// it; other names stay as they are.
std::string CourseName(std::string_view name);

}  // namespace lectern
