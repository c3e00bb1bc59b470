// The HTML view's windowed container: the renderer filling the client area and
// two scroll bars that mirror the renderer's positions and ranges. The image
// strip uses it directly; the engine's HTML control builds on it.
#pragma once

#include "controls/html/HtmlRenderer.h"

#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class HtmlScrollView : public QWidget {
    Q_OBJECT

public:
    explicit HtmlScrollView(QWidget* parent = nullptr);

    HtmlRenderer& Renderer() { return *renderer_; }
    QScrollBar& HorzBar() { return *horzBar_; }
    QScrollBar& VertBar() { return *vertBar_; }

    // A file name, optionally followed by "#" and an anchor; false (after the
    // renderer's message) when the file is not found.
    bool LoadPage(std::string_view name);
    // Relative references resolve against the program folder.
    void LoadPageText(std::string_view text);
    // The lines joined into one text, with no base.
    void LoadPageLines(const std::vector<std::string>& lines);
    // The fragment centred in the view; align "" means "center".
    void LoadCentred(std::string_view fragment, std::string_view align);

    // The factor the printing service lays the page out at; it stays with
    // the view for later printing. Above 1 the page prints smaller.
    double PrintScale() const { return printScale_; }
    void SetPrintScale(double scale) { printScale_ = scale; }

    void SetHorzScrollAllowed(bool allowed);
    bool HorzScrollAllowed() const { return horzAllowed_; }
    void SetVertScrollAllowed(bool allowed);
    bool VertScrollAllowed() const { return vertAllowed_; }

    int HorzPosition() const { return renderer_->HorzPosition(); }
    void SetHorzPosition(int position);
    // The vertical position; 0 is the top of the page.
    void SetPosition(int position);

    // Each bar is shown exactly when its direction may scroll and the page is
    // larger than the renderer that way, and takes the renderer's range,
    // position and steps.
    void SyncScrollBars();

    struct EditCommand {
        QString file;
        QString parameters;
        QString verb;
        friend bool operator==(const EditCommand&, const EditCommand&) = default;
    };
    // What opening the page shown in an editor hands to the shell: the editor
    // of the "EditHtml" setting with the page, or the page with "edit";
    // nothing when the program runs from a CD-ROM or no file is shown.
    std::optional<EditCommand> PlanEditCurrentPage() const;
    void EditCurrentPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();
    void PrepareLayout(const HtmlDocument& page);
    void OnKey(QKeyEvent* event, bool pressed);

    HtmlRenderer* renderer_;
    QScrollBar* horzBar_;
    QScrollBar* vertBar_;
    bool horzAllowed_ = true;
    bool vertAllowed_ = true;
    bool horzShown_ = false;
    bool vertShown_ = false;
    bool syncing_ = false;
    double printScale_ = 1;
};

}  // namespace lectern
