/*
 * Shows the recorded pages of an HtmlPrinter in one or two boxes inside a scroll box, and prints
 * them. Button and menu actions arrive at OnAction, which finds their handler in the table of
 * Verbs. Handlers that change only the view on the screen end in LayOutPages, which sizes the
 * boxes and then calls ShowPage to fill them. Handlers that change the paper, the print scale or
 * the page header go through RelayOutPages, which breaks the document into pages again and takes
 * the change back when that is abandoned.
 */
#include "printing/PrintPreviewWindow.h"

#include "controls/ComboBox.h"
#include "controls/HtmlScrollView.h"
#include "controls/Label.h"
#include "controls/ScrollBox.h"
#include "controls/SpeedButton.h"
#include "engine/CommandList.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "platform/MessageSink.h"
#include "printing/GoToPageDialog.h"
#include "printing/NumberPattern.h"
#include "printing/PreviewLayout.h"
#include "printing/PrintStatusDialog.h"
#include "printing/PrinterSetup.h"
#include "resources/TextCodec.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace lectern {
namespace {

constexpr const char* kDescription = "struct_print.txt";

// The program's cursors for the pages.
constexpr int kZoomCursor = 140;
constexpr int kOpenHandCursor = 143;
constexpr int kClosedHandCursor = 144;

// Mouse zoom stops at these.
constexpr double kZoomStep = 1.25;
constexpr double kMaxZoom = 20;
constexpr double kMinZoom = 0.1;
// Print-zoom clicks keep 100 / print scale within these.
constexpr double kSmallestPrint = 50;
constexpr double kLargestPrint = 150;

// The panel behind the pages; a control of the scroll box, so that the box
// scrolls over all of it.
class PreviewBackground final : public QWidget, public DescribedControl {
public:
    explicit PreviewBackground(QWidget& canvas) : QWidget(&canvas), DescribedControl(*this, "preview_background")
    {
        // A plain child widget leaves its background unpainted unless auto-fill is on, and
        // auto-fill uses the Window colour; hence both the changed palette and the flag.
        QPalette look = palette();
        look.setColor(QPalette::Window, look.color(QPalette::Dark));
        setPalette(look);
        setAutoFillBackground(true);
    }
};

// One page on the screen: the page's picture stretched over the box.
class PreviewPageBox final : public QWidget {
public:
    PreviewPageBox(QWidget& parent, const HtmlPrinter& pages) : QWidget(&parent), pages_(pages) {}

    void SetPage(int page)
    {
        page_ = page;
        // Repaints even when the number is unchanged, since the pages may have been laid out again
        // and the same number may now stand for another picture.
        update();
    }
    int Page() const { return page_; }

    std::function<void(QMouseEvent&)> pressed;
    std::function<void(QMouseEvent&)> moved;
    std::function<void(QMouseEvent&)> released;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        // Checked at paint time because a new layout can leave fewer pages than when the number
        // was set. A box without a page, number -1, stays blank paper.
        if (page_ >= 0 && page_ < pages_.PageCount())
            pages_.PaintPage(painter, page_, QRectF(rect()));
    }
    void mousePressEvent(QMouseEvent* event) override { Forward(pressed, *event); }
    void mouseMoveEvent(QMouseEvent* event) override { Forward(moved, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Forward(released, *event); }

private:
    static void Forward(const std::function<void(QMouseEvent&)>& to, QMouseEvent& event)
    {
        if (to)
            to(event);
    }

    const HtmlPrinter& pages_;
    int page_ = -1;
};

// The cast is unchecked: it holds because BuildPageLayout puts nothing but PreviewPageBox objects
// into pages_. The pointer must not be null.
PreviewPageBox& BoxOf(QWidget* widget)
{
    return *static_cast<PreviewPageBox*>(widget);
}

// The page number at the top right of a printed page, in Arial of 8 points
// whatever the print scale.
void DrawPageNumber(QPainter& painter, int pageNumber, int pageWidth, double scale)
{
    constexpr double kNumberPixels = 8.0 * 96 / 72;
    const QString text = QString::number(pageNumber);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(kNumberPixels)));
    // Measured at the unscaled size of 11 pixels and multiplied by the scale afterwards, while the
    // drawing font is rounded at its scaled size: at scale 1.25 that is 13 pixels.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kNumberPixels * scale))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text is right-aligned to this edge, so it ends its own width and 5 pixels short of the
    // content's right side. Its top is measured from the edge of the sheet: 40 at scale 1, 48 at
    // scale 1.25.
    const int right = pageWidth - static_cast<int>(std::lround(textWidth * scale)) - 5;
    const int top = static_cast<int>(std::lround(30 * scale)) + 10;
    painter.drawText(QRect(0, top, right, QFontMetrics(font).height()), Qt::AlignRight | Qt::AlignTop, text);
}

}  // namespace

