// How many more times the pupil may listen to each sound file: 2 for a file
// not asked for before, counted per file name without regard to letter case
// or surrounding blanks. It lives as long as the program; every start grants
// a fresh budget.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

class ListeningBudget {
public:
    static constexpr int kListenings = 2;

    // The listenings left; a file asked for the first time is entered with 2.
    int Left(std::string_view file);
    void Store(std::string_view file, int left);

private:
    static std::string Key(std::string_view file);

    std::unordered_map<std::string, int> left_;
};

}  // namespace lectern
