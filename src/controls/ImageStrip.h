// The image strip of descriptions ("list_img"): a row of thumbnails, written
// as a page and shown in an inner HTML view, with arrows at its ends. One item
// is current and framed in red; clicks, the arrows, two linked buttons and the
// Left and Right keys move it, and every move sends the strip's action with
// the picture of the current item.
#pragma once

#include "engine/DescribedControl.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;

namespace lectern {

class Button;
class HtmlScrollView;

struct StripItem {
    std::string name;       // the full picture path, lower case; empty: a plain cell
    std::string thumbnail;  // the full path of the small picture, lower case
    std::string hint;
};

// A line of an items file: thumbnail "=" picture ";" hint, both names taken
// from the course folder.
StripItem ParseStripItem(std::string_view line);

class ImageStrip final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "list_img";
    static std::vector<std::string_view> KeyNames();

    ImageStrip(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    // The strip's actions go to the engine's dispatcher.
    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // Reads the items and builds the strip; an empty file leaves the page as
    // it was.
    void LoadItems(const std::string& file);
    // The page of the strip as it is now; nothing without items.
    std::vector<std::string> PageLines() const;
    void BuildStrip();
    // Makes the item of that name current; a name no item has makes the first
    // item's index current with no item framed.
    void SelectItem(const std::string& name);
    // Outside 0 to the number of items less one, nothing happens.
    void SelectIndex(int index);
    // A clicked link: an item's name, "next" or "prev". The strip's action
    // goes out with the picture of the item then current.
    void ChooseItem(std::string text);
    // The linked buttons and the arrow keys: one item on or back.
    void Step(int delta);

    // Their clicks move the strip instead of dispatching their own actions.
    void SetNextButton(Button* button);
    void SetPreviousButton(Button* button);

    using ActionHandler = std::function<void(const ActionRecord&)>;
    void SetActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }

    const std::vector<StripItem>& Items() const { return items_; }
    const std::string& CurrentName() const { return currentName_; }
    int CurrentIndex() const { return currentIndex_; }
    HtmlScrollView& View() const { return *view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct ImageStripKeys;

    struct Arrow {
        std::string active;
        std::string disabled;
    };

    void LinkCovered(const std::string& link);
    void KeyPressed(QKeyEvent* event);
    void UpdateButtons();
    void FocusView();
    void ConnectButton(Button* button, int delta);
    std::string ItemCell(const StripItem& item) const;

    HtmlScrollView* view_;
    ActionHandler actionHandler_;
    std::string actionPrefix_;
    int topMargin_ = 1;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    bool centred_ = false;
    std::string currentName_;
    int currentIndex_ = 0;
    QPointer<Button> nextButton_;
    QPointer<Button> previousButton_;
    std::vector<StripItem> items_;
    Arrow next_;
    Arrow previous_;
};

}  // namespace lectern