// The order matters. The description must be loaded before the scroll box can be found, and the
// boxes take a reference to printer_, which the initializer list has already made. The labels and
// buttons are filled last, when the page count is known.
PrintPreviewWindow::PrintPreviewWindow(QWidget* owner, const EngineContext& context, HtmlScrollView& view,
                                       PrinterSetup& setup, bool& abandoned)
    : DescribedWindow(owner, "PreviewForm"),
      context_(context),
      view_(view),
      setup_(setup),
      printer_(std::make_unique<HtmlPrinter>(view.Renderer()))
{
    askPage = [this](int highest, int start) { return AskPageNumber(*this, highest, start); };
    setWindowTitle(ToQString("Предварительный просмотр"_cp));
    engine_ = std::make_unique<DescriptionEngine>(*this, kDescription, context_);
    engine_->SetAppCallback([this](const ActionRecord& record) { OnAction(record); });
    engine_->LoadDescription();
    scrollBox_ = engine_->Get<ScrollBox>("ScrollBox");
    BuildPageLayout();

    printer_->SetGeometry(setup_.Geometry());
    printer_->SetPrintScale(view_.PrintScale());
    // True tells the caller that the layout was given up. Construction goes on regardless, so the
    // window is complete but may have no pages, which ShowPage copes with.
    abandoned = LayOutWithStatus(*this, *printer_);

    FindControls();
    ShowPage(0);
    ShowPrintZoomText();
    LayOutTwice();
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    // The pages go with the window; the printer keeps no landscape from it.
    if (setup_.Landscape())
        setup_.SetLandscape(false);
    // The controls go with the engine; the window still hears of their
    // events meanwhile.
    scrollBox_ = nullptr;
    // With these two pointers null, a resize heard during the teardown passes through eventFilter
    // without a layout, and LayOutPages returns at once.
    viewport_ = nullptr;
    engine_.reset();
}

QWidget& PrintPreviewWindow::PageBox(int index) const
{
    return *pages_[index == 0 ? 0 : 1];
}

// Without a scroll box no page boxes are made, which is why later code tests scrollBox_ or
// pages_[0] first. The sizes given here last only until the first LayOutPages.
void PrintPreviewWindow::BuildPageLayout()
{
    if (scrollBox_ == nullptr)
        return;
    auto* background = new PreviewBackground(scrollBox_->Canvas());
    scrollBox_->ChildHost()->Add(*background);
    background->setGeometry(0, 0, 553, 353);
    background_ = background;
    for (int i = 0; i < 2; ++i) {
        auto* box = new PreviewPageBox(*background, *printer_);
        box->setObjectName(i == 0 ? QStringLiteral("preview_page_1") : QStringLiteral("preview_page_2"));
        box->setGeometry(i == 0 ? 44 : 260, 32, 209, 265);
        pages_[i] = box;
    }
    pages_[1]->hide();
    PreviewPageBox& first = BoxOf(pages_[0]);
    // The second box gets no handlers, so zooming and dragging work on the first page alone.
    first.pressed = [this](QMouseEvent& event) { PagePressed(event); };
    first.moved = [this](QMouseEvent& event) { PageMoved(event); };
    first.released = [this](QMouseEvent& event) { PageReleased(event); };
    first.setCursor(CursorFromNumber(kZoomCursor));
    viewport_ = scrollBox_->viewport();
    // Scroll bars and window resizing both change the viewport's size; eventFilter answers by
    // placing the pages again.
    viewport_->installEventFilter(this);
}

