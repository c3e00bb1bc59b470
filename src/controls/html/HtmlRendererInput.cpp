// The renderer's side of the mouse and the keyboard: clicks on links,
// selecting text, the wheel, scrolling keys, and the focus mark that Tab moves
// from link to link.
#include "controls/html/HtmlRenderer.h"

#include "controls/html/HtmlDrawing.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace lectern {
namespace {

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

void HtmlRenderer::PaintFocusMark(QPainter& painter, QPoint origin) const
{
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    if (Focused() && hasFocus()) {
        for (const QRect& box : Focused()->boxes)
            DrawFocusRing(painter, box.translated(origin), colour);
        return;
    }
    // A field's own focus frame is faint or missing (a radio button without
    // a caption): the page draws the mark around it.
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->parentWidget() == this && focused->isVisible())
        DrawFocusRing(painter, focused->geometry(), colour);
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
