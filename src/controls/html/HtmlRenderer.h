// The HTML renderer under the HTML view: shows one page at a time from a file,
// a text or a buffer, keeps the navigation history, follows links, lets the
// reader select and copy text, and puts real widgets on the page's form
// controls. It draws no scroll bars of its own: the view around it mirrors its
// positions and ranges. File names and course texts are cp1251.
#pragma once

#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlFormWidgets.h"
#include "controls/html/HtmlHistory.h"
#include "controls/html/HtmlSelection.h"

#include <QColor>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

enum class HtmlLoadStage { Reading, Parsing, Layout, Done };

// The page shown, as it was loaded: enough to lay it out again elsewhere
// (printing).
struct HtmlPageSource {
    std::string html;        // UTF-8, before filtering
    std::string baseFolder;  // where its references resolve
    std::string file;        // the current file, cp1251
};

class HtmlRenderer : public QWidget {
    Q_OBJECT

public:
    explicit HtmlRenderer(QWidget* parent = nullptr);
    ~HtmlRenderer() override;

    // A file, optionally followed by "#" and an anchor. A file that
    // PackFileExists does not find fails with a message; the page stays.
    bool LoadFile(std::string_view name);
    // A page text (cp1251) whose references resolve against base (a folder;
    // empty: none). No history entry is made.
    void LoadText(std::string_view text, std::string_view base);
    // A page made in memory that the reader can come back to (a test): it
    // becomes the newest history entry, which keeps the page itself with
    // what was typed and chosen in its form controls. Yields that page.
    std::shared_ptr<HtmlDocument> LoadKeptText(std::string_view text, std::string_view base);
    // Shows a page that LoadKeptText made again, through its history entry,
    // or as the newest entry when the history no longer has it.
    void ShowKept(const std::shared_ptr<HtmlDocument>& page);
    // Takes the entry that keeps the page out of the history.
    void ForgetKept(const HtmlDocument& page);
    void LoadLines(const std::vector<std::string>& lines);
    // Page bytes (cp1251 or UTF-8).
    void LoadBuffer(std::string_view bytes, std::string_view base);
    // The one-picture page of a picture file (full path).
    void LoadPicture(std::string_view file);

    const std::string& CurrentFile() const { return currentFile_; }
    HtmlPageKind CurrentKind() const { return kind_; }
    std::string Title() const;
    HtmlPageSource PageSource() const;
    // The page laid out at the renderer's width, or nullptr before any load.
    HtmlDocument* Document() { return document_.get(); }
    // For laying the page shown out again elsewhere: HtmlDocument(MasterSheet(),
    // PageSource().html, PageSource().baseFolder, ...).
    HtmlMasterSheet& MasterSheet() { return master_; }
    const HtmlAppearance& Appearance() const { return appearance_; }
    // Lays the page out again when the width changed while no resize event
    // could arrive (a hidden renderer).
    void EnsureLayout();

    // Navigation history (index 0 is the newest entry).
    const HtmlHistory& History() const { return history_; }
    int HistoryIndex() const { return history_.Index(); }
    // Ignored when negative, beyond the entries or the current index.
    void SetHistoryIndex(int index);
    std::vector<std::string> HistoryFiles() const { return history_.Files(); }
    std::vector<std::string> HistoryTitles() const { return history_.Titles(); }

    // Links: hotSpotClicked first, then the default rules unless handled.
    void ClickLink(std::string_view link);
    void FollowLink(std::string_view link);
    std::string LinkAt(QPoint point) const;  // renderer coordinates
    // The link that Tab has put the focus mark on; empty when none has it.
    // Enter follows it as a click would.
    std::string FocusedLink() const;
    bool ScrollToAnchor(std::string_view name);

    // The form controls of the page, in page order.
    std::vector<HtmlFormControl*> FormControls() const;
    QWidget* FormWidget(const HtmlFormControl& control) const;

    // Selection.
    void SelectAll();
    void ClearSelection();
    bool HasSelection() const;
    std::string SelectedText() const;  // cp1251
    QString SelectedHtml() const;
    void CopyToClipboard() const;
    void SetNoSelect(bool noSelect);
    bool NoSelect() const { return noSelect_; }

