#include "controls/html/HtmlPresentation.h"

#include "resources/uCodec.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace lectern {
namespace {

std::string Trimmed(const char* value)
{
    std::string text = value ? value : "";
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool AllOf(const std::string& text, const char* allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
}

// An HTML length ("50", "50%") as CSS; empty when it is none.
std::string CssLength(const char* value)
{
    const std::string text = Trimmed(value);
    if (AllOf(text, "0123456789."))
        return text + "px";
    if (text.size() > 1 && text.back() == '%' && AllOf(text.substr(0, text.size() - 1), "0123456789."))
        return text;
    return {};
}

// An HTML colour; old pages often leave out the "#".
std::string CssColor(const char* value)
{
    const std::string text = Trimmed(value);
    if ((text.size() == 6 || text.size() == 3) && AllOf(text, "0123456789abcdefABCDEF"))
        return "#" + text;
    return text;
}

bool Is(const char* tag, const char* name)
{
    return tag && std::strcmp(tag, name) == 0;
}

}  // namespace

void HtmlBodyElement::parse_attributes()
{
    el_body::parse_attributes();
    std::string css;
    if (const char* color = get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const char* color = get_attr("text"))
        css += "color:" + CssColor(color) + ";";
    if (const char* picture = get_attr("background"); picture && *picture)
        css += "background-image:url('" + std::string(picture) + "');";
    for (const char* name : {"leftmargin", "marginwidth"}) {
        if (const std::string length = CssLength(get_attr(name)); !length.empty())
            css += "margin-left:" + length + ";margin-right:" + length + ";";
    }
    for (const char* name : {"topmargin", "marginheight"}) {
        if (const std::string length = CssLength(get_attr(name)); !length.empty())
            css += "margin-top:" + length + ";margin-bottom:" + length + ";";
    }
    if (!css.empty())
        m_style.add(css.c_str(), nullptr, this);
}

void HtmlTableElement::parse_attributes()
{
    el_table::parse_attributes();
    std::string css;
    if (const char* color = get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const char* picture = get_attr("background"); picture && *picture)
        css += "background-image:url('" + std::string(picture) + "');";
    if (const std::string length = CssLength(get_attr("height")); !length.empty())
        css += "height:" + length + ";";
    if (!css.empty())
        m_style.add(css.c_str(), nullptr, this);
}

void HtmlCellElement::parse_attributes()
{
    el_td::parse_attributes();
    std::string css;
    litehtml::element::ptr table = parent();
    while (table && !Is(table->get_tagName(), "table"))
        table = table->parent();
    if (table) {
        if (const std::string padding = CssLength(table->get_attr("cellpadding")); !padding.empty())
            css += "padding:" + padding + ";";
        if (const char* border = table->get_attr("border")) {
            const std::string width = Trimmed(border);
            if (width.empty() || std::atoi(width.c_str()) > 0)
                css += "border:1px inset #808080;";
        }
    }
    if (const char* color = get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const std::string length = CssLength(get_attr("height")); !length.empty())
        css += "height:" + length + ";";
    if (get_attr("nowrap"))
        css += "white-space:nowrap;";
    if (!css.empty())
        m_style.add(css.c_str(), nullptr, this);
}

void HtmlImageElement::parse_attributes()
{
    el_image::parse_attributes();
    std::string css;
    const std::string align = LowerCase(Trimmed(get_attr("align")));
    if (align == "left" || align == "right")
        css += "float:" + align + ";";
    else if (align == "middle" || align == "absmiddle" || align == "center")
        css += "vertical-align:middle;";
    else if (align == "top" || align == "texttop")
        css += "vertical-align:top;";
    if (const std::string width = CssLength(get_attr("border")); !width.empty())
        css += "border-width:" + width + ";border-style:solid;";
    if (const std::string space = CssLength(get_attr("hspace")); !space.empty())
        css += "margin-left:" + space + ";margin-right:" + space + ";";
    if (const std::string space = CssLength(get_attr("vspace")); !space.empty())
        css += "margin-top:" + space + ";margin-bottom:" + space + ";";
    if (!css.empty())
        m_style.add(css.c_str(), nullptr, this);
}

void HtmlImageElement::refresh_styles()
{
    el_image::refresh_styles();
    parse_attributes();
}

}  // namespace lectern
