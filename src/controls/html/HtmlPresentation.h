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

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

private:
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

// CSS for an element's presentational attributes; empty when there are none.
using HtmlPresenter = std::string (*)(const litehtml::element& element);

template <class Base> class HtmlStyledElement : public Base, public HtmlFloatable {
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
        if (!this->m_attrs.empty()) {
            // The engine's own reading of the attributes is in m_style.
            if (presented)
                this->m_style.combine(*presented);
            ownAttributes_ = std::make_unique<litehtml::style>(this->m_style);
            attributes_ = ownAttributes_.get();
        } else {
            attributes_ = presented;
        }
        this->m_style.clear();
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
        if (const litehtml::style* parsed = styles_.RuleDeclarations(style, baseurl))
            this->m_style.combine(*parsed);
        else
            Base::add_style(style, baseurl);
    }

    void parse_styles(bool is_reparse = false) override
    {
        Base::parse_styles(is_reparse);
        if (grounded_)
            this->m_float = litehtml::float_none;
    }

    void StopFloating() override
    {
        grounded_ = true;
        this->m_float = litehtml::float_none;
    }

    void refresh_styles() override
    {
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
    HtmlPresentationStyles& styles_;
    const litehtml::style* defaults_;
    HtmlPresenter presenter_;
    const litehtml::style* attributes_ = nullptr;
    std::unique_ptr<litehtml::style> ownAttributes_;
    bool grounded_ = false;
};

// Whether CreateElement makes elements of that type (the master sheet keeps
// its type rules apart only for those).
bool CreatesElementOfType(std::string_view tag);

// The element for a tag, or nullptr where the engine's own must be made.
litehtml::element::ptr CreateElement(std::string_view tag,
                                     const std::shared_ptr<litehtml::document>& doc,
                                     HtmlPresentationStyles& styles, const HtmlMasterSheet& master);

}  // namespace lectern
