// Any right answer, typed answer and separator through the answer comparison
// and the revealed answer; any scores through the marks, the journal row and
// the clock.
#include "FuzzSupport.h"

#include "course/PageText.h"
#include "course/TestGrader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A plain right answer (no comparison mode, no "#" list) given back as it is
// revealed must be right.
bool IsPlain(const std::string& right)
{
    const auto start = std::find_if(right.begin(), right.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
    return start != right.end() && *start != '$' && right.find('#') == std::string::npos;
}

void CompareTexts(std::string_view input)
{
    const auto parts = lectern::fuzz::SplitParts(input, 3);
    const std::string right(parts[0]);
    (void)lectern::CompareAnswer(right, parts[1], parts[2]);
    const std::string revealed = lectern::RevealedAnswer(right);
    const bool revealedRight = lectern::CompareAnswer(right, revealed, parts[2]);
    if (IsPlain(right) && !revealedRight)
        std::abort();
}

void WorkOutMarks(FuzzedDataProvider& numbers)
{
    const auto pointsA = numbers.ConsumeIntegral<std::int32_t>();
    const auto questionsA = numbers.ConsumeIntegral<std::int32_t>();
    const auto pointsB = numbers.ConsumeIntegral<std::int32_t>();
    const auto questionsB = numbers.ConsumeIntegral<std::int32_t>();
    const std::string markA = lectern::MarkFromScore(pointsA, questionsA);
    if (markA.size() != 1 || markA[0] < '2' || markA[0] > '5')
        std::abort();
    const std::string mark = lectern::FinalMark(pointsA, questionsA, pointsB, questionsB);
    const auto limit = numbers.ConsumeIntegral<std::int32_t>();
    const auto left = numbers.ConsumeIntegral<std::int32_t>();
    const std::int64_t used = lectern::SecondsUsed(limit, left);
    const std::string clock = lectern::FormatClock(used);
    (void)lectern::ResultRow(pointsA, numbers.ConsumeIntegral<std::int64_t>(), mark, "01.02.2024", clock);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = lectern::fuzz::AsText(data, size);
    CompareTexts(input);
    FuzzedDataProvider numbers(data, size);
    WorkOutMarks(numbers);
    return 0;
}