void PrintPreviewWindow::FindControls()
{
    // A verb without a button in the description is left out of buttons_; Button then returns null
    // and Press does nothing, so a description may omit buttons. The names are literals, so views
    // of them stay valid as keys.
    static constexpr std::string_view kVerbs[] = {
        "first_page", "prev_page", "next_page", "last_page", "goto_page", "fit_page", "fit_width_page",
        "one_page", "two_page", "zoom_page", "move_page", "orient_page", "num_page", "print_zoom",
    };
    for (std::string_view verb : kVerbs) {
        if (auto* button = dynamic_cast<SpeedButton*>(engine_->FindSpeedButtonByAction(verb, {})))
            buttons_[verb] = button;
    }
    struct ButtonGroup {
        std::string_view verbs[2];
        int group;
    };
    static constexpr ButtonGroup kGroups[] = {
        {{"fit_page", "fit_width_page"}, 3},
        {{"one_page", "two_page"}, 2},
        {{"zoom_page", "move_page"}, 1},
    };
    for (const ButtonGroup& group : kGroups) {
        for (std::string_view verb : group.verbs) {
            if (SpeedButton* button = Button(verb))
                button->SetGroup(group.group);
        }
    }
    Press("one_page", true);
    Press("zoom_page", true);
    Press("orient_page", setup_.Landscape());
    zoomBox_ = dynamic_cast<ComboBox*>(engine_->FindComboByVerb("zoom"));
    if (zoomBox_ != nullptr) {
        // The items come from ZoomEntries so that the box's index can be compared directly with
        // the kZoom constants.
        zoomBox_->SetItems(ZoomEntries());
        zoomBox_->SetReadOnly(true);
    }
    QuietLookups quiet(*engine_);
    printMenu_ = engine_->GetMenu("menu_double");
    // The label's first text is saved as its pattern, because the first SetFullText overwrites the
    // label. A missing label leaves the pattern alone, and the code that fills labels skips it.
    const auto pattern = [this](const char* name, std::string& text) {
        Label* label = engine_->Get<Label>(name);
        if (label != nullptr)
            text = label->FullText();
        return label;
    };
    numberLabel_ = pattern("label_number", numberPattern_);
    zoomLabel_ = pattern("label_zoom", zoomPattern_);
    printZoomLabel_ = pattern("label_zoom_print", printZoomPattern_);
}

SpeedButton* PrintPreviewWindow::Button(std::string_view verb) const
{
    const auto it = buttons_.find(verb);
    return it == buttons_.end() ? nullptr : it->second;
}

void PrintPreviewWindow::Press(std::string_view verb, bool down) const
{
    if (SpeedButton* button = Button(verb))
        button->SetDown(down);
}

int PrintPreviewWindow::ZoomIndex() const
{
    // The combo box, when there is one, holds the choice, as the pupil can change it there without
    // going through SetZoomIndex; zoomIndex_ stands in for a missing box. The box may answer -1
    // for no choice, which LayOutPages turns into the whole page.
    return zoomBox_ != nullptr ? zoomBox_->currentIndex() : zoomIndex_;
}

void PrintPreviewWindow::SetZoomIndex(int index)
{
    zoomIndex_ = index;
    if (zoomBox_ != nullptr) {
        // The preview's own choice is no pupil's: it dispatches nothing.
        const QSignalBlocker quiet(zoomBox_);
        zoomBox_->setCurrentIndex(index);
    }
}

