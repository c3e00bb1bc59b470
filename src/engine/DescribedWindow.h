// The described window: every window built from a description derives from
// DescribedWindow. It carries the page container that holds the controls, the hot-key
// table, the key handler, dragging by the background, context help, the show
// effect and the notifications its engine listens to.
#pragma once

#include "engine/DescribedControl.h"
#include "engine/HotKeyTable.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QEventLoop;

namespace lectern {

class DescriptionEngine;
class DockingHost;

// One page of a window's page container.
class WindowPage final : public QWidget, public DescribedControl {
public:
    WindowPage(QWidget& parent, std::string name);
    DockingHost* ChildHost() override { return host_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    DockingHost* host_;
};

// The window's page container: one page shown at a time, each filling it.
class PageContainer final : public QWidget, public DescribedControl {
public:
    explicit PageContainer(QWidget& parent);
    DockingHost* ChildHost() override { return host_; }

    WindowPage& AddPage(std::string name);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentIndex() const { return current_; }
    WindowPage& CurrentPage() const { return *pages_[static_cast<std::size_t>(current_)]; }
    void SetCurrentIndex(int index);

private:
    DockingHost* host_;
    std::vector<WindowPage*> pages_;
    int current_ = 0;
};

class DescribedWindow : public QWidget, public DescribedControl {
    Q_OBJECT
public:
    // windowName is the window object's own name ("frmMain", "frmFORM"), under
    // which its position is kept.
    DescribedWindow(QWidget* owner, std::string windowName);
    ~DescribedWindow() override;

    HotKeyTable& HotKeys() { return hotKeys_; }
    DockingHost* ChildHost() override;
    // The page container, made by the first "form" section of a description.
    PageContainer* Pages() const { return pages_; }
    PageContainer& EnsurePages();
    // The index of the current page, -1 without a page container.
    int CurrentPageIndex() const;

    // The engine that is active on this window: it receives the window's
    // actions (hot keys, context help), its size changes and its maximising.
    void SetEngine(DescriptionEngine* engine) { engine_ = engine; }
    DescriptionEngine* Engine() const { return engine_; }
    void SetDescriptionFile(std::string name) { descriptionFile_ = std::move(name); }
    const std::string& DescriptionFile() const { return descriptionFile_; }

    void ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void KeysApplied(DescriptionEngine& engine) override;
    // The keys of a "form" section.
    static std::vector<std::string_view> KeyNames();

    // Whether the description leaves the window visible once it is built.
    bool WantsVisible() const { return wantsVisible_; }
    bool Movable() const { return movable_; }
    const std::string& WindowAction() const { return windowAction_; }
    const QFont& MessageFont() const { return messageFont_; }
    const std::vector<std::string>& MaximisedButtons() const { return maximisedButtons_; }
    const std::vector<std::string>& NormalButtons() const { return normalButtons_; }
    QColor PageColour() const { return pageColour_; }
    void SetPageColour(QColor colour) { pageColour_ = colour; }

    // Shows the window modally and returns its modal result when it closes.
    int ShowModal();
    void CloseWithResult(int result);
    int ModalResult() const { return modalResult_; }
    int Tag() const { return tag_; }

    // Moves the window with the mouse when it is movable and not maximised;
    // pages, panels, labels and views that take part call it on a press.
    virtual void DragHandler(Qt::MouseButton button);

    // A window that its description or a stored position has placed is not
    // centred when it is first shown; it is still kept on the screen.
    void MarkPlaced() { placed_ = true; }
    // Places the window on the screen now, as its first show would, and
    // docks its controls at that size, while it is still hidden: pages they
    // load before the show are laid out at the size they are shown at.
    void PlaceBeforeShow();

    // Flags that a derived window always has (stay on top, tool window).
    void AddWindowFlags(Qt::WindowFlags flags);

    // Runs the key handler on a key press of this window; true when the
    // window acted on the key, which then goes no further.
    bool HandleKey(int keyCode, Qt::KeyboardModifiers modifiers);

protected:
    // Keys a derived window handles itself before the hot keys; true when
    // it did.
    virtual bool HandleOwnKey(int, Qt::KeyboardModifiers) { return false; }
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static const KeyTable<DescribedWindow>& FormKeys();
    void UpdateFrame();
    void PlayShowEffect();

    HotKeyTable hotKeys_;
    PageContainer* pages_ = nullptr;
    DescriptionEngine* engine_ = nullptr;
    std::string descriptionFile_;
    std::string windowAction_;
    std::string helpAction_;
    std::string showEffect_;
    std::vector<std::string> maximisedButtons_;
    std::vector<std::string> normalButtons_;
    QFont messageFont_;
    QColor pageColour_;
    QSize minimumFrame_;
    Qt::WindowFlags extraFlags_;
    bool hideCaption_ = true;
    bool dialog_ = false;
    bool sizeable_ = true;
    bool escClose_ = false;
    bool movable_ = false;
    bool helpButton_ = false;
    bool wantsVisible_ = true;
    bool effectPlayed_ = false;
    bool placed_ = false;
    bool shownOnce_ = false;
    bool activatedOnce_ = false;
    int modalResult_ = 0;
    int tag_ = 0;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace lectern
