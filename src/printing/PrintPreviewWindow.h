// The print preview ("Предварительный просмотр"), a described window built
// from "struct_print.txt": an HTML view's page as printed pages, one or two
// side by side at a chosen zoom. The pupil pages through them, zooms with
// the mouse, changes the orientation, the print scale and the page numbers,
// and prints all pages, a range, or the even or odd ones. Its controls are
// found by the verbs of their actions; any of them may be missing.
#pragma once

#include "engine/DescribedWindow.h"
#include "printing/HtmlPrinter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QMouseEvent;

namespace lectern {

class ComboBox;
class DescribedMenu;
class DescriptionEngine;
class HtmlScrollView;
class Label;
class PrinterSetup;
class ScrollBox;
class SpeedButton;
struct EngineContext;

class PrintPreviewWindow final : public DescribedWindow {
    Q_OBJECT
    static constexpr int kNoEntry = -1;

public:
    // Lays the view's page out into pages with the status dialog; abandoned
    // tells whether the pupil cancelled that, and then the window is not to
    // be shown.
    PrintPreviewWindow(QWidget* owner, const EngineContext& context, HtmlScrollView& view,
                       PrinterSetup& setup, bool& abandoned);
    // Gives the printer back its portrait orientation.
    ~PrintPreviewWindow() override;

    // "print" opens the menu "menu_double" instead of the print dialog.
    void SetPopupPrintMenu(bool on) { popupPrintMenu_ = on; }

    DescriptionEngine& Engine() const { return *engine_; }
    const HtmlPrinter& Pages() const { return *printer_; }
    int CurrentPage() const { return current_; }
    double Zoom() const { return zoom_; }
    bool TwoPages() const { return twoPages_; }
    bool PrintZoomMode() const { return printZoom_; }
    bool PageNumbers() const { return pageNumbers_; }
    // The page boxes: 0 the left one, 1 the right one.
    QWidget& PageBox(int index) const;

    // Asks for a page number (highest, starting page); the go-to-page
    // dialog unless replaced.
    std::function<std::optional<int>(int highest, int start)> askPage;

    void ShowPage(int page);
    // Sizes and places the pages for the zoom box's entry.
    void LayOutPages();

    // The verbs of the window's own actions.
    static std::vector<std::string_view> VerbNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Verb = void (*)(PrintPreviewWindow& window, const ActionRecord& record);
    static const std::unordered_map<std::string_view, Verb>& Verbs();

    void OnAction(const ActionRecord& record);
    void BuildPageLayout();
    void FindControls();
    SpeedButton* Button(std::string_view verb) const;
    void Press(std::string_view verb, bool down) const;
    int ZoomIndex() const;
    void SetZoomIndex(int index);
    void LayOutTwice();
    void UpdateButtons();
    void ShowPrintZoomText();
    // Lays the pages out again after a change of the printing settings;
    // undo puts the change back when the pupil cancelled.
    bool RelayOutPages(const std::function<void()>& undo);

    void PrintWithDialog();
    void PrintEveryOther(bool even);
    void ToggleOrientation();
    void TogglePageNumbers();
    void TogglePrintZoom();
    void ChoosePageCount(bool two);
    void Fit(int zoomEntry);
    void SetMouseMode(bool move);
    void GoToPage();

    void PagePressed(QMouseEvent& event);
    void PageMoved(QMouseEvent& event);
    void PageReleased(QMouseEvent& event);
    void ChangePrintScale(bool smaller);
    void ZoomAt(QPoint point, bool in);

    const EngineContext& context_;
    HtmlScrollView& view_;
    PrinterSetup& setup_;
    std::unique_ptr<DescriptionEngine> engine_;
    std::unique_ptr<HtmlPrinter> printer_;

    ScrollBox* scrollBox_ = nullptr;
    QWidget* viewport_ = nullptr;  // the scroll box's, whose size the pages follow
    QWidget* background_ = nullptr;
    QWidget* pages_[2] = {nullptr, nullptr};
    std::unordered_map<std::string_view, SpeedButton*> buttons_;
    ComboBox* zoomBox_ = nullptr;
    DescribedMenu* printMenu_ = nullptr;
    Label* numberLabel_ = nullptr;
    Label* zoomLabel_ = nullptr;
    Label* printZoomLabel_ = nullptr;
    std::string numberPattern_;
    std::string zoomPattern_;
    std::string printZoomPattern_;

    int current_ = 0;
    double zoom_ = 1;
    int zoomIndex_ = kNoEntry;  // where there is no zoom box
    bool twoPages_ = false;
    bool moveMode_ = false;
    bool printZoom_ = false;
    bool pageNumbers_ = false;
    bool popupPrintMenu_ = false;
    bool dragging_ = false;
    QPoint dragOrigin_;
    bool layingOut_ = false;
    bool layoutPending_ = false;
};

}  // namespace lectern