    // Appearance; a change lays the page shown out again.
    void SetDefaultBackground(const QColor& color);
    QColor DefaultBackground() const { return background_; }
    void SetDefaultFontName(std::string_view name);
    const std::string& DefaultFontName() const { return appearance_.fontName; }
    // In points, as the platform gives font sizes.
    void SetDefaultFontSize(int points);
    int DefaultFontSize() const { return fontPoints_; }
    // The cursor over links; the pointing hand until one is set.
    void SetLinkCursor(const QCursor& cursor) { linkCursor_ = cursor; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

    // Scrolling. The range maximum is the page's size, the position runs from
    // 0 to range maximum minus the renderer's size.
    int HorzPosition() const { return hpos_; }
    int VertPosition() const { return vpos_; }
    void SetHorzPosition(int position);
    void SetVertPosition(int position);
    int HorzRangeMax() const;
    int VertRangeMax() const;
    int HorzMaxPosition() const;
    int VertMaxPosition() const;
    int HorzSmallStep() const { return kSmallStep; }
    int VertSmallStep() const { return kSmallStep; }
    int HorzLargeStep() const { return std::max(1, width() - kPageOverlap); }
    int VertLargeStep() const { return std::max(1, height() - kPageOverlap); }

    static constexpr int kSmallStep = 16;
    // A page step leaves this much of the previous page in view.
    static constexpr int kPageOverlap = 25;

signals:
    // A link was clicked; set *handled to keep the renderer from following it.
    void hotSpotClicked(const std::string& link, bool* handled);
    // The pointer moved onto a link, or off it (empty link).
    void hotSpotCovered(const std::string& link);
    void historyChanged();
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);
    // Before the renderer scrolls by the wheel.
    void wheelTurned(QWheelEvent* event);
    void loadProgress(lectern::HtmlLoadStage stage, int percent);
    // A position changed.
    void scrolled();
    // A new page or a new layout: ranges may have changed.
    void layoutChanged();
    // A new page is about to be laid out at the renderer's width, in place
    // of the one shown: the view around it can give the renderer its size
    // first, so that the page is laid out once.
    void aboutToLayOut(const lectern::HtmlDocument& page);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Show {
        std::string html;  // UTF-8
        std::string file;
        HtmlPageKind kind = HtmlPageKind::Page;
        std::string anchor;
        bool keepPosition = false;
        bool addHistory = false;
    };
    void ShowPage(Show show);
    void Present(std::shared_ptr<HtmlDocument> document, Show show);
    // The history entry of the page shown; a text's keeps the page.
    HtmlHistoryEntry ShownEntry() const;
    // Whether the page shown is the entry's.
    bool Showing(const HtmlHistoryEntry& entry) const;
    void Relayout();
    void Rebuild();
    void Scrolled();
    void RememberPosition();
    QPoint ToDocument(QPoint point) const { return point + QPoint(hpos_, vpos_); }
    bool ScrollToAnchorTop(std::string_view name);
    void SetCursorShape(const std::string& cursor);
    // Moves the focus mark to the next or previous link; false, with the
    // mark gone, past either end of the page.
    bool MoveLinkFocus(bool next);
    const HtmlLink* Focused() const;
    void SetFocusedLink(int index);
    void Reveal(const QRect& box);
    // Around the link that Tab has marked, or the field that has the focus.
    void PaintFocusMark(QPainter& painter, QPoint origin) const;

    HtmlMasterSheet master_;
    HtmlAppearance appearance_;
    int fontPoints_ = 12;
    QColor background_ = Qt::white;
    std::shared_ptr<HtmlDocument> document_;
    HtmlFormWidgets formWidgets_{*this};
    std::string currentFile_;
    HtmlPageKind kind_ = HtmlPageKind::Page;
    HtmlHistory history_;
    int hpos_ = 0;
    int vpos_ = 0;

    bool noSelect_ = false;
    bool selecting_ = false;
    HtmlTextPosition anchorPoint_;
    HtmlTextPosition focusPoint_;
    std::string pressedLink_;
    std::string clickedLink_;
    std::string coveredLink_;
    int focusedLink_ = -1;  // into the document's links
    // A new page is taking the renderer's size: a resize lays it out no more.
    bool replacing_ = false;
    QPointer<QMenu> popupMenu_;
    std::optional<QCursor> linkCursor_;
};

}  // namespace lectern
