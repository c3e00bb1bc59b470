/*
 * Shows one HTML document at a time in a scrolling widget and moves between pages through a
 * history. What starts from markup goes through ShowPage, which parses it into a document; Present
 * then swaps that document in, lays it out, settles the scroll position and sends the signals, and
 * kept documents enter at Present directly. Painting, the form widgets and the history share hpos_
 * and vpos_, so a new position is clamped to the laid-out size and passed on to the form widgets.
 * The old position must be remembered before the document is replaced, because RememberPosition
 * compares the history entry with what is shown.
 */
#include "controls/html/HtmlRenderer.h"

#include "controls/html/HtmlLinks.h"
#include "controls/html/HtmlResources.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace lectern {
namespace {

// A page's message names its file; a text shown from memory has none.
QString PageMessage(const std::string& text, const std::string& file)
{
    return ToQString(file.empty() ? text : text + ": " + file);
}

// At 96 pixels and 72 points to the inch, rounded to the nearest pixel: 12 points give 16, 10
// points give 13.33 and so 13.
int PointsToPixels(int points)
{
    return static_cast<int>(std::lround(points * 96 / 72.0));
}

std::string PictureHtml(std::string_view file)
{
    return "<img src=\"" + HtmlEscape(Cp1251ToUtf8(file)) + "\">";
}

}  // namespace

HtmlRenderer::HtmlRenderer(QWidget* parent) : QWidget(parent), master_(MasterStyleSheet())
{
    appearance_.fontPixels = PointsToPixels(fontPoints_);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer clears the background before a paint event, so paintEvent has to fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The page draws the focus mark of its fields.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The field widgets are direct children of this one, so a focus change matters when either
        // the widget left or the one entered has this as its parent.
        if ((old != nullptr && old->parentWidget() == this) || (now != nullptr && now->parentWidget() == this))
            update();
    });
    formWidgets_.SetReveal([this](const QRect& box) { Reveal(box); });
}

// Detaches the form widgets while the document whose form they were attached to still exists;
// members and child widgets are destroyed only after this body.
HtmlRenderer::~HtmlRenderer()
{
    formWidgets_.Attach(nullptr);
}

// Returns false, with the shown page untouched, when the file does not exist. The path is tried
// against the folder of the current page first and the program folder second.
bool HtmlRenderer::LoadFile(std::string_view name)
{
    const auto [file, anchor] = SplitAnchor(name);
    if (!PackFileExists(file)) {
        Messages().Show(ToQString("Не найден файл (HtmlView): "_cp + file), MessageKind::Error);
        return false;
    }
    emit loadProgress(HtmlLoadStage::Reading, 0);
    std::string current = ResolvePath(file, FolderOf(currentFile_));
    if (!PackFileExists(current))
        current = ResolvePath(file, ProgramFolder());
    // A picture file is shown as a page of its own, not read as text.
    if (IsPictureFile(file)) {
        LoadPicture(current);
        return true;
    }
    const ResourceFile pack(file);
    // Must be worked out before ShowPage, which overwrites currentFile_ and kind_. Loading the
    // shown page again keeps the scroll position and adds no history entry; another page starts at
    // its top or anchor and gets an entry.
    const bool same = document_ && kind_ == HtmlPageKind::Page && SameText(current, currentFile_);
    ShowPage({DecodePageText(pack.Bytes()), current, HtmlPageKind::Page, anchor, same, !same});
    return true;
}

void HtmlRenderer::LoadText(std::string_view text, std::string_view base)
{
    LoadBuffer(Cp1251ToUtf8(text), base);
}

// The text becomes a page of kind Text, whose history entry holds the document itself. The caller
// gets the same shared document and can hand it to ShowKept or ForgetKept later.
std::shared_ptr<HtmlDocument> HtmlRenderer::LoadKeptText(std::string_view text, std::string_view base)
{
    emit loadProgress(HtmlLoadStage::Reading, 0);
    const std::string file = base.empty() ? std::string() : ResolvePath(base, {});
    ShowPage({Cp1251ToUtf8(text), file, HtmlPageKind::Text, {}, false, true});
    return document_;
}

