#include "controls/html/HtmlRenderer.h"

#include "controls/html/HtmlLinks.h"
#include "controls/html/HtmlResources.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectern {
namespace {

int PointsToPixels(int points)
{
    return static_cast<int>(std::lround(points * 96 / 72.0));
}

std::string PictureHtml(std::string_view file)
{
    std::string escaped;
    for (char c : Cp1251ToUtf8(file)) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return "<img src=\"" + escaped + "\">";
}

// The position along one direction that shows the span [start, start +
// length) in a view of that size, moving as little as it can; a span larger
// than the view shows its beginning.
int Revealing(int position, int view, int start, int length)
{
    if (start < position || length > view)
        return start;
    if (start + length > position + view)
        return start + length - view;
    return position;
}

}  // namespace

HtmlRenderer::HtmlRenderer(QWidget* parent) : QWidget(parent), master_(MasterStyleSheet())
{
    appearance_.fontPixels = PointsToPixels(fontPoints_);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

HtmlRenderer::~HtmlRenderer()
{
    formWidgets_.Attach(nullptr);
}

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
    const bool same = document_ && kind_ == HtmlPageKind::Page && SameText(current, currentFile_);
    ShowPage({DecodePageText(pack.Bytes()), current, HtmlPageKind::Page, anchor, same, !same});
    return true;
}

void HtmlRenderer::LoadText(std::string_view text, std::string_view base)
{
    LoadBuffer(Cp1251ToUtf8(text), base);
}

void HtmlRenderer::LoadLines(const std::vector<std::string>& lines)
{
    LoadText(JoinLines(lines), {});
}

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
    return source_;
}

void HtmlRenderer::ShowPage(Show show)
{
    emit loadProgress(HtmlLoadStage::Parsing, 30);
    if (show.addHistory)
        RememberPosition();
    HtmlContainerHooks hooks;
    hooks.anchorClicked = [this](const std::string& link) {
        clickedLink_ = link;
    };
    hooks.cursor = [this](const std::string& cursor) {
        SetCursorShape(cursor);
    };
    hooks.repaint = [this] {
        update();
    };
    const std::string base = FolderOf(show.file);
    auto document =
        std::make_unique<HtmlDocument>(master_, show.html, base, appearance_, std::move(hooks));
    if (!document->Parsed())
        Messages().Show(ToQString("Страница не может быть показана: "_cp + show.file),
                        MessageKind::Error);
    else if (document->Cut())
        Messages().Show(
            ToQString("Страница слишком велика и показана не полностью: "_cp + show.file),
            MessageKind::Error);

    formWidgets_.Attach(nullptr);
    document_ = std::move(document);
    source_ = {std::move(show.html), base, show.file};
    currentFile_ = show.file;
    kind_ = show.kind;
    selecting_ = false;
    anchorPoint_ = focusPoint_ = {};
    pressedLink_.clear();
    focusedLink_ = -1;
    const int oldH = hpos_;
    const int oldV = vpos_;

    emit loadProgress(HtmlLoadStage::Layout, 60);
    document_->Layout(std::max(1, width()), height());
    formWidgets_.Attach(&document_->Form());
    hpos_ = 0;
    vpos_ = 0;
    if (show.anchor.empty() || !ScrollToAnchorTop(show.anchor)) {
        if (show.keepPosition) {
            hpos_ = std::clamp(oldH, 0, HorzMaxPosition());
            vpos_ = std::clamp(oldV, 0, VertMaxPosition());
        }
    }
    if (show.addHistory) {
        history_.Add({currentFile_, Title(), vpos_, kind_});
        emit historyChanged();
    }
    formWidgets_.Place(QPoint(hpos_, vpos_));
    update();
    emit layoutChanged();
    emit scrolled();
    emit loadProgress(HtmlLoadStage::Done, 100);
}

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
    if (document_ && document_->LayoutWidth() != std::max(1, width())) {
        Relayout();
        emit layoutChanged();
    }
}

void HtmlRenderer::Rebuild()
{
    if (!document_)
        return;
    HtmlPageSource source = source_;
    ShowPage({std::move(source.html), currentFile_, kind_, {}, true, false});
}