const std::unordered_map<std::string_view, PrintPreviewWindow::Verb>& PrintPreviewWindow::Verbs()
{
    using W = PrintPreviewWindow;
    // Built once and shared by all windows, so a handler works on the window passed to it. The
    // entry for resize_form does nothing, but it must be listed or OnAction would show the action
    // as a message.
    static const std::unordered_map<std::string_view, Verb> verbs = {
        {"resize_form", [](W&, const ActionRecord&) {}},
        {"zoom", [](W& w, const ActionRecord&) { w.LayOutTwice(); }},
        {"print", [](W& w, const ActionRecord& record) {
             if (!w.popupPrintMenu_ || w.printMenu_ == nullptr) {
                 w.PrintWithDialog();
             } else if (!w.context_.headless) {
                 // Opens at the lower edge of the area in the record. A headless run that would
                 // come here shows nothing and does not fall back to the dialog.
                 w.printMenu_->Popup(record.x, record.y + record.height);
             }
         }},
        {"print_select", [](W& w, const ActionRecord&) { w.PrintWithDialog(); }},
        {"print_event", [](W& w, const ActionRecord&) { w.PrintEveryOther(true); }},
        {"print_no_event", [](W& w, const ActionRecord&) { w.PrintEveryOther(false); }},
        {"orient_page", [](W& w, const ActionRecord&) { w.ToggleOrientation(); }},
        {"first_page", [](W& w, const ActionRecord&) { w.ShowPage(0); }},
        {"prev_page", [](W& w, const ActionRecord&) { w.ShowPage(w.current_ - 1); }},
        {"next_page", [](W& w, const ActionRecord&) { w.ShowPage(w.current_ + 1); }},
        {"last_page", [](W& w, const ActionRecord&) { w.ShowPage(w.printer_->PageCount() - 1); }},
        {"goto_page", [](W& w, const ActionRecord&) { w.GoToPage(); }},
        {"zoom_page", [](W& w, const ActionRecord&) { w.SetMouseMode(false); }},
        {"move_page", [](W& w, const ActionRecord&) { w.SetMouseMode(true); }},
        {"one_page", [](W& w, const ActionRecord&) { w.ChoosePageCount(false); }},
        {"two_page", [](W& w, const ActionRecord&) { w.ChoosePageCount(true); }},
        {"fit_page", [](W& w, const ActionRecord&) { w.Fit(kZoomWholePage); }},
        {"fit_width_page", [](W& w, const ActionRecord&) { w.Fit(kZoomPageWidth); }},
        {"print_zoom", [](W& w, const ActionRecord&) { w.TogglePrintZoom(); }},
        {"num_page", [](W& w, const ActionRecord&) { w.TogglePageNumbers(); }},
    };
    return verbs;
}

std::vector<std::string_view> PrintPreviewWindow::VerbNames()
{
    return NamesOf(Verbs());
}

void PrintPreviewWindow::OnAction(const ActionRecord& record)
{
    const auto& verbs = Verbs();
    // Only the first command of the action decides. An action whose verb is not in the table is
    // shown to the user as text.
    if (const auto it = verbs.find(CommandList(record.action).Verb(0)); it != verbs.end()) {
        it->second(*this, record);
        return;
    }
    Messages().Show(ToQString(record.action), MessageKind::Information);
}

void PrintPreviewWindow::ShowPage(int page)
{
    const int count = printer_->PageCount();
    // Callers pass current_ - 1 or current_ + 1 unchecked and rely on this: with 12 pages, 12
    // becomes 11 and -1 becomes 0. The outer max must come last, so that no pages at all gives 0
    // and not -1.
    current_ = std::max(0, std::min(page, count - 1));
    if (numberLabel_ != nullptr)
        numberLabel_->SetFullText(FormatNumbers(numberPattern_, {current_ + 1.0, static_cast<double>(count)}));
    if (pages_[0] != nullptr) {
        BoxOf(pages_[0]).SetPage(current_ < count ? current_ : -1);
        // On the last page the second box is emptied, not filled with an earlier page.
        BoxOf(pages_[1]).SetPage(twoPages_ && current_ + 1 < count ? current_ + 1 : -1);
    }
    UpdateButtons();
}

void PrintPreviewWindow::UpdateButtons()
{
    // With no pages, current_ is 0 and the count is 0, so all five buttons go grey without a
    // special case.
    const int count = printer_->PageCount();
    const auto enable = [this](std::string_view verb, bool on) {
        if (SpeedButton* button = Button(verb))
            button->setEnabled(on);
    };
    enable("next_page", current_ + 1 < count);
    enable("last_page", current_ + 1 < count);
    enable("prev_page", current_ > 0);
    enable("first_page", current_ > 0);
    enable("goto_page", count > 1);
}