// Does nothing for a null page or the one already shown. A page found elsewhere in the history is
// reached by moving the history index, so no second entry appears for it.
void HtmlRenderer::ShowKept(const std::shared_ptr<HtmlDocument>& page)
{
    if (page == nullptr || page == document_)
        return;
    const int index = history_.IndexOfKept(*page);
    if (index >= 0 && index != history_.Index()) {
        SetHistoryIndex(index);
        return;
    }
    // The current entry under a page shown without one of its own comes back
    // where the reader was; a page the history has dropped becomes the
    // newest entry again.
    const bool dropped = index < 0;
    if (dropped)
        RememberPosition();
    // Presents the existing document without parsing it again. Only a dropped page is added to the
    // history; otherwise its entry is the current one and the position stored there is restored
    // below.
    Present(page, {{}, page->Container().BaseFolder(), HtmlPageKind::Text, {}, false, dropped});
    if (!dropped)
        SetVertPosition(history_.At(index).position);
}

void HtmlRenderer::ForgetKept(const HtmlDocument& page)
{
    const int index = history_.IndexOfKept(page);
    if (index < 0)
        return;
    history_.Remove(index);
    emit historyChanged();
}

void HtmlRenderer::LoadLines(const std::vector<std::string>& lines)
{
    LoadText(JoinLines(lines), {});
}

// Never adds a history entry, unlike the file, picture and kept-text loaders. The scroll position
// survives when the new bytes come under the same resolved file name as the page on show.
void HtmlRenderer::LoadBuffer(std::string_view bytes, std::string_view base)
{
    emit loadProgress(HtmlLoadStage::Reading, 0);
    const std::string file = base.empty() ? std::string() : ResolvePath(base, {});
    const bool same = document_ && SameText(file, currentFile_);
    ShowPage({DecodePageText(bytes), file, HtmlPageKind::Page, {}, same, false});
}

void HtmlRenderer::LoadPicture(std::string_view file)
{
    emit loadProgress(HtmlLoadStage::Reading, 0);
    const bool same = document_ && kind_ == HtmlPageKind::Picture && SameText(file, currentFile_);
    ShowPage({PictureHtml(file), std::string(file), HtmlPageKind::Picture, {}, same, !same});
}

std::string HtmlRenderer::Title() const
{
    return document_ ? document_->Title() : std::string();
}

HtmlPageSource HtmlRenderer::PageSource() const
{
    if (!document_)
        return {};
    return {document_->Source(), FolderOf(currentFile_), currentFile_};
}

// Parses the markup with the current appearance and hands the result to Present. A page that
// failed to parse or was cut short is still presented, after an error message.
void HtmlRenderer::ShowPage(Show show)
{
    emit loadProgress(HtmlLoadStage::Parsing, 30);
    // Has to come before Present, while document_ and vpos_ still describe the page being left.
    if (show.addHistory)
        RememberPosition();
    HtmlContainerHooks hooks;
    // The hook only records the link; nothing is followed from inside the document's own call.
    hooks.anchorClicked = [this](const std::string& link) {
        clickedLink_ = link;
    };
    hooks.cursor = [this](const std::string& cursor) {
        SetCursorShape(cursor);
    };
    hooks.repaint = [this] {
        update();
    };
    auto document = std::make_shared<HtmlDocument>(master_, show.html, FolderOf(show.file),
                                                   appearance_, std::move(hooks));
    if (!document->Parsed())
        Messages().Show(PageMessage("Страница не может быть показана"_cp, show.file), MessageKind::Error);
    else if (document->Cut())
        Messages().Show(PageMessage("Страница слишком велика и показана не полностью"_cp, show.file),
                        MessageKind::Error);
    Present(std::move(document), std::move(show));
}

