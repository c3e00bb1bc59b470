/*
 * Gives each form field a box in the page's layout. While the tree is built, appendChild passes
 * options and text area content to the field instead of keeping them as child elements. At layout,
 * render asks the field for its preferred size in the element's font, lets CSS sizes override it
 * and notes the layout pass, which LaidOut compares later. The field paints itself in draw only
 * when the shared context asks for it.
 */
#include "controls/html/HtmlFormElements.h"

#include "resources/TextCodec.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <string>

namespace lectern {
namespace {

bool Is(const char* tag, const char* name)
{
    return tag && std::strcmp(tag, name) == 0;
}

// Collapses white space as a drop-down list shows its entries.
std::string EntryText(const litehtml::element::ptr& option)
{
    litehtml::tstring text;
    option->get_text(text);
    std::string collapsed;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            // A gap is only remembered here and written once another character follows, so space
            // at either end disappears: "  a \n b " becomes "a b".
            space = !collapsed.empty();
            continue;
        }
        if (space)
            collapsed += ' ';
        space = false;
        collapsed += c;
    }
    return Utf8ToCp1251(collapsed);
}

}  // namespace

HtmlControlElement::HtmlControlElement(const std::shared_ptr<litehtml::document>& doc,
                                       HtmlFormField& field, HtmlFormContext& context,
                                       HtmlPresentationStyles& styles,
                                       const litehtml::style* defaults)
    : HtmlStyledElement(doc, styles, defaults), field_(field), context_(context)
{
}

QSize HtmlControlElement::Measure()
{
    // The font goes to the field before the size is asked for. If the handle is unknown, the field
    // keeps the font it had.
    if (const HtmlFont* font = context_.fonts.Find(get_font()))
        field_.SetFont(font->font);
    return field_.PreferredSize();
}

int HtmlControlElement::render(int x, int y, int max_width, bool)
{
    calc_outlines(max_width);
    m_pos.move_to(x, y);
    const QSize size = field_.Look() == HtmlFieldLook::Hidden ? QSize() : Measure();
    const std::shared_ptr<litehtml::document> doc = get_document();
    m_pos.width = size.width();
    m_pos.height = size.height();
    // A CSS width replaces the measured one, and percentages count against max_width: 50% of 300
    // gives 150. Negative results become 0.
    if (!m_css_width.is_predefined())
        m_pos.width = std::max(0, doc->cvt_units(m_css_width, m_font_size, max_width));
    // No containing height is known here, so 0 is passed as the base; a percentage would shrink
    // the control to nothing and the measured height is kept instead.
    if (!m_css_height.is_predefined() && m_css_height.units() != litehtml::css_units_percentage)
        m_pos.height = std::max(0, doc->cvt_units(m_css_height, m_font_size, 0));
    // Auto margins share out what the width leaves of max_width, so the width must be final by
    // now, and the margins must be known before the box is shifted by them.
    calc_auto_margins(max_width);
    m_pos.x += content_margins_left();
    m_pos.y += content_margins_top();
    renderedPass_ = context_.layoutPass;
    return m_pos.width + content_margins_left() + content_margins_right();
}

void HtmlControlElement::get_content_size(litehtml::size& sz, int)
{
    const QSize size = Measure();
    sz.width = size.width();
    sz.height = size.height();
}

void HtmlControlElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
    // The background and borders are drawn even when a widget stands on the box and the field
    // itself is not painted.
    html_tag::draw(hdc, x, y, clip);
    if (!context_.paintControls || !hdc)
        return;
    const QRect rect(m_pos.x + x, m_pos.y + y, m_pos.width, m_pos.height);
    if (clip && !rect.intersects(QRect(clip->x, clip->y, clip->width, clip->height)))
        return;
    field_.Paint(*reinterpret_cast<QPainter*>(hdc), rect);
}

bool HtmlControlElement::appendChild(const litehtml::element::ptr& el)
{
    if (!el)
        return false;
    const char* tag = el->get_tagName();
    switch (field_.Look()) {
    case HtmlFieldLook::List:
        if (Is(tag, "option")) {
            field_.AddOption(EntryText(el), el->get_attr("selected") != nullptr);
        } else if (Is(tag, "optgroup")) {
            for (std::size_t i = 0; i < el->get_children_count(); ++i) {
                const litehtml::element::ptr option = el->get_child(static_cast<int>(i));
                if (Is(option->get_tagName(), "option"))
                    field_.AddOption(EntryText(option), option->get_attr("selected") != nullptr);
            }
        }
        return true;
    case HtmlFieldLook::Area: {
        litehtml::tstring text;
        el->get_text(text);
        // The text is added to what the field already holds, because the content can arrive as
        // several nodes.
        field_.SetText(field_.Text() + Utf8ToCp1251(text));
        return true;
    }
    default:
        return html_tag::appendChild(el);
    }
}

}  // namespace lectern
