// The layout engine's window on the system: fonts, pictures, style sheets and
// painting on a QPainter, the form controls and the presentational elements it
// creates, and hooks through which the view hears of titles, link clicks,
// cursors and animation frames. It holds no widgets.
#pragma once

#include "controls/html/HtmlFonts.h"
#include "controls/html/HtmlFormElements.h"
#include "controls/html/HtmlForms.h"
#include "controls/html/HtmlImages.h"
#include "controls/html/HtmlLitehtml.h"
#include "controls/html/HtmlMasterSheet.h"
#include "controls/html/HtmlPresentation.h"
#include "controls/html/HtmlStyleBudget.h"
#include "controls/html/HtmlTableElement.h"

#include <QPainter>
#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lectern {

struct HtmlContainerHooks {
    std::function<void(const std::string& title)> caption;       // cp1251
    std::function<void(const std::string& link)> anchorClicked;  // cp1251, as written
    std::function<void(const std::string& cursor)> cursor;       // the CSS cursor name
    std::function<void()> repaint;                               // an animation moved on
};

struct HtmlAppearance {
    std::string fontName = "Times New Roman";
    int fontPixels = 16;
};

class HtmlContainer final : public litehtml::document_container {
public:
    // baseFolder: where relative references of the page resolve (cp1251, ends
    // in "/"; empty means the program folder).
    HtmlContainer(const HtmlMasterSheet& master, std::string baseFolder, HtmlAppearance appearance,
                  HtmlContainerHooks hooks);
    ~HtmlContainer();

    void SetViewport(const QSize& size) { viewport_ = size; }
    // Painting happens between these two; the engine's clipping is undone at the end.
    void BeginPaint(QPainter& painter);
    void EndPaint();

    HtmlFonts& Fonts() { return fonts_; }
    HtmlForm& Form() { return form_; }
    HtmlFormContext& FormContext() { return formContext_; }
    // The tables that go on from the one before (parts of a long table).
    const HtmlTableElement::Parts& ContinuedTables() const { return continuedTables_; }
    const std::string& Title() const { return title_; }
    const std::string& BaseFolder() const { return baseFolder_; }

    // After parsing: fields whose elements the engine dropped leave the form.
    void DropOrphanControls();
    // After layout: every field learns its box.
    void PlaceControls();
    // What the page's style sheets may still cost; linked sheets spend it.
    HtmlStyleBudget& Styles() { return styles_; }
    const HtmlStyleBudget& Styles() const { return styles_; }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element>
    create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
                   const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    // The full name of a reference; baseurl (UTF-8) wins over the page's base.
    std::string Resolve(const char* src, const char* baseurl) const;
    QImage Picture(const char* src, const char* baseurl);

    const HtmlMasterSheet& master_;
    std::string baseFolder_;
    HtmlAppearance appearance_;
    HtmlContainerHooks hooks_;
    HtmlFonts fonts_;
    HtmlImageCache images_;
    HtmlForm form_;
    HtmlFormContext formContext_;
    HtmlPresentationStyles presentation_;
    struct Control {
        std::weak_ptr<litehtml::element> element;
        HtmlControlElement* control;  // valid while element is
        HtmlFormField* field;
    };
    std::vector<Control> controls_;
    HtmlTableElement::Parts continuedTables_;
    std::string title_;
    QSize viewport_;
    QPainter* painter_ = nullptr;
    int clipDepth_ = 0;
    int imports_ = 0;
    HtmlStyleBudget styles_;
};

}  // namespace lectern