// The common end of every page change. The order matters: old form detached, document swapped,
// laid out, new form attached, position settled, history entry added, and only then the scroll
// signals sent.
void HtmlRenderer::Present(std::shared_ptr<HtmlDocument> document, Show show)
{
    // The widgets must let go of the old form first, since the assignment below may release the
    // last reference to its document.
    formWidgets_.Attach(nullptr);
    document_ = std::move(document);
    currentFile_ = show.file;
    kind_ = show.kind;
    selecting_ = false;
    anchorPoint_ = focusPoint_ = {};
    pressedLink_.clear();
    focusedLink_ = -1;
    const int oldH = hpos_;
    const int oldV = vpos_;

    emit loadProgress(HtmlLoadStage::Layout, 60);
    // A slot may resize this widget, for example by showing a scroll bar. While replacing_ is set,
    // resizeEvent leaves the document alone, and the Layout call below then uses the final width.
    replacing_ = true;
    emit aboutToLayOut(*document_);
    replacing_ = false;
    document_->Layout(std::max(1, width()), height());
    formWidgets_.Attach(&document_->Form());
    hpos_ = 0;
    vpos_ = 0;
    // An anchor that is found wins over the kept position; one that is not found falls back to it.
    // With a page 1000 high in a view of 400, an old position of 700 is clamped to 600.
    if (show.anchor.empty() || !ScrollToAnchorTop(show.anchor)) {
        if (show.keepPosition) {
            hpos_ = std::clamp(oldH, 0, HorzMaxPosition());
            vpos_ = std::clamp(oldV, 0, VertMaxPosition());
        }
    }
    if (show.addHistory) {
        // Added after the position is settled, because ShownEntry copies vpos_ into the entry.
        history_.Add(ShownEntry());
        emit historyChanged();
    }
    formWidgets_.Place(QPoint(hpos_, vpos_));
    update();
    emit layoutChanged();
    emit scrolled();
    emit loadProgress(HtmlLoadStage::Done, 100);
}

// Lays out the same document for the present width, dropping the selection and pulling the
// position back into the new range. It sends no signal: the callers emit layoutChanged themselves.
void HtmlRenderer::Relayout()
{
    if (!document_)
        return;
    document_->Layout(std::max(1, width()), height());
    anchorPoint_ = focusPoint_ = {};
    // The same page keeps its links in the same order.
    if (focusedLink_ >= static_cast<int>(document_->Links().size()))
        focusedLink_ = -1;
    hpos_ = std::clamp(hpos_, 0, HorzMaxPosition());
    vpos_ = std::clamp(vpos_, 0, VertMaxPosition());
    formWidgets_.Place(QPoint(hpos_, vpos_));
    update();
}

void HtmlRenderer::EnsureLayout()
{
    // Uses the same floor of 1 as the Layout calls, so a widget of width 0 is not taken for one
    // whose width has changed.
    if (document_ && document_->LayoutWidth() != std::max(1, width())) {
        Relayout();
        emit layoutChanged();
    }
}

// Parses the page's source again, because the appearance is given to a document when it is made.
// The position is kept as far as the new size allows, and the history gets no entry.
void HtmlRenderer::Rebuild()
{
    if (!document_)
        return;
    ShowPage({document_->Source(), currentFile_, kind_, {}, true, false});
}

HtmlHistoryEntry HtmlRenderer::ShownEntry() const
{
    HtmlHistoryEntry entry;
    entry.file = currentFile_;
    entry.title = Title();
    entry.position = vpos_;
    entry.kind = kind_;
    // Pages and pictures can be made again from their file name, but text from memory cannot, so
    // its entry shares ownership of the document and keeps it alive.
    if (kind_ == HtmlPageKind::Text)
        entry.kept = document_;
    return entry;
}

bool HtmlRenderer::Showing(const HtmlHistoryEntry& entry) const
{
    if (!document_)
        return false;
    // Kept text is compared by document, not by name, since several texts may have the same base
    // or none.
    if (entry.kept)
        return entry.kept == document_;
    return entry.kind == kind_ && SameText(entry.file, currentFile_);
}

void HtmlRenderer::RememberPosition()
{
    HtmlHistoryEntry* entry = history_.Current();
    if (entry && Showing(*entry))
        entry->position = vpos_;
}

// Goes to an entry without adding one. If its page is already shown, as after a jump to an anchor,
// only the scroll position changes.
void HtmlRenderer::SetHistoryIndex(int index)
{
    if (!history_.CanGo(index))
        return;
    RememberPosition();
    // Read after RememberPosition, so that going to the current index finds the position just
    // stored. It is a copy because loading emits signals whose slots may change the history.
    const HtmlHistoryEntry entry = history_.At(index);
    const int previous = history_.Index();
    history_.SetIndex(index);
    if (!Showing(entry)) {
        if (entry.kept) {
            Present(entry.kept, {{}, entry.file, entry.kind, {}, false, false});
        } else if (entry.kind == HtmlPageKind::Picture) {
            ShowPage(
                {PictureHtml(entry.file), entry.file, HtmlPageKind::Picture, {}, false, false});
        } else if (!PackFileExists(entry.file)) {
            // The file has gone since it was visited: the index returns to the entry whose page is
            // still on show.
            history_.SetIndex(previous);
            Messages().Show(ToQString("Не найден файл (HtmlView): "_cp + entry.file),
                            MessageKind::Error);
            return;
        } else {
            emit loadProgress(HtmlLoadStage::Reading, 0);
            const ResourceFile pack(entry.file);
            ShowPage(
                {DecodePageText(pack.Bytes()), entry.file, HtmlPageKind::Page, {}, false, false});
        }
    }
    // The page was presented at its top, so the stored position is applied here, clamped in case
    // the layout is now shorter.
    SetVertPosition(entry.position);
    emit historyChanged();
}