void PrintPreviewWindow::ShowPrintZoomText()
{
    // The scale counts document pixels per paper inch, so the percentage is its inverse: scale
    // 1.25 shows as 80. The sign is added after formatting and is not part of the pattern.
    if (printZoomLabel_ != nullptr)
        printZoomLabel_->SetFullText(FormatNumbers(printZoomPattern_, {100 / printer_->PrintScale()}) + "%");
}

void PrintPreviewWindow::LayOutTwice()
{
    // Scroll bars that come or go with the first change the room the second
    // one has.
    LayOutPages();
    LayOutPages();
}

void PrintPreviewWindow::LayOutPages()
{
    if (scrollBox_ == nullptr)
        return;
    // Placing the boxes can make scroll bars come or go, which resizes the viewport and calls this
    // method again through eventFilter. The inner call only leaves a note, and the outer one makes
    // another pass with the new size.
    if (layingOut_) {
        layoutPending_ = true;
        return;
    }
    layingOut_ = true;
    // Limited to three passes, because a scroll bar that appears in one pass and vanishes in the
    // next could keep this going for ever.
    for (int pass = 0; pass < 3; ++pass) {
        layoutPending_ = false;
        // With two pages shown the fit buttons are left alone. If the zoom box picks a fitting
        // entry then, this call drops the second page further down, and the second call of
        // LayOutTwice presses the right button.
        if (!twoPages_) {
            Press("fit_page", ZoomIndex() == kZoomWholePage);
            Press("fit_width_page", ZoomIndex() == kZoomPageWidth);
        }
        if (ZoomIndex() < 0)
            SetZoomIndex(kZoomWholePage);
        // This is the geometry the pages were really laid out for, not one merely asked for. A
        // sheet 2480 pixels wide at 300 dpi is 8.27 inches, or 794 pixels on a 96 dpi screen at
        // zoom 1. Without a resolution the size stays empty and the zoom is kept.
        const PageGeometry& geometry = printer_->Geometry();
        const QSizeF inches = geometry.dpiX > 0 && geometry.dpiY > 0
            ? QSizeF(static_cast<double>(geometry.sheet.width()) / geometry.dpiX,
                     static_cast<double>(geometry.sheet.height()) / geometry.dpiY)
            : QSizeF();
        const double dpi = logicalDpiX();
        const QSize client = scrollBox_->viewport()->size();
        const double zoom = ZoomForEntry(ZoomIndex(), zoom_, inches, client, dpi);
        // Both fitting entries measure a single page, so choosing one ends the two-page view.
        if (ZoomIndex() == kZoomWholePage || ZoomIndex() == kZoomPageWidth)
            twoPages_ = false;
        Press("one_page", !twoPages_);
        Press("two_page", twoPages_);
        const PreviewPlacement place = PlacePages(PageBoxSize(inches, dpi, zoom), twoPages_, client);
        pages_[0]->setGeometry(place.first);
        pages_[1]->setGeometry(place.second);
        pages_[1]->setVisible(twoPages_);
        background_->setGeometry(place.background);
        // Kept for manual zoom, which starts from whatever a fitting entry gave last.
        zoom_ = zoom;
        if (zoomLabel_ != nullptr)
            zoomLabel_->SetFullText(FormatNumbers(zoomPattern_, {zoom * 100}) + "%");
        if (!layoutPending_)
            break;
    }
    layingOut_ = false;
    ShowPage(current_);
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes on to the base class, so the scroll box does its
    // own work on a resize too.
    if (watched == viewport_ && viewport_ != nullptr && event->type() == QEvent::Resize)
        LayOutPages();
    return DescribedWindow::eventFilter(watched, event);
}

void PrintPreviewWindow::showEvent(QShowEvent* event)
{
    DescribedWindow::showEvent(event);
    // A window restored from the task bar is shown again by the window
    // system; it stays on the page the pupil was reading.
    if (event->spontaneous())
        return;
    ShowPage(0);
    LayOutTwice();
}

