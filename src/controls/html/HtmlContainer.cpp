/*
 * Answers the layout engine's callbacks with Qt: measures and paints text, boxes and pictures,
 * resolves references, reads style sheets and makes the element for a tag. Base folders, titles
 * and field attributes are kept in cp1251 while the engine speaks UTF-8, so strings are converted
 * where they cross. The clip callbacks act on the painter stored between BeginPaint and EndPaint.
 * Form controls are recorded in create_element during parsing, thinned out by DropOrphanControls
 * and given their boxes by PlaceControls after layout.
 */
#include "controls/html/HtmlContainer.h"

#include "controls/html/HtmlDrawing.h"
#include "controls/html/HtmlFilter.h"
#include "controls/html/HtmlResources.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_set>

namespace lectern {
namespace {

// Style sheets that import each other would never end; this many are plenty.
constexpr int kMaxImports = 32;
constexpr int kScreenDpi = 96;

QString FromUtf8(const char* text)
{
    // A null pointer reads as an empty string, so callers need no test of their own.
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

// Members are initialised in the order the header declares them: fonts_ takes its name from
// appearance_, which is filled by then, and not from the moved-out parameter. The picture cache's
// callback captures this, so the container has to stay at one address. The master sheet is held by
// reference and must outlive it.
HtmlContainer::HtmlContainer(const HtmlMasterSheet& master, std::string baseFolder,
                             HtmlAppearance appearance, HtmlContainerHooks hooks)
    : master_(master), baseFolder_(std::move(baseFolder)), appearance_(std::move(appearance)),
      hooks_(std::move(hooks)), fonts_(appearance_.fontName),
      images_([](const std::string& name) { return ReadReferencedFile(name); },
              [this] {
                  // Calling an empty std::function throws, so a hook is tested before it is
                  // called, here and in the callbacks below.
                  if (hooks_.repaint)
                      hooks_.repaint();
              }),
      formContext_(fonts_)
{
}

HtmlContainer::~HtmlContainer() = default;

void HtmlContainer::BeginPaint(QPainter& painter)
{
    // A plain pointer is kept: the painter has to live until EndPaint.
    painter_ = &painter;
    clipDepth_ = 0;
}

void HtmlContainer::EndPaint()
{
    // Every set_clip saved the painter once. Saves still open are restored here, so two clips left
    // open mean two restores and the caller gets back the state it handed in.
    while (painter_ && clipDepth_ > 0) {
        painter_->restore();
        --clipDepth_;
    }
    painter_ = nullptr;
}

void HtmlContainer::DropOrphanControls()
{
    // An expired weak pointer means that the engine destroyed the element. The fields are gathered
    // first, because erasing the records loses the pointers to them.
    std::unordered_set<const HtmlFormField*> orphans;
    for (const Control& control : controls_) {
        if (control.element.expired())
            orphans.insert(control.field);
    }
    if (orphans.empty())
        return;
    // The records go before the fields, so that no record is left pointing at a removed field.
    std::erase_if(controls_, [](const Control& control) { return control.element.expired(); });
    form_.Remove(orphans);
}

void HtmlContainer::PlaceControls()
{
    for (const Control& control : controls_) {
        const auto element = control.element.lock();
        // The raw control pointer may be followed only once lock() has succeeded; the local shared
        // pointer then keeps the element alive through the block. A control that was not laid out
        // gets a null box instead of the one from an earlier layout.
        if (element && control.control->LaidOut())
            control.field->SetBox(ToQRect(element->get_placement()));
        else
            control.field->SetBox(QRect());
    }
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                              int weight, litehtml::font_style italic,
                                              unsigned int decoration, litehtml::font_metrics* fm)
{
    return fonts_.Create(faceName, size, weight, italic == litehtml::fontStyleItalic, decoration,
                         fm);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    fonts_.Delete(hFont);
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    return fonts_.TextWidth(text ? text : "", hFont);
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                              litehtml::uint_ptr hFont, litehtml::web_color color,
                              const litehtml::position& pos)
{
    const HtmlFont* font = fonts_.Find(hFont);
    // A handle the font table does not know draws nothing.
    if (!hdc || !font)
        return;
    // The handle is the address of the QPainter that HtmlDocument::Paint gave to the engine's draw
    // call.
    auto& painter = *reinterpret_cast<QPainter*>(hdc);
    const QRect box = ToQRect(pos);
    // Text is placed by its baseline, which lies the font's descent above the bottom of the box: a
    // box at y 100, 18 high, with a descent of 4 gives 114.
    const QPoint baseline(box.x(), box.y() + box.height() - font->metrics.descent());
    if (const QTextLayout* shaped = font->Shaped(text, painter))
        DrawTextRun(painter, font->font, *shaped, baseline, box.width(), ToQColor(color));
    else
        DrawTextRun(painter, font->font, FromUtf8(text), baseline, box.width(), ToQColor(color));
}

int HtmlContainer::pt_to_px(int pt) const
{
    // A length no page needs is cut before it is scaled, as the filter cuts
    // sizes in attributes.
    const int bounded = std::clamp(pt, -kMaxAttributeLength, kMaxAttributeLength);
    // 12 pt gives 1152 / 72 = 16 px; 10 pt gives 13.33, rounded to 13.
    return static_cast<int>(std::lround(bounded * kScreenDpi / 72.0));
}

int HtmlContainer::get_default_font_size() const
{
    return appearance_.fontPixels;
}

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const
{
    // The pointer leads into appearance_, so it holds as long as the container lives and the name
    // is not changed.
    return appearance_.fontName.c_str();
}

std::string HtmlContainer::Resolve(const char* src, const char* baseurl) const
{
    // The engine's base comes in UTF-8, baseFolder_ is cp1251 already; hence one is converted and
    // the other is not.
    const std::string base = baseurl && *baseurl ? Utf8ToCp1251(baseurl) : baseFolder_;
    return ResolveReference(src ? src : "", base);
}

QImage HtmlContainer::Picture(const char* src, const char* baseurl)
{
    if (!src || !*src)
        return {};
    return images_.Frame(Resolve(src, baseurl));
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    if (hdc)
        DrawListMarker(*reinterpret_cast<QPainter*>(hdc), marker,
                       Picture(marker.image.c_str(), marker.baseurl));
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    // The picture itself is not used here. The call puts the request to the cache under the same
    // resolved name that get_image_size and Picture use later.
    if (src && *src)
        images_.Get(Resolve(src, baseurl));
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz)
{
    // Set before the tests, so that an empty source or a picture the cache cannot give reports 0
    // by 0.
    sz.width = 0;
    sz.height = 0;
    if (!src || !*src)
        return;
    if (const HtmlPicture* picture = images_.Get(Resolve(src, baseurl))) {
        sz.width = picture->Size().width();
        sz.height = picture->Size().height();
    }
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    if (hdc)
        DrawBackground(*reinterpret_cast<QPainter*>(hdc), bg,
                       Picture(bg.image.c_str(), bg.baseurl.c_str()));
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool)
{
    if (hdc)
        DrawBorders(*reinterpret_cast<QPainter*>(hdc), borders, draw_pos);
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption)
{
    // Runs of white space, line breaks included, shrink to one space and the ends are trimmed, so
    // a title broken over two source lines reads as one.
    title_ = Utf8ToCp1251(FromUtf8(caption).simplified().toStdString());
    if (hooks_.caption)
        hooks_.caption(title_);
}

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    if (!base_url || !*base_url)
        return;
    // The new base resolves against the current one, so a second call builds on the first.
    const std::string resolved = ResolveReference(base_url, baseFolder_);
    // A name ending in "/" is a folder already; another is taken for a file and cut to its folder,
    // which keeps baseFolder_ usable as a base.
    baseFolder_ = resolved.ends_with('/') ? resolved : FolderOf(resolved);
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>& doc,
                         const litehtml::element::ptr& el)
{
    // The engine itself reads only rel="stylesheet" written in lower case.
    const char* rel = el->get_attr("rel");
    const char* href = el->get_attr("href");
    // rel="StyleSheet" goes on to the code below. The lower-case spelling is left to the engine,
    // since handling it here too would add the sheet twice.
    if (!rel || !href || !*href || std::strcmp(rel, "stylesheet") == 0
        || !SameText(rel, "stylesheet"))
        return;
    litehtml::tstring text;
    litehtml::tstring baseurl;
    // The empty baseurl makes the link resolve against the page's base. On success import_css puts
    // the sheet's own folder there, and add_stylesheet gets that for the references inside the
    // sheet.
    import_css(text, href, baseurl);
    if (!text.empty())
        doc->add_stylesheet(text.c_str(), baseurl.c_str(), el->get_attr("media"));
}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    if (hooks_.anchorClicked && url)
        hooks_.anchorClicked(Utf8ToCp1251(url));
}

void HtmlContainer::set_cursor(const litehtml::tchar_t* cursor)
{
    if (hooks_.cursor)
        hooks_.cursor(cursor ? cursor : "auto");
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    // The change of case is made on Unicode text, so Cyrillic letters change too, which a bytewise
    // change of UTF-8 would not do.
    QString shown = QString::fromStdString(text);
    switch (tt) {
    case litehtml::text_transform_uppercase:
        shown = shown.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        shown = shown.toLower();
        break;
    case litehtml::text_transform_capitalize:
        if (!shown.isEmpty())
            shown[0] = shown[0].toUpper();
        break;
    default:
        return;
    }
    text = shown.toStdString();
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                               litehtml::tstring& baseurl)
{
    // Cleared first, so a refused or unreadable sheet leaves an empty text, which link tests for.
    text.clear();
    if (url.empty() || imports_ >= kMaxImports)
        return;
    // Attempts are counted, failed reads too, and the count is not reset: linked sheets and nested
    // imports share it, and the 33rd call returns nothing.
    ++imports_;
    const std::string name = Resolve(url.c_str(), baseurl.c_str());
    if (auto sheet = ReadStyleSheet(name)) {
        // The order matters: the bytes are decoded, the decoded text is cleaned, and what remains
        // is charged to the page's style budget.
        text = styles_.Bound(SafeStyleText(DecodePageText(sheet->bytes)));
        // baseurl works both ways: the importer's base was read above, and now it becomes this
        // sheet's folder, in UTF-8 because Resolve converts it back.
        baseurl = Cp1251ToUtf8(FolderOf(sheet->name));
    }
}

void HtmlContainer::set_clip(const litehtml::position& pos,
                             const litehtml::border_radiuses& bdr_radius, bool valid_x,
                             bool valid_y)
{
    if (!painter_)
        return;
    const QRect box = ToQRect(pos);
    // An axis that is not valid stays open: it runs from -kFarthestPixel over twice that length,
    // which cuts nothing within that range.
    const QRect rect(valid_x ? box.x() : -kFarthestPixel, valid_y ? box.y() : -kFarthestPixel,
                     valid_x ? box.width() : 2 * kFarthestPixel, valid_y ? box.height() : 2 * kFarthestPixel);
    // Saved before the clip narrows, so that del_clip brings back the outer one. Intersecting
    // keeps an inner clip within those around it.
    painter_->save();
    ++clipDepth_;
    const bool rounded = bdr_radius.top_left_x || bdr_radius.top_right_x || bdr_radius.bottom_left_x
        || bdr_radius.bottom_right_x;
    if (rounded && valid_x && valid_y)
        painter_->setClipPath(RoundedRect(rect, bdr_radius), Qt::IntersectClip);
    else
        painter_->setClipRect(rect, Qt::IntersectClip);
}

void HtmlContainer::del_clip()
{
    // The depth test keeps a surplus call from undoing a state that the caller of BeginPaint had
    // saved.
    if (painter_ && clipDepth_ > 0) {
        painter_->restore();
        --clipDepth_;
    }
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, viewport_.width(), viewport_.height());
}