void HtmlRenderer::ClickLink(std::string_view link)
{
    // A slot may delete this widget while handling the click, so members are touched afterwards
    // only if the guarded pointer is still set.
    const QPointer<HtmlRenderer> alive(this);
    bool handled = false;
    emit hotSpotClicked(std::string(link), &handled);
    if (alive && !handled)
        FollowLink(link);
}

void HtmlRenderer::FollowLink(std::string_view link)
{
    const HtmlLinkTarget target = DefaultLinkTarget(link, currentFile_);
    switch (target.kind) {
    case HtmlLinkTarget::Kind::Anchor: {
        const std::optional<int> top =
            document_ ? document_->AnchorTop(target.anchor) : std::nullopt;
        if (!top)
            return;
        // The entry being left gets the old position and the new entry the anchor's. Jumping from
        // 200 to 900 leaves entries at 200 and 900, so going back returns to 200.
        RememberPosition();
        SetVertPosition(*top);
        history_.Add(ShownEntry());
        emit historyChanged();
        return;
    }
    case HtmlLinkTarget::Kind::Page:
        if (document_ && kind_ == HtmlPageKind::Page && SameText(target.file, currentFile_)) {
            ScrollToAnchor(target.anchor);
            return;
        }
        LoadFile(target.anchor.empty() ? target.file : target.file + "#" + target.anchor);
        return;
    case HtmlLinkTarget::Kind::Picture:
        LoadPicture(target.file);
        return;
    case HtmlLinkTarget::Kind::None:
        return;
    }
}

std::string HtmlRenderer::LinkAt(QPoint point) const
{
    return document_ ? document_->LinkAt(ToDocument(point)) : std::string();
}

// Sets vpos_ without moving the form widgets or sending scrolled, as Present does both once at its
// end. ScrollToAnchor is the variant for a page already on show.
bool HtmlRenderer::ScrollToAnchorTop(std::string_view name)
{
    const std::optional<int> top = document_ ? document_->AnchorTop(name) : std::nullopt;
    if (!top)
        return false;
    vpos_ = std::clamp(*top, 0, VertMaxPosition());
    return true;
}

bool HtmlRenderer::ScrollToAnchor(std::string_view name)
{
    const std::optional<int> top = document_ ? document_->AnchorTop(name) : std::nullopt;
    if (!top)
        return false;
    SetVertPosition(*top);
    return true;
}

std::vector<HtmlFormControl*> HtmlRenderer::FormControls() const
{
    return document_ ? document_->Form().Controls() : std::vector<HtmlFormControl*>();
}

QWidget* HtmlRenderer::FormWidget(const HtmlFormControl& control) const
{
    // Only controls that are form fields can have a widget; for others the result is nullptr.
    const auto* field = dynamic_cast<const HtmlFormField*>(&control);
    return field ? formWidgets_.WidgetOf(*field) : nullptr;
}

void HtmlRenderer::SelectAll()
{
    if (!document_)
        return;
    anchorPoint_ = document_->Text().Start();
    focusPoint_ = document_->Text().End();
    update();
}

void HtmlRenderer::ClearSelection()
{
    anchorPoint_ = focusPoint_ = {};
    update();
}

bool HtmlRenderer::HasSelection() const
{
    return document_ && anchorPoint_ != focusPoint_;
}

std::string HtmlRenderer::SelectedText() const
{
    if (!HasSelection())
        return {};
    // Converted to code page 1251, which cannot hold every character of a page; CopyToClipboard
    // takes the Unicode text instead.
    return Utf8ToCp1251(document_->Text().PlainText(anchorPoint_, focusPoint_));
}

QString HtmlRenderer::SelectedHtml() const
{
    if (!HasSelection())
        return {};
    return QString::fromStdString(
        document_->Text().Html(anchorPoint_, focusPoint_, document_->Root()));
}

