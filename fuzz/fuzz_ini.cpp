// Any text as a description or skin file: the INI reader parses it and every
// section, key and line number it holds is asked for, as the engine and the
// course check ask.
#include "FuzzSupport.h"

#include "resources/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lectern::IniDocument document =
        lectern::IniDocument::FromText(lectern::fuzz::AsText(data, size), "struct_fuzz.txt");
    for (const std::string& section : document.ReadSections()) {
        if (!document.SectionExists(section) || document.SectionLine(section) <= 0)
            std::abort();
        for (const std::string& key : document.ReadSection(section)) {
            (void)document.ReadString(section, key, "default");
            if (document.KeyLine(section, key) < document.SectionLine(section))
                std::abort();
        }
    }
    (void)document.ReadString("form", "caption");
    return 0;
}