// Callers change their setting first and pass undo to restore it. True means the new pages are in
// place; false means the layout was abandoned, the old pages remain and undo has run.
bool PrintPreviewWindow::RelayOutPages(const std::function<void()>& undo)
{
    printer_->SetGeometry(setup_.Geometry());
    if (LayOutWithStatus(*this, *printer_)) {
        undo();
        // Read again after undo, which may have turned the paper back. No new layout is needed,
        // since the old pages were made with the restored settings.
        printer_->SetGeometry(setup_.Geometry());
        return false;
    }
    LayOutPages();
    // LayOutPages returns early without a scroll box; this call still updates the page label and
    // buttons, and brings current_ back into range if there are fewer pages now.
    ShowPage(current_);
    return true;
}

void PrintPreviewWindow::PrintWithDialog()
{
    const std::optional<PageRange> range = setup_.AskPages(this, printer_->PageCount(), printer_->Title());
    if (range)
        PrintWithStatus(*this, *printer_, setup_, *range);
}

// Of five pages, even prints 2 and 4, odd prints 1, 3 and 5. The setup is readied once for the
// whole series, then told of each job before it starts.
void PrintPreviewWindow::PrintEveryOther(bool even)
{
    if (!setup_.ReadyUnaskedJobs(this, printer_->Title()))
        return;
    // A job per page; cancelling one ends them all.
    for (int page = even ? 2 : 1; page <= printer_->PageCount(); page += 2) {
        setup_.NextUnaskedJob();
        if (PrintWithStatus(*this, *printer_, setup_, {page, page}))
            return;
    }
}

void PrintPreviewWindow::ToggleOrientation()
{
    SpeedButton* button = Button("orient_page");
    const bool wasLandscape = button != nullptr ? button->RememberedDown() : setup_.Landscape();
    setup_.SetLandscape(!wasLandscape);
    if (RelayOutPages([this, wasLandscape] { setup_.SetLandscape(wasLandscape); }))
        Press("orient_page", setup_.Landscape());
}

void PrintPreviewWindow::TogglePageNumbers()
{
    // Flag, button and header change together, and the same function serves as the undo. The
    // number is drawn into the recorded pages, so switching it needs a new layout and not just a
    // repaint.
    const auto apply = [this](bool on) {
        pageNumbers_ = on;
        Press("num_page", on);
        printer_->SetPageHeader(on ? PageHeader(DrawPageNumber) : PageHeader());
    };
    const bool was = pageNumbers_;
    apply(!was);
    RelayOutPages([&apply, was] { apply(was); });
}

void PrintPreviewWindow::TogglePrintZoom()
{
    // Worked out before SetMouseMode, which clears printZoom_, and stored after it. The other
    // order would make the mode impossible to switch on.
    const bool on = !printZoom_;
    SetMouseMode(false);
    printZoom_ = on;
    Press("print_zoom", on);
    for (QWidget* box : pages_) {
        if (box != nullptr)
            box->setCursor(CursorFromNumber(kZoomCursor));
    }
}

void PrintPreviewWindow::SetMouseMode(bool move)
{
    // Two flags give three mouse modes: print zoom, dragging and screen zoom. Clearing printZoom_
    // here is needed because PagePressed tests it before moveMode_.
    moveMode_ = move;
    printZoom_ = false;
    Press("zoom_page", !move);
    Press("move_page", move);
    Press("print_zoom", false);
    if (pages_[0] != nullptr)
        pages_[0]->setCursor(CursorFromNumber(move ? kOpenHandCursor : kZoomCursor));
}

void PrintPreviewWindow::ChoosePageCount(bool two)
{
    // Must precede the layout: under a fitting entry LayOutPages would set twoPages_ back to
    // false. The pages keep their present zoom.
    SetZoomIndex(kZoomManual);
    Press("fit_page", false);
    Press("fit_width_page", false);
    twoPages_ = two;
    LayOutTwice();
}

void PrintPreviewWindow::Fit(int zoomEntry)
{
    Press("fit_page", zoomEntry == kZoomWholePage);
    Press("fit_width_page", zoomEntry == kZoomPageWidth);
    twoPages_ = false;
    SetZoomIndex(zoomEntry);
    LayOutTwice();
}

