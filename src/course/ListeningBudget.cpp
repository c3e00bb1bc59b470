/*
 * Looks counts up by a trimmed, lower-case name, so "A.mp3 " and "a.mp3" share one count.
 */
#include "course/ListeningBudget.h"

#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>

namespace lectern {

std::string ListeningBudget::Key(std::string_view file)
{
    return LowerCase(Trim(file));
}

int ListeningBudget::Left(std::string_view file)
{
    // An existing count is kept, even when it is 0.
    return left_.try_emplace(Key(file), kListenings).first->second;
}

void ListeningBudget::Store(std::string_view file, int left)
{
    left_[Key(file)] = std::max(0, left);
}

}  // namespace lectern
