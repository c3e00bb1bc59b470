// The elements the container makes for HTML tags: each one carries the master
// sheet's defaults for its type and the presentational HTML 4 attributes
// (bgcolor, cellpadding, align, ...) that the layout engine does not read
// itself, merged so that defaults < remaining master rules < attributes <
// the page's style sheets < style attributes. When pointing at a link makes
// the engine read an element's styles again, the defaults and attributes are
// put back under what the engine applied.
#pragma once

#include "controls/html/HtmlLitehtml.h"
#include "controls/html/HtmlMasterSheet.h"
#include "controls/html/HtmlStyleMerge.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lectern {

// The declarations the attributes of a page turn into, parsed once each: a
// journal has thousands of cells with the same few attributes.
class HtmlPresentationStyles {
public:
    const litehtml::style& Parsed(const std::string& declarations);
    // A style rule's declarations, parsed once for every element the rule
    // applies to. nullptr where the engine's reading depends on the element:
    // var() takes the element's custom properties (only the master sheet
    // can have one: SafeStyleText turns a page's off), and a background
    // shorthand's position adds to the one the element has already.
    const litehtml::style* RuleDeclarations(const std::string& declarations,
                                            const std::string& baseUrl);
    // A type's defaults (nullptr: none) as the start of merges.
    HtmlStyleMerge& Defaults(const litehtml::style* defaults);
    // What the engine read out of the attributes of an element: elements of
    // the same kind and attributes (key) share the first one's reading.
    const litehtml::style& AttributeReading(std::string key, litehtml::style reading);
    // A context for an element whose style is not shared.
    HtmlStyleContext& NewContext();

private:
    std::unordered_map<const litehtml::style*, std::unique_ptr<HtmlStyleMerge>> defaults_;
    std::unordered_map<std::string, litehtml::style> readings_;
    std::vector<std::unique_ptr<HtmlStyleContext>> contexts_;
    std::unordered_map<std::string, litehtml::style> parsed_;
    std::unordered_map<std::string, std::optional<litehtml::style>> rules_;
};

// An element that can be kept from floating: the layout engine spends the
// square of the number of floats in a block on placing them.
class HtmlFloatable {
public:
    virtual void StopFloating() = 0;

protected:
    ~HtmlFloatable() = default;
};

// An element whose children can share the reading of their styles.
class HtmlStyleParent {
public:
    // nullptr once the element's style has been read again.
    virtual HtmlStyleContext* StyleContext() const = 0;

protected:
    ~HtmlStyleParent() = default;
};

// CSS for an element's presentational attributes; empty when there are none.
using HtmlPresenter = std::string (*)(const litehtml::element& element);

template <class Base>
class HtmlStyledElement : public Base, public HtmlFloatable, public HtmlStyleParent {
public:
    HtmlStyledElement(const std::shared_ptr<litehtml::document>& doc,
                      HtmlPresentationStyles& styles, const litehtml::style* defaults,
                      HtmlPresenter presenter = nullptr)
        : Base(doc), styles_(styles), defaults_(defaults), presenter_(presenter)
    {
    }

    void parse_attributes() override
    {
        const litehtml::style master = this->m_style;
        this->m_style.clear();
        Base::parse_attributes();
        const litehtml::style* presented = nullptr;
        if (presenter_) {
            if (const std::string css = presenter_(*this); !css.empty())
                presented = &styles_.Parsed(css);
        }
        bool shared = true;
        if (!this->m_attrs.empty()) {
            // The engine's own reading of the attributes is in m_style.
            if (presented)
                this->m_style.combine(*presented);
            if (std::string key = ReadingKey(presented); !key.empty()) {
                attributes_ = &styles_.AttributeReading(std::move(key), std::move(this->m_style));
            } else {
                ownAttributes_ = std::make_unique<litehtml::style>(this->m_style);
                attributes_ = ownAttributes_.get();
                shared = false;
            }
        } else {
            attributes_ = presented;
        }
        // No master rule: the style is the type's defaults and the
        // attributes, as every element of the same parts has it.
        this->m_style.clear();
        merged_ = nullptr;
        if (!styled_ && shared) {
            merged_ = &styles_.Defaults(defaults_);
            if (attributes_)
                merged_ = &merged_->Then(*attributes_);
            return;
        }
        if (defaults_)
            this->m_style.combine(*defaults_);
        this->m_style.combine(master);
        if (attributes_)
            this->m_style.combine(*attributes_);
    }