void PrintPreviewWindow::GoToPage()
{
    const int count = printer_->PageCount();
    if (count < 1 || !askPage)
        return;
    // The dialog counts from 1 and current_ from 0: on page index 4 it starts at 5, and an answer
    // of 7 shows index 6. No answer leaves the page as it is.
    if (const std::optional<int> page = askPage(count, current_ + 1))
        ShowPage(*page - 1);
}

void PrintPreviewWindow::PagePressed(QMouseEvent& event)
{
    const bool left = event.button() == Qt::LeftButton;
    const bool right = event.button() == Qt::RightButton;
    // The left button enlarges and the right one shrinks, in print zoom as in screen zoom; hence
    // right is passed as smaller and left as in. Dragging answers to the left button alone.
    if (printZoom_) {
        if (left || right)
            ChangePrintScale(right);
    } else if (!moveMode_) {
        if (left || right)
            ZoomAt(event.position().toPoint(), left);
    } else if (left) {
        dragging_ = true;
        dragOrigin_ = event.position().toPoint();
        pages_[0]->setCursor(CursorFromNumber(kClosedHandCursor));
    }
}

void PrintPreviewWindow::PageMoved(QMouseEvent& event)
{
    if (!dragging_ || scrollBox_ == nullptr)
        return;
    // The point under the mouse stays where it was taken.
    const QPoint by = dragOrigin_ - event.position().toPoint();
    // Positions are relative to the box, which moves with the scrolling, so dragOrigin_ is never
    // updated. Taken at x 100 and now at 90, the bar advances by 10, the page shifts left by 10,
    // and the mouse is over 100 again.
    scrollBox_->horizontalScrollBar()->setValue(scrollBox_->horizontalScrollBar()->value() + by.x());
    scrollBox_->verticalScrollBar()->setValue(scrollBox_->verticalScrollBar()->value() + by.y());
}

void PrintPreviewWindow::PageReleased(QMouseEvent&)
{
    if (!dragging_)
        return;
    dragging_ = false;
    pages_[0]->setCursor(CursorFromNumber(kOpenHandCursor));
}

void PrintPreviewWindow::ChangePrintScale(bool smaller)
{
    const double old = printer_->PrintScale();
    const double shown = 100 / old;
    if (smaller ? shown <= kSmallestPrint : shown >= kLargestPrint)
        return;
    // A larger scale prints smaller: from 1, shrinking gives 1.25 and shows 80, enlarging gives
    // 0.8 and shows 125. The view takes the new scale only once the layout has succeeded, so the
    // next preview never starts from an abandoned one.
    printer_->SetPrintScale(smaller ? old * kZoomStep : old / kZoomStep);
    if (RelayOutPages([this, old] { printer_->SetPrintScale(old); }))
        view_.SetPrintScale(printer_->PrintScale());
    ShowPrintZoomText();
}

void PrintPreviewWindow::ZoomAt(QPoint point, bool in)
{
    // At a limit the zoom stays as it is, but the click still centres its point. The size is taken
    // before LayOutPages because the point refers to the old box.
    if (in ? zoom_ < kMaxZoom : zoom_ > kMinZoom)
        zoom_ = in ? zoom_ * kZoomStep : zoom_ / kZoomStep;
    const QSize before = pages_[0]->size();
    SetZoomIndex(kZoomManual);
    LayOutPages();
    if (scrollBox_ == nullptr || before.isEmpty())
        return;
    // The point clicked comes to the middle of the scroll box.
    const QRect page = pages_[0]->geometry();
    const QSize viewport = scrollBox_->viewport()->size();
    // Scales the point to the new box, multiplying before dividing to keep the fraction: a click
    // at 300 on a page grown from 400 to 500 lies at 375. With the page at 10 and a viewport of
    // 300 the bar goes to 235; values out of its range are clamped by the scroll bar.
    const int x = page.left() + page.width() * point.x() / before.width() - viewport.width() / 2;
    const int y = page.top() + page.height() * point.y() / before.height() - viewport.height() / 2;
    scrollBox_->horizontalScrollBar()->setValue(x);
    scrollBox_->verticalScrollBar()->setValue(y);
}

}  // namespace lectern