void HtmlRenderer::CopyToClipboard() const
{
    if (!HasSelection())
        return;
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(document_->Text().PlainText(anchorPoint_, focusPoint_)));
    mime->setHtml(SelectedHtml());
    // The clipboard takes ownership of the mime data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void HtmlRenderer::SetNoSelect(bool noSelect)
{
    noSelect_ = noSelect;
    selecting_ = false;
}

void HtmlRenderer::SetDefaultBackground(const QColor& color)
{
    background_ = color;
    update();
}

void HtmlRenderer::SetDefaultFontName(std::string_view name)
{
    if (name.empty() || name == appearance_.fontName)
        return;
    appearance_.fontName = std::string(name);
    Rebuild();
}

void HtmlRenderer::SetDefaultFontSize(int points)
{
    // Beyond this the fonts draw no larger, and the page's sizes in em would
    // outgrow whole numbers.
    constexpr int kMaxFontPoints = 1500;
    // Limited before the comparison, so asking for 2000 points twice rebuilds the page only once.
    // The limit of 1500 points comes to 2000 pixels.
    points = std::min(points, kMaxFontPoints);
    if (points <= 0 || points == fontPoints_)
        return;
    fontPoints_ = points;
    appearance_.fontPixels = PointsToPixels(points);
    Rebuild();
}

int HtmlRenderer::HorzRangeMax() const
{
    return document_ ? document_->Width() : 0;
}

int HtmlRenderer::VertRangeMax() const
{
    return document_ ? document_->Height() : 0;
}

// The furthest scroll offset, never negative: a page 1000 wide in a view of 400 gives 600, and one
// narrower than the view gives 0.
int HtmlRenderer::HorzMaxPosition() const
{
    return std::max(0, HorzRangeMax() - width());
}

int HtmlRenderer::VertMaxPosition() const
{
    return std::max(0, VertRangeMax() - height());
}

void HtmlRenderer::SetHorzPosition(int position)
{
    position = std::clamp(position, 0, HorzMaxPosition());
    if (position == hpos_)
        return;
    hpos_ = position;
    Scrolled();
}

void HtmlRenderer::SetVertPosition(int position)
{
    position = std::clamp(position, 0, VertMaxPosition());
    // Stopping at an unchanged position also ends the loop that would arise if a slot of scrolled
    // set the same position again.
    if (position == vpos_)
        return;
    vpos_ = position;
    Scrolled();
}

void HtmlRenderer::Scrolled()
{
    formWidgets_.Place(QPoint(hpos_, vpos_));
    update();
    emit scrolled();
}

void HtmlRenderer::SetCursorShape(const std::string& cursor)
{
    // The link cursor, when one is set, replaces the pointing hand. Shapes are compared first so
    // that repeated calls do not set the same cursor again.
    if (cursor == "pointer" && linkCursor_) {
        if (this->cursor().shape() != linkCursor_->shape())
            setCursor(*linkCursor_);
        return;
    }
    const Qt::CursorShape shape = cursor == "pointer" ? Qt::PointingHandCursor
        : cursor == "text"                            ? Qt::IBeamCursor
                                                      : Qt::ArrowCursor;
    if (this->cursor().shape() != shape)
        setCursor(shape);
}

void HtmlRenderer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    if (!document_)
        return;
    // Scrolling moves the page the opposite way: at vpos_ 150 the document's top is drawn at -150.
    const QPoint origin(-hpos_, -vpos_);
    document_->Paint(painter, origin, event->rect());
    if (HasSelection()) {
        QColor highlight = palette().color(QPalette::Highlight);
        // About 38 percent opaque (96 of 255), because the highlight is painted over the text and
        // must let it show through.
        highlight.setAlpha(96);
        document_->Text().Highlight(painter, anchorPoint_, focusPoint_, origin, event->rect(),
                                    document_->Fonts(), highlight);
    }
    PaintFocusMark(painter, origin);
}

void HtmlRenderer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!document_ || replacing_)
        return;
    // Only a new width calls for a new layout. With the height alone changed the position is
    // clamped again: a view growing from 400 to 600 over a page 1000 high moves position 600 back
    // to 400.
    if (document_->LayoutWidth() != std::max(1, width())) {
        Relayout();
    } else {
        hpos_ = std::clamp(hpos_, 0, HorzMaxPosition());
        vpos_ = std::clamp(vpos_, 0, VertMaxPosition());
        formWidgets_.Place(QPoint(hpos_, vpos_));
    }
    emit layoutChanged();
}

}  // namespace lectern
