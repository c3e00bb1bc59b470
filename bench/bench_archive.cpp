// Opening a large archive, looking members up and reading them.
#include "resources/ArchiveFile.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace lectern {
namespace {

constexpr int kMembers = 10'000;
constexpr int kLookups = 100'000;
constexpr std::size_t kMemberSize = 2'000;

// Member 1234 becomes content\урок_12\page_1234.htm, as dividing by 100 puts a hundred pages in
// each folder. The archive writer and the benchmarks both take their names from here, so the two
// stay in step.
std::string MemberName(int n)
{
    return "content\\урок_"_cp + std::to_string(n / 100) + "\\page_" + std::to_string(n) + ".htm";
}

// The archive file, written once for the whole run; every third member is
// scrambled.
class BenchArchive {
public:
    BenchArchive()
    {
        std::vector<ArchiveMember> members;
        members.reserve(kMembers);
        // Member 27, for example, holds the letter b 2,000 times (27 % 26 = 1) and is scrambled,
        // since 27 divides by three.
        for (int n = 0; n < kMembers; ++n)
            members.push_back({MemberName(n), std::string(kMemberSize, static_cast<char>('a' + n % 26)), n % 3 == 0});
        path_ = FromQString(folder_.path()) + "/interface.dat";
        SavePack(ToFsPath(path_), members, kDefaultScrambleKey);
    }
    const std::string& Path() const { return path_; }

private:
    // QTemporaryDir deletes its folder when destroyed, so the file at path_ lasts only as long as
    // this object.
    QTemporaryDir folder_;
    std::string path_;
};

const BenchArchive& Archive()
{
    // Built on the first call and kept until the program ends. The benchmarks call Archive() ahead
    // of their loops, so writing the file is not timed.
    static const BenchArchive archive;
    return archive;
}

// Requests as course files write them: mixed case, and one in ten missing.
std::vector<std::string> Requests()
{
    std::vector<std::string> requests;
    requests.reserve(kLookups);
    for (int i = 0; i < kLookups; ++i) {
        // 7919 shares no factor with 10,000, so the numbers jump about yet cover the whole range:
        // i = 1 gives 7919, i = 2 gives 5838.
        const int n = static_cast<int>((static_cast<unsigned>(i) * 7919u) % kMembers);
        requests.push_back(i % 10 == 9 ? "Content\\Missing_" + std::to_string(n) + ".htm"
                                       : UpperCase(MemberName(n)));
    }
    return requests;
}

void BM_OpenPack10000Members(benchmark::State& state)
{
    const std::string& path = Archive().Path();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenPack(path));
        // Closing belongs to the measured time, and lets the next round open the archive afresh.
        ClosePack();
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_OpenPack10000Members)->Unit(benchmark::kMillisecond);

void BM_FindInPack100000Lookups(benchmark::State& state)
{
    // FindInPack takes no archive argument, so the pack has to be open before the loop and closed
    // after it.
    OpenPack(Archive().Path());
    const std::vector<std::string> requests = Requests();
    for (auto _ : state) {
        for (const std::string& request : requests)
            benchmark::DoNotOptimize(FindInPack(request));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    ClosePack();
}
BENCHMARK(BM_FindInPack100000Lookups)->Unit(benchmark::kMillisecond);

void BM_ReadPackFileMember(benchmark::State& state)
{
    OpenPack(Archive().Path());
    int n = 0;
    std::string stream;
    for (auto _ : state) {
        ReadPackFile(stream, MemberName(n));
        benchmark::DoNotOptimize(stream.data());
        // The same stride as in Requests() visits all 10,000 members before one repeats.
        n = (n + 7919) % kMembers;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberSize));
    ClosePack();
}
BENCHMARK(BM_ReadPackFileMember);

void BM_ReadEveryMember(benchmark::State& state)
{
    OpenPack(Archive().Path());
    for (auto _ : state) {
        for (int n = 0; n < kMembers; ++n)
            benchmark::DoNotOptimize(ResourceFile(MemberName(n)).Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMembers * kMemberSize));
    ClosePack();
}
BENCHMARK(BM_ReadEveryMember)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
