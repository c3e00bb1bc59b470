// The label: shows a text that it can shorten word by word with "..." to fit
// its width, can be dressed as a link, and dispatches its action on a click.
#pragma once

#include "engine/DescribedControl.h"

#include <QLabel>

#include <string>

namespace lectern {

class Label final : public QLabel, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "label";
    static std::vector<std::string_view> KeyNames();

    Label(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    bool BuildClickAction(ActionRecord& record) override;

    // The text the label is to show, shortened when cutting to width is on.
    void SetFullText(const std::string& text);
    const std::string& FullText() const { return fullText_; }
    // Shows the full text, or its longest run of leading words with "..."
    // that fits the width when cutting is on.
    void FitText();
    // The text shown now. Setting it bypasses the shortening (the title of
    // an HTML view is set so).
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool CutToWidth() const { return cutToWidth_; }
    void SetCutToWidth(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Underlined, blue and with a hand cursor; off: plain, in the window's
    // text colour, with the default cursor.
    void SetUrl(bool on);
    const std::string& Action() const { return action_; }
    // The HTML view whose title this label shows; the view binds to it.
    const std::string& HtmlTitle() const { return htmlTitle_; }
    void SetHtmlTitle(std::string viewName) { htmlTitle_ = std::move(viewName); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct LabelKeys;

    int TextWidth(const std::string& text) const;
    void AdjustToText();

    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    std::string fullText_;
    std::string htmlTitle_;
    bool cutToWidth_ = false;
    bool autoSize_ = false;
    bool fitting_ = false;
};

}  // namespace lectern
