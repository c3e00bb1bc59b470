// One page as the layout engine holds it, apart from any widget: parsed from
// the filtered text, laid out at a width, painted on any QPainter (the screen,
// a printed page) with a clip rectangle, and asked about links, anchors, form
// controls and text.
#pragma once

#include "controls/html/HtmlContainer.h"
#include "controls/html/HtmlFilter.h"
#include "controls/html/HtmlLitehtml.h"
#include "controls/html/HtmlSelection.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A link of the laid-out page: where it leads (cp1251, as written) and the
// boxes it covers in document coordinates, one per line it runs over.
struct HtmlLink {
    std::string href;
    std::vector<QRect> boxes;
    QRect Bounds() const;
};

class HtmlDocument {
public:
    // html: the page as UTF-8, unfiltered; baseFolder as for HtmlContainer;
    // limits: the page filter's.
    HtmlDocument(HtmlMasterSheet& master, std::string_view html, std::string baseFolder,
                 HtmlAppearance appearance, HtmlContainerHooks hooks,
                 const HtmlFilterLimits& limits = {});
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // The page as it was given: UTF-8, unfiltered.
    const std::string& Source() const { return source_; }
    // False when the engine gave up on the page; an empty page stands in.
    bool Parsed() const { return parsed_; }
    // True when the page was too costly to lay out whole and was cut off.
    bool Cut() const { return cut_; }
    // How many elements the page has (as the page filter wrote them).
    double Elements() const { return container_->Styles().Shape().elements; }

    // Lays the page out for a view of that size; the width decides the lines.
    void Layout(int width, int viewportHeight);
    int LayoutWidth() const { return layoutWidth_; }
    // The laid-out size; at least the layout width.
    int Width() const;
    int Height() const;

    // Paints the page with its origin at origin; only clip needs to be right.
    void Paint(QPainter& painter, QPoint origin, const QRect& clip);
    // Draws the form controls themselves (for painting without widgets).
    void SetPaintFormControls(bool paint) { container_->FormContext().paintControls = paint; }

    // The link target (cp1251, as written) under a point in document
    // coordinates; empty when there is none.
    std::string LinkAt(QPoint point) const;
    // Where an anchor (an id, or the name of an <a>) begins; cp1251 name.
    std::optional<int> AnchorTop(std::string_view name) const;
    const std::string& Title() const { return container_->Title(); }
    // The <a href> elements that have a box, in page order; made afresh by
    // every layout.
    const std::vector<HtmlLink>& Links() const { return links_; }

    // The engine's own pointer handling (hover and active styles, clicks on
    // links through the anchorClicked hook). True when something must be redrawn.
    bool MouseOver(QPoint point, QPoint client);
    bool MouseLeave();
    bool LeftDown(QPoint point, QPoint client);
    bool LeftUp(QPoint point, QPoint client);

    HtmlForm& Form() { return container_->Form(); }
    HtmlFonts& Fonts() { return container_->Fonts(); }
    HtmlContainer& Container() { return *container_; }
    const litehtml::element::ptr Root() const;
    // The text runs of the current layout.
    const HtmlTextLayout& Text();

private:
    void CollectLinks();

    std::string source_;
    std::unique_ptr<HtmlContainer> container_;
    litehtml::document::ptr document_;
    std::optional<HtmlTextLayout> text_;
    std::vector<HtmlLink> links_;
    int layoutWidth_ = -1;
    QSize viewport_;
    bool parsed_ = true;
    bool cut_ = false;
};

}  // namespace lectern
