// What the page filter estimates a page to cost the layout engine: each
// word, space and tag one unit or more, multiplied by the layouts again that
// the tables around it make.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace lectern {

// Words, spaces and CJK characters: the engine makes an element of each.
// Counts them up to limit units; end is where the text within the limit ends.
double TextUnits(std::string_view text, double limit, std::size_t* end);

// The estimated cost of a page for each possible nesting limit, gathered as
// the filter goes: cost[d] is the cost when only d levels of tables stay.
class HtmlFilterCost {
public:
    explicit HtmlFilterCost(int maxNesting) : cost_(static_cast<std::size_t>(maxNesting) + 1, 0.0) {}

    void EnterLevel() { ++levels_; }
    void LeaveLevel() { --levels_; }

    void EnterTable(bool hasWidth)
    {
        if (chain_.empty())
            outerLevels_ = levels_;
        const std::size_t kind = hasWidth ? 1 : 0;
        const double factor = chain_.empty() ? kFirstTableFactor[kind]
            : chain_.size() == 1             ? kSecondTableFactor[kind]
                                             : kDeeperTableFactor[kind];
        chain_.push_back((chain_.empty() ? 1.0 : chain_.back()) * factor);
    }
    void LeaveTable()
    {
        if (!chain_.empty())
            chain_.pop_back();
    }
    void Add(double units)
    {
        for (std::size_t limit = 0; limit < cost_.size(); ++limit)
            cost_[limit] += units * UnitCost(static_cast<int>(limit));
    }
    double Cost(int limit) const { return cost_[static_cast<std::size_t>(limit)]; }
    // The cost of one unit of content here, when limit levels of tables stay.
    double UnitCost(int limit) const
    {
        const std::size_t kept = std::min(static_cast<std::size_t>(limit), chain_.size());
        if (kept == 0)
            return 1.0 + kLayoutShare;
        const double levels =
            (levels_ - outerLevels_) + kFlattenedLevels * static_cast<double>(chain_.size() - kept);
        return 1.0 + kLayoutShare * chain_[kept - 1] * (1.0 + kLevelShare * levels);
    }

private:
    // How often the layout engine lays content out again for each table
    // around it (measured): tables without a width measure their content for
    // its narrowest and widest layout first. Layout is a fifth of the cost of
    // plain content.
    static constexpr double kFirstTableFactor[] = {2.3, 1.0};  // without, with a width
    static constexpr double kSecondTableFactor[] = {4.0, 3.7};
    static constexpr double kDeeperTableFactor[] = {2.7, 2.1};
    static constexpr double kLayoutShare = 0.2;
    // Each element level between a table and its content adds this much to
    // the cost of laying the content out again; a flattened table adds two
    // levels.
    static constexpr double kLevelShare = 0.08;
    static constexpr int kFlattenedLevels = 2;

    std::vector<double> cost_;
    std::vector<double> chain_;  // the multiplier inside each kept table
    int levels_ = 0;
    int outerLevels_ = 0;
};

}  // namespace lectern
