// One run of the course check: its report, the descriptions and pages still
// to be looked at (each once, with the place that named it first), and the
// windows built so far, whose controls the actions of their pages name.
#pragma once

#include "app/CheckReport.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class DescriptionEngine;
struct EngineContext;

struct PendingDescription {
    std::string file;
    SourcePlace from;  // empty file: a description of the player's own
};

struct PendingPage {
    std::string file;         // full name with "/" between folders, cp1251
    std::string description;  // the window that shows it and runs its actions
    SourcePlace from;
};

// A window built by the check; it lives until the check ends.
class BuiltWindow {
public:
    virtual ~BuiltWindow() = default;
    virtual DescriptionEngine& Engine() = 0;
};

class CheckRun {
public:
    explicit CheckRun(EngineContext& context) : context_(context) {}

    EngineContext& Context() { return context_; }
    CheckReport& Report() { return report_; }

    // True the first time it is asked about that key.
    bool Once(std::string_view key) { return seen_.insert(std::string(key)).second; }

    void AddDescription(std::string_view file, const SourcePlace& from);
    // file: relative to the course folder, or a full name.
    void AddPage(std::string_view file, std::string_view description, const SourcePlace& from);
    std::optional<PendingDescription> NextDescription();
    std::optional<PendingPage> NextPage();

    void Keep(std::string_view description, std::unique_ptr<BuiltWindow> window);
    // The engine of the window built from that description; null when none.
    DescriptionEngine* EngineOf(std::string_view description) const;

private:
    EngineContext& context_;
    CheckReport report_;
    std::deque<PendingDescription> descriptions_;
    std::deque<PendingPage> pages_;
    std::set<std::string> seen_;
    std::vector<std::pair<std::string, std::unique_ptr<BuiltWindow>>> windows_;
};

}  // namespace lectern