    // The engine parses the declarations of each rule that matches again for
    // every element; a journal applies one rule to tens of thousands of cells.
    void add_style(const litehtml::tstring& style, const litehtml::tstring& baseurl) override
    {
        styled_ = true;
        const litehtml::style* parsed = styles_.RuleDeclarations(style, baseurl);
        if (parsed && merged_ && merged_->Rules() < HtmlStyleMerge::kMaxRules) {
            merged_ = &merged_->Then(*parsed);
            return;
        }
        OwnStyle();
        if (parsed)
            this->m_style.combine(*parsed);
        else
            Base::add_style(style, baseurl);
    }

    // The first reading of an element's style copies that of an element
    // alike, where one has been read.
    void parse_styles(bool is_reparse = false) override
    {
        const bool first = !read_ && !is_reparse;
        read_ = true;
        HtmlStyleContext* shared = first ? SharedContext() : nullptr;
        context_ = first && !shared ? &styles_.NewContext() : shared;
        // The style attribute goes into the element's own style.
        if (this->get_attr("style"))
            OwnStyle();
        if (const HtmlComputedStyle* computed = shared ? shared->Computed() : nullptr) {
            CopyComputed(*computed, *this);
            if (IsTabular(this->m_display))
                this->get_document()->add_tabular(this->shared_from_this());
            for (const litehtml::element::ptr& child : this->m_children)
                child->parse_styles();
        } else {
            Base::parse_styles(is_reparse);
            // A list marker or a background picture is loaded by the reading.
            if (shared && this->m_display != litehtml::display_list_item
                && this->m_bg.m_image.empty()) {
                HtmlComputedStyle kept;
                CopyComputed(*this, kept);
                shared->Keep(kept);
            }
        }
        if (grounded_)
            this->m_float = litehtml::float_none;
    }

    HtmlStyleContext* StyleContext() const override { return context_; }

    // The text of an element that is not shown (the page's title) gets no
    // font and so is not measured: measuring loads the font for the text's
    // script, for nothing. Read again shown, the element gives its font.
    litehtml::uint_ptr get_font(litehtml::font_metrics* metrics = nullptr) override
    {
        if (this->m_display != litehtml::display_none)
            return Base::get_font(metrics);
        if (metrics)
            *metrics = litehtml::font_metrics();
        return 0;
    }

    // The engine's lookup, in the shared style while the element has no
    // copy of its own.
    const litehtml::tchar_t* get_style_property(const litehtml::tchar_t* name, bool inherited,
                                                const litehtml::tchar_t* def = nullptr) const override
    {
        const char* value = (merged_ ? merged_->Style() : this->m_style).get_property(name);
        if ((value && litehtml::t_strcasecmp(value, "inherit") == 0) || (!value && inherited)) {
            if (const litehtml::element::ptr parent = this->parent())
                value = parent->get_style_property(name, inherited, def);
        }
        return value ? value : def;
    }

    void StopFloating() override
    {
        grounded_ = true;
        this->m_float = litehtml::float_none;
    }

    void refresh_styles() override
    {
        merged_ = nullptr;
        context_ = nullptr;
        Base::refresh_styles();
        const litehtml::style applied = this->m_style;
        this->m_style.clear();
        if (defaults_)
            this->m_style.combine(*defaults_);
        if (attributes_)
            this->m_style.combine(*attributes_);
        this->m_style.combine(applied);
    }

private:
    // A copy of the shared style for the element to change.
    void OwnStyle()
    {
        if (merged_)
            this->m_style = merged_->Style();
        merged_ = nullptr;
    }

    // Tables and pictures read more than the style (their own fields, the
    // picture).
    static constexpr bool kSharesReading = !std::is_base_of_v<litehtml::el_table, Base>
        && !std::is_base_of_v<litehtml::el_image, Base>;

