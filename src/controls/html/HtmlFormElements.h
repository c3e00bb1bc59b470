// The layout engine's elements for form controls: replaced boxes sized by
// their field; the view puts a widget on each box.
#pragma once

#include "controls/html/HtmlFonts.h"
#include "controls/html/HtmlForms.h"
#include "controls/html/HtmlLitehtml.h"
#include "controls/html/HtmlPresentation.h"

namespace lectern {

// What the form elements of one document share with their container.
struct HtmlFormContext {
    explicit HtmlFormContext(HtmlFonts& fontList) : fonts(fontList) {}
    HtmlFonts& fonts;
    int layoutPass = 0;          // raised at every layout
    bool paintControls = false;  // draw the fields themselves (no widgets)
};

class HtmlControlElement final : public HtmlStyledElement<litehtml::html_tag> {
public:
    HtmlControlElement(const std::shared_ptr<litehtml::document>& doc, HtmlFormField& field,
                       HtmlFormContext& context, HtmlPresentationStyles& styles,
                       const litehtml::style* defaults);

    HtmlFormField& Field() const { return field_; }
    // Whether the last layout placed the element.
    bool LaidOut() const { return renderedPass_ == context_.layoutPass; }

    bool is_replaced() const override { return true; }
    int line_height() const override { return height(); }
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void get_content_size(litehtml::size& sz, int max_width) override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
    // Options and the initial text of a text area become the field's; they are
    // not laid out.
    bool appendChild(const litehtml::element::ptr& el) override;

private:
    QSize Measure();

    HtmlFormField& field_;
    HtmlFormContext& context_;
    int renderedPass_ = -1;
};

}  // namespace lectern
