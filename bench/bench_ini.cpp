// Loading a large description file and looking its keys up.
#include "resources/IniDocument.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace lectern {
namespace {

constexpr int kSections = 2000;

std::string SectionName(int n)
{
    return "Button_" + std::to_string(n);
}

// A description file of kSections control sections with eight keys each.
const std::string& DescriptionText()
{
    // The lambda runs once, on the first call, so the returned reference stays valid and later
    // calls cost next to nothing.
    static const std::string text = [] {
        std::string out = "; generated\r\n[Main]\r\ntype=form\r\ncaption="_cp + "Курс"_cp + "\r\n";
        for (int n = 0; n < kSections; ++n) {
            const std::string number = std::to_string(n);
            out.append("[").append(SectionName(n)).append("]\r\n");
            out += "type=button\r\n";
            // The remainders make sections share values: section 345 gets panel_5, left=45 and
            // top=145, while section 45 gets panel_5, left=45 and top=45.
            out.append("parent=panel_").append(std::to_string(n % 20)).append("\r\n");
            // Only this key has spaces around its equals sign, so the parser meets both forms.
            out.append("caption = ").append("Кнопка "_cp).append(number).append("\r\n");
            out.append("left=").append(std::to_string(n % 300)).append("\r\n");
            out.append("top=").append(std::to_string(n % 200)).append("\r\n");
            out += "width=100\r\nheight=25\r\n";
            out += "font=Tahoma*10*#000080*b\r\n";
            out.append("action=go_page*").append(number).append("//html_back*html\r\n");
        }
        return out;
    }();
    return text;
}

void BM_IniParseText(benchmark::State& state)
{
    const std::string& text = DescriptionText();
    for (auto _ : state) {
        IniDocument file = IniDocument::FromText(text, "struct_main.txt");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IniParseText)->Unit(benchmark::kMillisecond);

void BM_IniLoadLooseFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/struct_main.txt";
    // The temporary stream is closed at the end of this statement, so the whole file is on hand
    // before the loop loads it.
    std::ofstream(path, std::ios::binary) << DescriptionText();
    for (auto _ : state) {
        IniDocument file(path);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_IniLoadLooseFile)->Unit(benchmark::kMillisecond);

void BM_IniReadString(benchmark::State& state)
{
    const IniDocument file = IniDocument::FromText(DescriptionText());
    // The keys differ in case from those in the file, and no section has the last one, so one
    // lookup in eight finds nothing.
    static const char* const keys[] = {"TYPE", "parent", "caption", "left",
                                       "top", "Width", "height", "missing"};
    std::vector<std::string> sections;
    // Section names are lowered while the file spells them Button_, so lookups differ in case here
    // too.
    for (int n = 0; n < kSections; ++n)
        sections.push_back(LowerCase(SectionName(n)));
    std::size_t i = 0;
    for (auto _ : state) {
        // As 2,000 divides by 8, a section is asked for the same key each time round: section 10
        // for keys[2], the caption.
        benchmark::DoNotOptimize(file.ReadString(sections[i % kSections], keys[i % 8]));
        ++i;
    }
}
BENCHMARK(BM_IniReadString);

void BM_IniReadEverySection(benchmark::State& state)
{
    const IniDocument file = IniDocument::FromText(DescriptionText());
    for (auto _ : state) {
        // Names come from the document itself, so these lookups ask for keys it has just listed.
        // The text holds 2,001 sections, counting Main, and nine keys in each button section.
        for (const std::string& section : file.ReadSections()) {
            for (const std::string& key : file.ReadSection(section))
                benchmark::DoNotOptimize(file.ReadString(section, key));
        }
    }
}
BENCHMARK(BM_IniReadEverySection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
