#include "controls/HtmlScrollView.h"

#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace lectern {
namespace {

// Bars and the renderer settle within a few rounds: a bar taking room can
// make the other one necessary.
constexpr int kSyncRounds = 3;
// How high a line of the page's default font is, in its pixel size: a page
// with more elements than the view has such lines runs, as a rule, beyond it.
constexpr double kLineSpacing = 1.2;

// A thumb that stands out from its groove, whatever colours the page and the
// desktop have.
const QString kBarStyle = QStringLiteral(
    "QScrollBar { background: #eceff2; border: none; }"
    "QScrollBar:vertical { width: 14px; }"
    "QScrollBar:horizontal { height: 14px; }"
    "QScrollBar::handle { background: #9aa6b2; border-radius: 4px; }"
    "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #6f7d8b; }"
    "QScrollBar::handle:vertical { min-height: 28px; margin: 2px 3px; }"
    "QScrollBar::handle:horizontal { min-width: 28px; margin: 3px 2px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");

void CopyRange(QScrollBar& bar, int maxPosition, int smallStep, int largeStep, int position)
{
    // Changing the range can move the value too; without the blocker, that passing value would
    // scroll the renderer.
    const QSignalBlocker blocker(bar);
    // The range comes before the value because Qt clamps the value to it: with an old maximum of
    // 100, a position of 250 set first would end at 100.
    bar.setRange(0, maxPosition);
    bar.setSingleStep(smallStep);
    // Qt also derives the thumb's length from the page step.
    bar.setPageStep(largeStep + HtmlRenderer::kPageOverlap);
    bar.setValue(position);
}

}  // namespace

HtmlScrollView::HtmlScrollView(QWidget* parent)
    : QWidget(parent), renderer_(new HtmlRenderer(this)),
      horzBar_(new QScrollBar(Qt::Horizontal, this)), vertBar_(new QScrollBar(Qt::Vertical, this))
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    for (QScrollBar* bar : {horzBar_, vertBar_})
        bar->setStyleSheet(kBarStyle);
    horzBar_->hide();
    vertBar_->hide();

    connect(horzBar_, &QScrollBar::valueChanged, renderer_, &HtmlRenderer::SetHorzPosition);
    connect(vertBar_, &QScrollBar::valueChanged, renderer_, &HtmlRenderer::SetVertPosition);
    connect(renderer_, &HtmlRenderer::scrolled, this, &HtmlScrollView::SyncScrollBars);
    connect(renderer_, &HtmlRenderer::layoutChanged, this, &HtmlScrollView::SyncScrollBars);
    connect(renderer_, &HtmlRenderer::aboutToLayOut, this, &HtmlScrollView::PrepareLayout);
    connect(renderer_, &HtmlRenderer::hotSpotCovered, this, &HtmlScrollView::SyncScrollBars);
    connect(renderer_, &HtmlRenderer::historyChanged, this, &HtmlScrollView::SyncScrollBars);
    connect(renderer_, &HtmlRenderer::keyPressed, this,
            [this](QKeyEvent* event) { OnKey(event, true); });
    connect(renderer_, &HtmlRenderer::keyReleased, this,
            [this](QKeyEvent* event) { OnKey(event, false); });
    connect(renderer_, &HtmlRenderer::wheelTurned, this, [this] {
        const QSignalBlocker horz(horzBar_);
        const QSignalBlocker vert(vertBar_);
        horzBar_->setValue(renderer_->HorzPosition());
        vertBar_->setValue(renderer_->VertPosition());
    });
    PlaceChildren();
}

bool HtmlScrollView::LoadPage(std::string_view name)
{
    const bool loaded = renderer_->LoadFile(name);
    // The bars are matched to the renderer even when loading failed.
    SyncScrollBars();
    return loaded;
}

void HtmlScrollView::LoadPageText(std::string_view text)
{
    renderer_->LoadText(text, ProgramFolder());
    SyncScrollBars();
}

void HtmlScrollView::LoadPageLines(const std::vector<std::string>& lines)
{
    renderer_->LoadLines(lines);
    SyncScrollBars();
}

void HtmlScrollView::LoadCentred(std::string_view fragment, std::string_view align)
{
    const std::string side = align.empty() ? std::string("center") : std::string(align);
    // The table fills the view and HTML centres cell content vertically by default, so the
    // fragment sits in the middle of the height while the div aligns it sideways.
    LoadPageLines(
        {"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" + side + "\">",
         std::string(fragment), "</div></td></tr></table>"});
}

void HtmlScrollView::SetHorzScrollAllowed(bool allowed)
{
    // Only the flag changes here; the bar follows at the next SyncScrollBars, and the same holds
    // for the vertical one.
    horzAllowed_ = allowed;
}

void HtmlScrollView::SetVertScrollAllowed(bool allowed)
{
    vertAllowed_ = allowed;
}

void HtmlScrollView::SetHorzPosition(int position)
{
    renderer_->SetHorzPosition(position);
    // The bar takes the position read back from the renderer, not the argument.
    SyncScrollBars();
}

