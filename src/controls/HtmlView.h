// The HTML view that descriptions build with the type "html": the lesson, test
// and journal pages. On top of HtmlScrollView it applies the link policy (engine
// actions, enlarged pictures, movies, pages, outside files), keeps a linked
// table of contents and a title label in step with the page shown, scrolls by
// dragging, and lists its history in history menus.
#pragma once

#include "controls/HtmlScrollView.h"
#include "engine/DescribedControl.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lectern {

class Label;
class DescriptionEngine;
class ContentsTree;
class TreeView;

class HtmlView : public HtmlScrollView, public DescribedControl {
    Q_OBJECT
public:
    static constexpr const char* kTypeWord = "html";
    static std::vector<std::string_view> KeyNames();

    HtmlView(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    // Link actions go to the engine's dispatcher.
    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    bool FillHistoryMenu(DescribedMenu& menu, DescriptionEngine& engine) override;

    using ActionHandler = std::function<void(const ActionRecord&)>;
    void SetActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }
    // The link policy's decision for a clicked link; true when the renderer
    // must not follow it.
    bool ApplyLinkPolicy(const std::string& link);

    // Drag-scrolling moves the page with the mouse; text cannot be selected
    // meanwhile.
    void SetDragScroll(bool on);
    bool DragScroll() const { return dragScroll_; }
    // Picture links open the enlarged picture window when on, else they
    // become actions.
    void SetPicturesInViewer(bool on) { picturesInViewer_ = on; }
    const std::string& ActionPrefix() const { return actionPrefix_; }

    void SetLinkedContentsTree(ContentsTree* tree);
    ContentsTree* LinkedContentsTree() const;
    void SetLinkedTree(TreeView* tree);
    TreeView* LinkedTree() const;
    void SetTitleLabel(Label* label);
    Label* TitleLabel() const;

    // Re-selects the linked table of contents' item of the page file: the
    // extended tree's when one is linked, else the tree view's.
    void SyncLinkedTree(std::string_view file);
    // "html_load": the linked tree follows, then the page is shown. A load
    // of the same page that the tree's own action asks for meanwhile is
    // left to this one, so the page is built once.
    void LoadLinkedPage(std::string_view file);
    // Shows a picture as a page of its own, resolved against the folder of
    // the page that named it, with its caption (cp1251) under it when there
    // is one; yields the resolved name.
    std::string ShowPicturePage(std::string_view page, std::string_view picture, std::string_view caption = {});

    // The verbs of the view; back and forward only while it is visible.
    void GoBack();
    void GoForward();
    void GoHistory(int index);
    void CopySelection();
    void SelectEverything();

    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }

private:
    friend struct HtmlViewKeys;

    void Act(std::string action);
    // Whether the page is the one that the view is re-selecting the tree's
    // item for: its navigation shows it, whatever the tree's action asks.
    bool Syncing(std::string_view file) const;
    void UpdateTitle();
    void Pressed(QMouseEvent* event);
    void Moved(QMouseEvent* event);

    DescriptionEngine& engine_;
    ActionHandler actionHandler_;
    std::string actionPrefix_;
    bool dragScroll_ = false;
    bool dragging_ = false;
    bool moveWindow_ = false;
    QPoint pressPoint_;
    int minWidth_ = 0;
    int minHeight_ = 0;
    bool picturesInViewer_ = true;
    QPointer<QWidget> linkedContentsTree_;
    QPointer<QWidget> linkedTree_;
    QPointer<QWidget> titleLabel_;
    // The tree link of the page while SyncLinkedTree selects its item.
    std::optional<std::string> syncing_;
};

}  // namespace lectern
