// Any bytes through the page filter, then the filter's output through the
// HTML parser that the layout engine uses: neither may crash or hang. The
// filter runs twice, the second time splitting tables of more than two rows.
// Style text made safe holds no var() any more.
#include "controls/html/HtmlFilter.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    lectern::HtmlFilterLimits shortTables;
    shortTables.maxTableRows = 2;
    for (const lectern::HtmlFilterLimits& limits : {lectern::HtmlFilterLimits{}, shortTables}) {
        const std::string page = lectern::FilterHtml(input, limits);
        GumboOutput* output =
            gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    const std::string css = lectern::SafeStyleText(input);
    if (css.find("var(") != std::string::npos)
        std::abort();
    return 0;
}