void HtmlScrollView::SetPosition(int position)
{
    renderer_->SetVertPosition(position);
    SyncScrollBars();
}

void HtmlScrollView::PlaceChildren()
{
    // A shown bar takes its thickness from the renderer's area. With an extent of 14 and only the
    // vertical bar shown, a 400 by 300 view gives a renderer of 386 by 300 and a bar at x 386.
    const int extent = horzBar_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horzBar_);
    const int right = vertShown_ ? extent : 0;
    const int bottom = horzShown_ ? extent : 0;
    // A view smaller than a bar would otherwise give a negative size.
    const int w = std::max(0, width() - right);
    const int h = std::max(0, height() - bottom);
    renderer_->setGeometry(0, 0, w, h);
    horzBar_->setGeometry(0, h, w, bottom);
    vertBar_->setGeometry(w, 0, right, h);
}

// The page is laid out at the width beside the vertical bar straight away
// when it will likely need the bar, and at the whole width when not. The
// bars are settled again after the layout: a wrong guess costs the layout it
// was meant to save.
void HtmlScrollView::PrepareLayout(const HtmlDocument& page)
{
    // A hidden view has had no resize event: its children take its size here.
    PlaceChildren();
    const double lines = renderer_->height() / (renderer_->Appearance().fontPixels * kLineSpacing);
    const bool vert = vertAllowed_ && page.Elements() > lines;
    if (vert != vertShown_) {
        vertShown_ = vert;
        vertBar_->setVisible(vert);
        PlaceChildren();
    }
}

void HtmlScrollView::SyncScrollBars()
{
    // Layout and resizing below can make the renderer signal, which leads back here; the running
    // sync already does that work.
    if (syncing_)
        return;
    syncing_ = true;
    // A hidden view has had no resize event: its children take its size here.
    PlaceChildren();
    // Take a 400 by 300 view and a page that stays 390 wide and 500 high. Round one shows the
    // vertical bar, leaving 386; round two finds 390 too wide and shows the horizontal bar; round
    // three changes nothing and ends the loop.
    for (int round = 0; round < kSyncRounds; ++round) {
        renderer_->EnsureLayout();
        const bool horz = horzAllowed_ && renderer_->HorzRangeMax() > renderer_->width();
        const bool vert = vertAllowed_ && renderer_->VertRangeMax() > renderer_->height();
        if (horz == horzShown_ && vert == vertShown_)
            break;
        horzShown_ = horz;
        vertShown_ = vert;
        horzBar_->setVisible(horz);
        vertBar_->setVisible(vert);
        PlaceChildren();
    }
    // The last round may have resized the renderer, so the layout must be current before its
    // ranges are read.
    renderer_->EnsureLayout();
    if (horzShown_)
        CopyRange(*horzBar_, renderer_->HorzMaxPosition(), renderer_->HorzSmallStep(),
                  renderer_->HorzLargeStep(), renderer_->HorzPosition());
    if (vertShown_)
        CopyRange(*vertBar_, renderer_->VertMaxPosition(), renderer_->VertSmallStep(),
                  renderer_->VertLargeStep(), renderer_->VertPosition());
    syncing_ = false;
}

std::optional<HtmlScrollView::EditCommand> HtmlScrollView::PlanEditCurrentPage() const
{
    if (ProgramDriveKind() == DriveKind::CdRom)
        return std::nullopt;
    const std::string& page = renderer_->CurrentFile();
    if (page.empty())
        return std::nullopt;
    // A page not found on disk is passed on under the name the renderer gave.
    const auto found = FindOnDisk(page);
    const QString path = found ? QString::fromStdString(found->string()) : ToQString(page);
    const SettingsStore settings;
    const QString group = QString::fromLatin1(kViewerSettingsPath);
    const QString key = QStringLiteral("EditHtml");
    // A missing setting and an empty one are treated alike: the page itself is then started with
    // "edit".
    const QString editor =
        settings.Contains(group, key) ? settings.Read(group, key).toString() : QString();
    if (!editor.isEmpty())
        return EditCommand{editor, path, QStringLiteral("open")};
    return EditCommand{path, QString(), QStringLiteral("edit")};
}

void HtmlScrollView::EditCurrentPage()
{
    if (const auto command = PlanEditCurrentPage())
        ShellStart(command->file, command->parameters, command->verb);
}

void HtmlScrollView::OnKey(QKeyEvent* event, bool pressed)
{
    // Other modifier bits, such as the keypad's, are dropped so that they don't spoil the
    // comparison. Ctrl+Alt+E still doesn't match.
    const Qt::KeyboardModifiers held = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_E && held == Qt::AltModifier) {
        // The press alone opens the editor: the release would open it twice.
        if (pressed && !event->isAutoRepeat())
            EditCurrentPage();
        return;
    }
    // The key may have scrolled the page, so the bars are brought up to date.
    SyncScrollBars();
}

void HtmlScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The sync places the children as well, but returns early if one is already running; this call
    // gives them the new size in that case too.
    PlaceChildren();
    SyncScrollBars();
    update();
}

}  // namespace lectern