void HtmlRenderer::RememberPosition()
{
    HtmlHistoryEntry* entry = history_.Current();
    if (entry && document_ && entry->kind == kind_ && SameText(entry->file, currentFile_))
        entry->position = vpos_;
}

void HtmlRenderer::SetHistoryIndex(int index)
{
    if (!history_.CanGo(index))
        return;
    RememberPosition();
    const HtmlHistoryEntry entry = history_.At(index);
    const int previous = history_.Index();
    history_.SetIndex(index);
    const bool same = document_ && entry.kind == kind_ && SameText(entry.file, currentFile_);
    if (!same) {
        if (entry.kind == HtmlPageKind::Picture) {
            ShowPage(
                {PictureHtml(entry.file), entry.file, HtmlPageKind::Picture, {}, false, false});
        } else if (!PackFileExists(entry.file)) {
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
    SetVertPosition(entry.position);
    emit historyChanged();
}

void HtmlRenderer::ClickLink(std::string_view link)
{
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
        RememberPosition();
        SetVertPosition(*top);
        history_.Add({currentFile_, Title(), vpos_, kind_});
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

const HtmlLink* HtmlRenderer::Focused() const
{
    return focusedLink_ < 0 ? nullptr : &document_->Links()[static_cast<std::size_t>(focusedLink_)];
}

std::string HtmlRenderer::FocusedLink() const
{
    const HtmlLink* link = Focused();
    return link ? link->href : std::string();
}

bool HtmlRenderer::MoveLinkFocus(bool next)
{
    const int count = document_ ? static_cast<int>(document_->Links().size()) : 0;
    const int to = focusedLink_ < 0 ? (next ? 0 : count - 1) : focusedLink_ + (next ? 1 : -1);
    if (to < 0 || to >= count) {
        SetFocusedLink(-1);
        return false;
    }
    SetFocusedLink(to);
    Reveal(document_->Links()[static_cast<std::size_t>(to)].Bounds());
    return true;
}

void HtmlRenderer::SetFocusedLink(int index)
{
    if (index == focusedLink_)
        return;
    focusedLink_ = index;
    update();
}

void HtmlRenderer::Reveal(const QRect& box)
{
    SetHorzPosition(Revealing(hpos_, width(), box.x(), box.width()));
    SetVertPosition(Revealing(vpos_, height(), box.y(), box.height()));
}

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

bool HtmlRenderer::event(QEvent* event)
{
    // Tab walks the page's links before it leaves for the next widget, as
    // QWidget::event would send it on.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool back = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (plain && (back || key->key() == Qt::Key_Tab) && MoveLinkFocus(!back))
            return true;
    }
    return QWidget::event(event);
}

void HtmlRenderer::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Tabbing into the page lands on its first link, tabbing back on its last.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        focusedLink_ = -1;
        MoveLinkFocus(event->reason() == Qt::TabFocusReason);
    }
    update();
}

void HtmlRenderer::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Another window or a menu takes the focus only for a while: it comes
    // back to the same link.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        focusedLink_ = -1;
    update();
}

void HtmlRenderer::PaintFocusedLink(QPainter& painter, QPoint origin) const
{
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& box : Focused()->boxes)
        painter.drawRect(box.translated(origin).adjusted(0, 0, -1, -1));
    painter.restore();
}

void HtmlRenderer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    if (!document_)
        return;
    const QPoint origin(-hpos_, -vpos_);
    document_->Paint(painter, origin, event->rect());
    if (HasSelection()) {
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlpha(96);
        document_->Text().Highlight(painter, anchorPoint_, focusPoint_, origin, event->rect(),
                                    document_->Fonts(), highlight);
    }
    if (Focused() && hasFocus())
        PaintFocusedLink(painter, origin);
}

void HtmlRenderer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!document_)
        return;
    if (document_->LayoutWidth() != std::max(1, width())) {
        Relayout();
    } else {
        hpos_ = std::clamp(hpos_, 0, HorzMaxPosition());
        vpos_ = std::clamp(vpos_, 0, VertMaxPosition());
        formWidgets_.Place(QPoint(hpos_, vpos_));
    }
    emit layoutChanged();
}