std::shared_ptr<litehtml::element>
HtmlContainer::create_element(const litehtml::tchar_t* tag_name,
                              const litehtml::string_map& attributes,
                              const std::shared_ptr<litehtml::document>& doc)
{
    const std::string_view tag(tag_name ? tag_name : "");
    if (tag == "input" || tag == "select" || tag == "textarea") {
        std::map<std::string, std::string> values;
        for (const auto& [name, value] : attributes)
            values[LowerCase(name)] = Utf8ToCp1251(value);
        // An input without a type attribute stays a one-line field.
        HtmlFieldLook look = HtmlFieldLook::Line;
        if (tag == "select")
            look = HtmlFieldLook::List;
        else if (tag == "textarea")
            look = HtmlFieldLook::Area;
        else if (const auto type = values.find("type"); type != values.end())
            look = InputLook(type->second);
        // The type is read above because values is moved away here. The record below keeps the
        // field's address, so the field must not move within the form.
        HtmlFormField& field = form_.Add(look, std::move(values));
        if (field.HasAttribute("checked"))
            field.SetChecked(true);
        auto element = std::make_shared<HtmlControlElement>(doc, field, formContext_, presentation_,
                                                            master_.TypeStyle(tag));
        // The record holds the element weakly; a strong pointer would keep dropped elements alive
        // and DropOrphanControls would find no orphans.
        controls_.push_back({element, element.get(), &field});
        return element;
    }
    litehtml::element::ptr element = CreateElement(tag, doc, presentation_, master_);
    // Marked tables are remembered in the order they are created; HtmlDocument matches their
    // column widths through this list.
    if (tag == "table" && attributes.contains(std::string(kContinuedTable))) {
        if (auto table = std::dynamic_pointer_cast<HtmlTableElement>(element))
            continuedTables_.push_back(table);
    }
    return element;
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = viewport_.width();
    media.height = viewport_.height();
    // Without a primary screen the viewport stands in for the device size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    media.device_width = screen ? screen->size().width() : viewport_.width();
    media.device_height = screen ? screen->size().height() : viewport_.height();
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    // The same density as in pt_to_px, so that resolution queries agree with the lengths on the
    // page.
    media.resolution = kScreenDpi;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "ru";
    culture.clear();
}

}  // namespace lectern