    static bool IsTabular(litehtml::style_display display)
    {
        switch (display) {
        case litehtml::display_table:
        case litehtml::display_inline_table:
        case litehtml::display_table_caption:
        case litehtml::display_table_cell:
        case litehtml::display_table_column:
        case litehtml::display_table_column_group:
        case litehtml::display_table_footer_group:
        case litehtml::display_table_header_group:
        case litehtml::display_table_row:
        case litehtml::display_table_row_group:
            return true;
        default:
            return false;
        }
    }

    // The kind of element and its attributes, or empty where the engine's
    // reading depends on more (var() takes the custom properties of the
    // element and its parents).
    std::string ReadingKey(const litehtml::style* presented) const
    {
        std::string key = typeid(*this).name();
        key += '\0';
        key.append(reinterpret_cast<const char*>(&presented), sizeof presented);
        for (const auto& [name, value] : this->m_attrs) {
            if (value.find("var(") != std::string::npos)
                return {};
            key += name;
            key += '\0';
            key += value;
            key += '\0';
        }
        return key;
    }

    // The context shared with the elements alike, or nullptr.
    HtmlStyleContext* SharedContext() const
    {
        if (!kSharesReading || !merged_ || this->get_attr("style"))
            return nullptr;
        const litehtml::element::ptr parent = this->parent();
        const auto* above = dynamic_cast<const HtmlStyleParent*>(parent.get());
        HtmlStyleContext* context = above ? above->StyleContext() : nullptr;
        return context ? &context->Child(typeid(*this), *merged_) : nullptr;
    }

    // The fields the engine's parse_styles sets, between an element and what
    // it read.
    template <class From, class To> static void CopyComputed(const From& from, To& to)
    {
        to.m_vertical_align = from.m_vertical_align;
        to.m_text_align = from.m_text_align;
        to.m_display = from.m_display;
        to.m_list_style_type = from.m_list_style_type;
        to.m_list_style_position = from.m_list_style_position;
        to.m_white_space = from.m_white_space;
        to.m_float = from.m_float;
        to.m_clear = from.m_clear;
        to.m_bg = from.m_bg;
        to.m_el_position = from.m_el_position;
        to.m_line_height = from.m_line_height;
        to.m_lh_predefined = from.m_lh_predefined;
        to.m_font = from.m_font;
        to.m_font_size = from.m_font_size;
        to.m_font_metrics = from.m_font_metrics;
        to.m_css_margins = from.m_css_margins;
        to.m_css_padding = from.m_css_padding;
        to.m_css_borders = from.m_css_borders;
        to.m_css_width = from.m_css_width;
        to.m_css_height = from.m_css_height;
        to.m_css_min_width = from.m_css_min_width;
        to.m_css_min_height = from.m_css_min_height;
        to.m_css_max_width = from.m_css_max_width;
        to.m_css_max_height = from.m_css_max_height;
        to.m_css_offsets = from.m_css_offsets;
        to.m_css_text_indent = from.m_css_text_indent;
        to.m_overflow = from.m_overflow;
        to.m_visibility = from.m_visibility;
        to.m_z_index = from.m_z_index;
        to.m_box_sizing = from.m_box_sizing;
        to.m_margins = from.m_margins;
        to.m_padding = from.m_padding;
        to.m_borders = from.m_borders;
    }

    HtmlPresentationStyles& styles_;
    const litehtml::style* defaults_;
    HtmlPresenter presenter_;
    const litehtml::style* attributes_ = nullptr;
    std::unique_ptr<litehtml::style> ownAttributes_;
    // The element's style while it is one of the shared ones (m_style is
    // empty then).
    HtmlStyleMerge* merged_ = nullptr;
    // What children read their styles under, from the first reading on.
    HtmlStyleContext* context_ = nullptr;
    bool styled_ = false;  // a rule has been applied
    bool grounded_ = false;
    bool read_ = false;  // the style has been read
};

// Whether CreateElement makes elements of that type (the master sheet keeps
// its type rules apart only for those).
bool CreatesElementOfType(std::string_view tag);

// The element for a tag, or nullptr where the engine's own must be made.
litehtml::element::ptr CreateElement(std::string_view tag,
                                     const std::shared_ptr<litehtml::document>& doc,
                                     HtmlPresentationStyles& styles, const HtmlMasterSheet& master);

}  // namespace lectern