void HtmlRenderer::mousePressEvent(QMouseEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit mousePressed(event);
    if (!alive)
        return;
    // The mouse takes over from the keyboard's mark.
    SetFocusedLink(-1);
    setFocus(Qt::MouseFocusReason);
    if (!document_ || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const QPoint doc = ToDocument(point);
    if (document_->LeftDown(doc, point))
        update();
    pressedLink_ = document_->LinkAt(doc);
    clickedLink_.clear();
    if (pressedLink_.empty() && !noSelect_) {
        selecting_ = true;
        anchorPoint_ = focusPoint_ = document_->Text().HitTest(doc, document_->Fonts());
        update();
    }
}

void HtmlRenderer::mouseMoveEvent(QMouseEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit mouseMoved(event);
    if (!alive || !document_)
        return;
    const QPoint point = event->position().toPoint();
    const QPoint doc = ToDocument(point);
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        focusPoint_ = document_->Text().HitTest(doc, document_->Fonts());
        update();
    }
    if (document_->MouseOver(doc, point))
        update();
    const std::string link = document_->LinkAt(doc);
    if (link != coveredLink_) {
        coveredLink_ = link;
        emit hotSpotCovered(link);
    }
}

void HtmlRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit mouseReleased(event);
    if (!alive || !document_ || event->button() != Qt::LeftButton)
        return;
    selecting_ = false;
    clickedLink_.clear();
    const QPoint point = event->position().toPoint();
    if (document_->LeftUp(ToDocument(point), point))
        update();
    // The engine reported the click through its hook; the page may be
    // replaced only now that it is done.
    const std::string link = clickedLink_;
    const bool click = !link.empty() && link == pressedLink_;
    pressedLink_.clear();
    if (click)
        ClickLink(link);
}

void HtmlRenderer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!document_ || noSelect_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const auto [from, to] =
        document_->Text().WordAt(ToDocument(event->position().toPoint()), document_->Fonts());
    anchorPoint_ = from;
    focusPoint_ = to;
    update();
}

void HtmlRenderer::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (document_ && document_->MouseLeave())
        update();
    if (!coveredLink_.empty()) {
        coveredLink_.clear();
        emit hotSpotCovered(coveredLink_);
    }
}

void HtmlRenderer::wheelEvent(QWheelEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit wheelTurned(event);
    if (!alive)
        return;
    const QPoint delta = event->angleDelta();
    const int lines = 3;
    const auto distance = [&](int angle) {
        return -angle * lines * kSmallStep / 120;
    };
    if (event->modifiers() & Qt::ShiftModifier) {
        SetHorzPosition(hpos_ + distance(delta.y() != 0 ? delta.y() : delta.x()));
    } else {
        SetVertPosition(vpos_ + distance(delta.y()));
        SetHorzPosition(hpos_ + distance(delta.x()));
    }
    event->accept();
}

void HtmlRenderer::keyPressEvent(QKeyEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit keyPressed(event);
    if (!alive)
        return;
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        SetVertPosition(vpos_ - kSmallStep);
        break;
    case Qt::Key_Down:
        SetVertPosition(vpos_ + kSmallStep);
        break;
    case Qt::Key_Left:
        SetHorzPosition(hpos_ - kSmallStep);
        break;
    case Qt::Key_Right:
        SetHorzPosition(hpos_ + kSmallStep);
        break;
    case Qt::Key_PageUp:
        SetVertPosition(vpos_ - VertLargeStep());
        break;
    case Qt::Key_PageDown:
        SetVertPosition(vpos_ + VertLargeStep());
        break;
    case Qt::Key_Space:
        SetVertPosition(vpos_ + (shift ? -VertLargeStep() : VertLargeStep()));
        break;
    case Qt::Key_Home:
        SetVertPosition(0);
        break;
    case Qt::Key_End:
        SetVertPosition(VertMaxPosition());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Focused())
            ClickLink(FocusedLink());
        else
            QWidget::keyPressEvent(event);
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void HtmlRenderer::keyReleaseEvent(QKeyEvent* event)
{
    const QPointer<HtmlRenderer> alive(this);
    emit keyReleased(event);
    if (alive)
        QWidget::keyReleaseEvent(event);
}

void HtmlRenderer::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    else
        QWidget::contextMenuEvent(event);
}

}  // namespace lectern
