/*
 * Turns the old presentational attributes of a page into CSS text and makes the styled elements
 * that use it. CreateElement picks the element class for a tag and hands it the master sheet's
 * defaults and, for body, table, cells and images, the function that reads their attributes.
 * HtmlPresentationStyles keeps parsed declarations under their text, so that equal ones are parsed
 * once and shared. In the CSS built here order matters: of two declarations of one property, the
 * later one wins.
 */
#include "controls/html/HtmlPresentation.h"

#include "controls/html/HtmlRowGroupElement.h"
#include "controls/html/HtmlTableElement.h"

#include "resources/TextCodec.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace lectern {
namespace {

// A null value gives an empty text, so the result of get_attr can be passed in unchecked.
std::string Trimmed(const char* value)
{
    std::string text = value ? value : "";
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Empty text gives false, which is why an empty attribute is no length.
bool AllOf(const std::string& text, const char* allowed)
{
    return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
}

// An HTML length ("50", "50%") as CSS; empty when it is none.
std::string CssLength(const char* value)
{
    // " 50 " gives "50px" and "50%" stays; "50px", "-5" and "%" give an empty text, and the
    // callers then write no declaration.
    const std::string text = Trimmed(value);
    if (AllOf(text, "0123456789."))
        return text + "px";
    if (text.size() > 1 && text.back() == '%'
        && AllOf(text.substr(0, text.size() - 1), "0123456789."))
        return text;
    return {};
}

// An HTML colour; old pages often leave out the "#".
std::string CssColor(const char* value)
{
    const std::string text = Trimmed(value);
    // "ff0000" becomes "#ff0000" and "fff" becomes "#fff"; "red" and "#ff0000" do not match and
    // pass unchanged.
    if ((text.size() == 6 || text.size() == 3) && AllOf(text, "0123456789abcdefABCDEF"))
        return "#" + text;
    return text;
}

std::string BorderColor(const litehtml::element& element)
{
    const char* color = element.get_attr("bordercolor");
    return color ? CssColor(color) : std::string();
}

bool Is(const char* tag, const char* name)
{
    return tag && std::strcmp(tag, name) == 0;
}

std::string BodyCss(const litehtml::element& element)
{
    std::string css;
    if (const char* color = element.get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const char* color = element.get_attr("text"))
        css += "color:" + CssColor(color) + ";";
    if (const char* picture = element.get_attr("background"); picture && *picture)
        css += "background-image:url('" + std::string(picture) + "');";
    // Each name sets both sides. When both are present the second in the list wins: leftmargin 0
    // with marginwidth 10 gives 10px left and right.
    for (const char* name : {"leftmargin", "marginwidth"}) {
        if (const std::string length = CssLength(element.get_attr(name)); !length.empty())
            css += "margin-left:" + length + ";margin-right:" + length + ";";
    }
    // As above, marginheight wins over topmargin.
    for (const char* name : {"topmargin", "marginheight"}) {
        if (const std::string length = CssLength(element.get_attr(name)); !length.empty())
            css += "margin-top:" + length + ";margin-bottom:" + length + ";";
    }
    return css;
}

std::string TableCss(const litehtml::element& element)
{
    std::string css;
    if (const char* color = element.get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const char* picture = element.get_attr("background"); picture && *picture)
        css += "background-image:url('" + std::string(picture) + "');";
    if (const std::string length = CssLength(element.get_attr("height")); !length.empty())
        css += "height:" + length + ";";
    // A border colour draws the frame flat in that colour, as the old
    // browsers did.
    if (const std::string color = BorderColor(element); !color.empty())
        css += "border-style:solid;border-color:" + color + ";";
    return css;
}

// Cells take padding and border from the table around them, so the element must already have its
// parent when this runs. The table's declarations are written first and the cell's own after them,
// which lets the cell override.
std::string CellCss(const litehtml::element& element)
{
    std::string css;
    litehtml::element::ptr table = element.parent();
    // Stops at the nearest table, so a cell of a nested table does not take the outer one's
    // attributes. Without a table only the cell's own attributes count.
    while (table && !Is(table->get_tagName(), "table"))
        table = table->parent();
    if (table) {
        if (const std::string padding = CssLength(table->get_attr("cellpadding")); !padding.empty())
            css += "padding:" + padding + ";";
        if (const char* border = table->get_attr("border")) {
            const std::string width = Trimmed(border);
            const std::string color = BorderColor(*table);
            // The number only switches the lines on: border "3" still gives cells 1px, an empty
            // value counts as on, and "0" or a word gives none.
            if (width.empty() || std::atoi(width.c_str()) > 0)
                css += color.empty() ? "border:1px inset #808080;" : "border:1px solid " + color + ";";
        }
    }
    // This must follow the table's "border" shorthand, which would otherwise reset the colour. It
    // sets no width, so a width from the table stays.
    if (const std::string color = BorderColor(element); !color.empty())
        css += "border-style:solid;border-color:" + color + ";";
    if (const char* color = element.get_attr("bgcolor"))
        css += "background-color:" + CssColor(color) + ";";
    if (const std::string length = CssLength(element.get_attr("height")); !length.empty())
        css += "height:" + length + ";";
    // The attribute counts by being present; its value is not read.
    if (element.get_attr("nowrap"))
        css += "white-space:nowrap;";
    return css;
}

// "left" and "right" take the image out of the line as a float, while the middle and top values
// only align it within the line. Other values add nothing.
std::string ImageCss(const litehtml::element& element)
{
    std::string css;
    const std::string align = LowerCase(Trimmed(element.get_attr("align")));
    if (align == "left" || align == "right")
        css += "float:" + align + ";";
    else if (align == "middle" || align == "absmiddle" || align == "center")
        css += "vertical-align:middle;";
    else if (align == "top" || align == "texttop")
        css += "vertical-align:top;";
    // border "0" also writes a declaration, 0px, which can override a border set at a lower level.
    if (const std::string width = CssLength(element.get_attr("border")); !width.empty())
        css += "border-width:" + width + ";border-style:solid;";
    if (const std::string space = CssLength(element.get_attr("hspace")); !space.empty())
        css += "margin-left:" + space + ";margin-right:" + space + ";";
    if (const std::string space = CssLength(element.get_attr("vspace")); !space.empty())
        css += "margin-top:" + space + ";margin-bottom:" + space + ";";
    return css;
}

}  // namespace

// The text alone is the key, since no base address goes into the parsing.
const litehtml::style& HtmlPresentationStyles::Parsed(const std::string& declarations)
{
    auto it = parsed_.find(declarations);
    if (it == parsed_.end()) {
        it = parsed_.emplace(declarations, litehtml::style()).first;
        it->second.add(declarations.c_str(), nullptr, nullptr);
    }
    return it->second;
}

// The result points into rules_ and stays owned by this object. It is nullptr for declarations
// that contain "var(" or set background-position; no shared reading is offered for those.
const litehtml::style* HtmlPresentationStyles::RuleDeclarations(const std::string& declarations,
                                                                const std::string& baseUrl)
{
    // The base address is part of the key because relative addresses in the declarations depend on
    // it. The NUL between the parts keeps pairs such as "ab" + "c" and "a" + "bc" apart.
    std::string key = baseUrl;
    key += '\0';
    key += declarations;
    auto it = rules_.find(key);
    if (it == rules_.end()) {
        // Stays empty for a refused rule and is stored all the same, so the next call gets nullptr
        // without a new parse. A var() value depends on the element's custom properties and has no
        // single reading.
        std::optional<litehtml::style> parsed;
        if (declarations.find("var(") == std::string::npos) {
            // Parsed into an empty style, the rule gives each property its
            // last value (the last important one, if any): merged into an
            // element's style that is what parsing it there gives.
            parsed.emplace();
            parsed->add(declarations.c_str(), baseUrl.c_str(), nullptr);
            if (parsed->get_property("background-position") != nullptr)
                parsed.reset();
        }
        it = rules_.emplace(std::move(key), std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// The key is the address of the style, not its content: a style changed after its first use here
// would still give the old start. nullptr is a key too and stands for an empty style.
HtmlStyleMerge& HtmlPresentationStyles::Defaults(const litehtml::style* defaults)
{
    std::unique_ptr<HtmlStyleMerge>& start = defaults_[defaults];
    if (!start) {
        // A copy is filled, so the master sheet's own style is left as it is.
        litehtml::style style;
        if (defaults)
            style.combine(*defaults);
        start = std::make_unique<HtmlStyleMerge>(std::move(style));
    }
    return *start;
}

// The first reading under a key stays, and a later one with the same key is dropped. The key must
// therefore hold everything the reading depends on.
const litehtml::style& HtmlPresentationStyles::AttributeReading(std::string key,
                                                                litehtml::style reading)
{
    return readings_.try_emplace(std::move(key), std::move(reading)).first->second;
}

// Each call makes a new context, owned here. It is held by pointer, so the reference stays valid
// while contexts_ grows.
HtmlStyleContext& HtmlPresentationStyles::NewContext()
{
    return *contexts_.emplace_back(std::make_unique<HtmlStyleContext>());
}

bool CreatesElementOfType(std::string_view tag)
{
    // The engine's list items count themselves; its scripts and style sheets
    // are no tags that take styles.
    return tag != "li" && tag != "script" && tag != "style";
}

// nullptr leaves the element to the engine, which then makes its own. Tags are compared as
// written, so they must come in lower case.
litehtml::element::ptr CreateElement(std::string_view tag,
                                     const std::shared_ptr<litehtml::document>& doc,
                                     HtmlPresentationStyles& styles, const HtmlMasterSheet& master)
{
    if (!CreatesElementOfType(tag))
        return nullptr;
    const litehtml::style* defaults = master.TypeStyle(tag);
    // Wraps the engine's own class for a tag, which keeps its behaviour and adds the styles. Base
    // appears in no parameter and cannot be deduced, hence the calls through operator().
    const auto make = [&]<class Base>(HtmlPresenter presenter = nullptr) -> litehtml::element::ptr {
        return std::make_shared<HtmlStyledElement<Base>>(doc, styles, defaults, presenter);
    };
    if (tag == "p")
        return make.operator()<litehtml::el_para>();
    if (tag == "div")
        return make.operator()<litehtml::el_div>();
    if (tag == "br")
        return make.operator()<litehtml::el_break>();
    if (tag == "a")
        return make.operator()<litehtml::el_anchor>();
    if (tag == "font")
        return make.operator()<litehtml::el_font>();
    if (tag == "link")
        return make.operator()<litehtml::el_link>();
    if (tag == "title")
        return make.operator()<litehtml::el_title>();
    if (tag == "base")
        return make.operator()<litehtml::el_base>();
    if (tag == "tr")
        return make.operator()<litehtml::el_tr>();
    if (tag == "body")
        return make.operator()<litehtml::el_body>(BodyCss);
    if (tag == "table")
        return std::make_shared<HtmlTableElement>(doc, styles, defaults, TableCss);
    // Only tbody gets the row group class; thead and tfoot fall through to the plain element at
    // the end.
    if (tag == "tbody")
        return std::make_shared<HtmlRowGroupElement>(doc, styles, defaults);
    if (tag == "td" || tag == "th")
        return make.operator()<litehtml::el_td>(CellCss);
    if (tag == "img")
        return make.operator()<litehtml::el_image>(ImageCss);
    return make.operator()<litehtml::html_tag>();
}

}  // namespace lectern
