// Styles shared between elements made of the same parts: a journal has tens
// of thousands of cells that the engine would otherwise merge and read one
// by one, each into a style of its own.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace lectern {

// A style made of a type's defaults and then rules merged over them in
// order: every element made of the same parts shares it, and takes a copy
// of it instead of merging each rule again.
class HtmlStyleMerge {
public:
    // Merges are shared along at most this many rules: an element whose
    // rules no other element has would copy a growing style at each step.
    static constexpr int kMaxRules = 4;

    explicit HtmlStyleMerge(litehtml::style style, int rules = 0)
        : style_(std::move(style)), rules_(rules)
    {
    }

    const litehtml::style& Style() const { return style_; }
    int Rules() const { return rules_; }
    // This style with the rule merged over it.
    HtmlStyleMerge& Then(const litehtml::style& rule);

private:
    litehtml::style style_;
    int rules_;
    std::unordered_map<const litehtml::style*, std::unique_ptr<HtmlStyleMerge>> next_;
};

// What the engine reads out of an element's style when it parses it, in its
// fields of the same names (the element, its font and its background).
struct HtmlComputedStyle {
    litehtml::vertical_align m_vertical_align;
    litehtml::text_align m_text_align;
    litehtml::style_display m_display;
    litehtml::list_style_type m_list_style_type;
    litehtml::list_style_position m_list_style_position;
    litehtml::white_space m_white_space;
    litehtml::element_float m_float;
    litehtml::element_clear m_clear;
    litehtml::background m_bg;
    litehtml::element_position m_el_position;
    int m_line_height;
    bool m_lh_predefined;
    litehtml::uint_ptr m_font;
    int m_font_size;
    litehtml::font_metrics m_font_metrics;
    litehtml::css_margins m_css_margins;
    litehtml::css_margins m_css_padding;
    litehtml::css_borders m_css_borders;
    litehtml::css_length m_css_width;
    litehtml::css_length m_css_height;
    litehtml::css_length m_css_min_width;
    litehtml::css_length m_css_min_height;
    litehtml::css_length m_css_max_width;
    litehtml::css_length m_css_max_height;
    litehtml::css_offsets m_css_offsets;
    litehtml::css_length m_css_text_indent;
    litehtml::overflow m_overflow;
    litehtml::visibility m_visibility;
    int m_z_index;
    litehtml::box_sizing m_box_sizing;
    litehtml::margins m_margins;
    litehtml::margins m_padding;
    litehtml::margins m_borders;
};

// Elements alike for the engine's reading of their styles: of one kind,
// made of one shared merge, under parents alike, up to an ancestor that is
// not shared (a context of its own). What the first of them reads, the
// others copy: the reading depends on nothing else (the style, the
// inherited properties and the parent's font size).
class HtmlStyleContext {
public:
    HtmlStyleContext& Child(const std::type_info& kind, const HtmlStyleMerge& style);
    const HtmlComputedStyle* Computed() const { return computed_.get(); }
    void Keep(const HtmlComputedStyle& computed)
    {
        computed_ = std::make_unique<HtmlComputedStyle>(computed);
    }

private:
    std::unique_ptr<HtmlComputedStyle> computed_;
    std::map<std::pair<const std::type_info*, const HtmlStyleMerge*>,
             std::unique_ptr<HtmlStyleContext>>
        children_;
};

}  // namespace lectern
