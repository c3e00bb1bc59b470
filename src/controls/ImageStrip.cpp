/*
 * Keeps a list of picture items with one current place, and writes the whole row anew as HTML when
 * an item is selected. LoadItems has to come before a selection, which searches the list it fills.
 * Clicks, linked buttons and arrow keys meet in ChooseItem, which selects through SelectItem and
 * then sends the action; SelectItem called directly sends none. currentName_ decides which cell is
 * framed and currentIndex_ decides the state of arrows and buttons, so the two are set together.
 * The action's handler may delete the strip, and code that uses members after it has to check for
 * that.
 */
#include "controls/ImageStrip.h"

#include "controls/Button.h"
#include "controls/HtmlScrollView.h"
#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineUtilities.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QKeyEvent>

namespace lectern {
namespace {

// The cursor over the thumbnails: the magnifier of the program's cursors.
constexpr int kZoomInCursor = 141;

// Item names are later compared with plain equality, so they are brought to one form here:
// resolved and in lower case. A name given to SelectItem from elsewhere has to be in the same form
// to be found.
std::string CourseFile(std::string_view name)
{
    return LowerCase(ResolvePath(name, ProgramFolder()));
}

}  // namespace

// The line "s/a.jpg=b/A.jpg;Map" gives the thumbnail s/a.jpg and the name b/a.jpg, both under the
// course folder, and the hint "Map" with its case kept. Without "=" the whole line is the
// thumbnail of a plain cell.
StripItem ParseStripItem(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {{}, CourseFile(line), {}};
    const std::string_view rest = line.substr(equals + 1);
    // The first semicolon ends the picture, so the hint may contain more of them. Without one,
    // substr takes the rest of the line as the picture and the hint stays empty.
    const std::size_t semicolon = rest.find(';');
    const std::string_view picture = rest.substr(0, semicolon);
    const std::string_view hint = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    // An empty picture is kept empty and not resolved, because an empty name is what marks a plain
    // cell.
    return {picture.empty() ? std::string() : CourseFile(picture), CourseFile(line.substr(0, equals)), std::string(hint)};
}

// A friend of ImageStrip, since the entries write its private fields.
struct ImageStripKeys {
    static const KeyTable<ImageStrip>& Table()
    {
        static const KeyTable<ImageStrip> kKeys = {
            {"anchor", AnchorKey<ImageStrip>},
            {"action", [](ImageStrip& s, const std::string& v, DescriptionEngine&) { s.actionPrefix_ = v; }},
            {"color", [](ImageStrip& s, const std::string& v, DescriptionEngine&) {
                 s.view_->Renderer().SetDefaultBackground(ToQColor(TextToColor(v)));
             }},
            {"center", [](ImageStrip& s, const std::string& v, DescriptionEngine&) { s.centred_ = TextToBool(v, false); }},
            {"scroll", [](ImageStrip& s, const std::string& v, DescriptionEngine&) {
                 s.view_->SetHorzScrollAllowed(TextToBool(v, false));
                 s.view_->SyncScrollBars();
             }},
            {"load", [](ImageStrip& s, const std::string& v, DescriptionEngine&) { s.LoadItems(v); }},
            {"next_button", [](ImageStrip& s, const std::string& v, DescriptionEngine& engine) {
                 s.SetNextButton(engine.Get<Button>(v));
             }},
            {"prev_button", [](ImageStrip& s, const std::string& v, DescriptionEngine& engine) {
                 s.SetPreviousButton(engine.Get<Button>(v));
             }},
            {"next_gif", [](ImageStrip& s, const std::string& v, DescriptionEngine&) {
                 // The first field is the arrow's normal picture, the second the one for the end
                 // of the row. They are only stored here and appear when BuildStrip next writes
                 // the page.
                 s.next_ = {NthField(v, 1), NthField(v, 2)};
             }},
            {"prev_gif", [](ImageStrip& s, const std::string& v, DescriptionEngine&) {
                 s.previous_ = {NthField(v, 1), NthField(v, 2)};
             }},
        };
        return kKeys;
    }
};

ImageStrip::ImageStrip(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name), view_(new HtmlScrollView(this))
{
    resize(185, 41);
    // The strip is a single row, so only sideways scrolling can be of use.
    view_->SetVertScrollAllowed(false);
    HtmlRenderer& renderer = view_->Renderer();
    renderer.SetDefaultBackground(Qt::white);
    renderer.SetNoSelect(true);
    renderer.SetLinkCursor(CursorFromNumber(kZoomInCursor));
    // Every link of the strip's page is one of its own.
    connect(&renderer, &HtmlRenderer::hotSpotClicked, this, [this](const std::string& link, bool* handled) {
        *handled = true;
        // The arrows' links are "$next" and "$prev", while items link by their bare name.
        // ChooseItem expects both without the mark.
        ChooseItem(link.starts_with('$') ? link.substr(1) : link);
    });
    connect(&renderer, &HtmlRenderer::hotSpotCovered, this, &ImageStrip::LinkCovered);
    connect(&renderer, &HtmlRenderer::keyPressed, this, &ImageStrip::KeyPressed);
}

void ImageStrip::ConnectEvents(DescriptionEngine& engine)
{
    actionHandler_ = [&engine](const ActionRecord& record) { engine.DoAction(record); };
}

void ImageStrip::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ImageStripKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> ImageStrip::KeyNames()
{
    return KeyNamesOf(ImageStripKeys::Table());
}

void ImageStrip::LoadItems(const std::string& file)
{
    // The old selection goes with the old items. With the name empty no cell is framed, but index
    // 0 counts as the current place, so a first "next" leads to the second item.
    items_.clear();
    currentName_.clear();
    currentIndex_ = 0;
    for (const std::string& line : LoadPackStrings(file)) {
        // Blank lines, often left at the end of a file, hold no item.
        if (!Trim(line).empty())
            items_.push_back(ParseStripItem(line));
    }
    BuildStrip();
}

std::string ImageStrip::ItemCell(const StripItem& item) const
{
    const std::string picture = "<img src=\"" + item.thumbnail + "\">";
    // This test has to come before the comparison with currentName_: after loading that name is
    // empty too, and a plain cell would be framed as the current one.
    if (item.name.empty())
        return picture;
    const std::string frame = "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"";
    // The current item is written without a link, so a click on it does nothing.
    if (item.name == currentName_)
        return frame + " bordercolor=\"#FF0000\"><tr><td>" + picture + "</td></tr></table>";
    return frame + "  bordercolor=\"#FFFFFF\"><tr><td><a href=\"" + item.name + "\">" + picture
        + "</a></td></tr></table>";
}

std::vector<std::string> ImageStrip::PageLines() const
{
    std::vector<std::string> lines;
    if (items_.empty())
        return lines;
    AddHtmlHead(lines, "Link=FFFFFF leftMargin=" + std::to_string(leftMargin_) + " topMargin="
                           + std::to_string(topMargin_) + " rigthMargin=" + std::to_string(rightMargin_));
    if (centred_)
        lines.push_back("<center>");
    lines.push_back("<table border=\"0\"><tr>");
    // Without a normal picture there is no arrow at all. At the first item the disabled picture
    // stands without a link; if none was given, the arrow stays a link there too.
    if (!previous_.active.empty()) {
        if (currentIndex_ != 0 || previous_.disabled.empty())
            lines.push_back("<td><a href=\"$prev\"><img src=\"" + previous_.active + "\" Active></a></td>");
        else
            lines.push_back("<td><img src=\"" + previous_.disabled + "\"></td>");
    }
    for (const StripItem& item : items_) {
        lines.push_back("<td>");
        lines.push_back(ItemCell(item));
        lines.push_back("</td>");
    }
    if (!next_.active.empty()) {
        // The same rule at the other end: with five items the disabled picture appears at index 4.
        if (currentIndex_ == static_cast<int>(items_.size()) - 1 && !next_.disabled.empty())
            lines.push_back("<td><img src=\"" + next_.disabled + "\"></td>");
        else
            lines.push_back("<td><a href=\"$next\"><img src=\"" + next_.active + "\" Active></a></td>");
    }
    lines.push_back("</tr></table>");
    if (centred_)
        lines.push_back("</center>");
    AddHtmlTail(lines);
    return lines;
}

void ImageStrip::BuildStrip()
{
    if (items_.empty())
        return;
    view_->LoadPageText(JoinLines(PageLines()));
}

void ImageStrip::SelectItem(const std::string& name)
{
    // Index 0 needs no test, since it is the result for a match there as well as for no match. The
    // search runs from the end, so a picture listed twice is found at its last place.
    int found = 0;
    for (int i = static_cast<int>(items_.size()) - 1; i >= 1; --i) {
        if (items_[static_cast<std::size_t>(i)].name == name) {
            found = i;
            break;
        }
    }
    currentName_ = name;
    currentIndex_ = found;
    // BuildStrip loads the page anew, so the scroll position is read before it and put back after
    // it; otherwise the row could jump under the pointer at each click.
    const int position = view_->HorzPosition();
    BuildStrip();
    UpdateButtons();
    view_->SetHorzPosition(position);
}

void ImageStrip::SelectIndex(int index)
{
    // Callers step past the ends without checking and rely on this test to ignore them.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    currentIndex_ = index;
    SelectItem(items_[static_cast<std::size_t>(index)].name);
}

void ImageStrip::ChooseItem(std::string text)
{
    // The word is replaced by the name of the item reached, so the action carries a picture. At
    // the last of five items "next" asks for index 5, nothing moves, and the same name is sent
    // again.
    if (text == "next" || text == "prev") {
        SelectIndex(currentIndex_ + (text == "next" ? 1 : -1));
        text = currentName_;
    }
    SelectItem(text);
    // Without an action prefix the name alone would go out as a verb that
    // nobody knows.
    if (!actionPrefix_.empty() && actionHandler_) {
        // The handler may delete the strip, for instance by closing its window. The guard is a
        // local variable, so it can still be asked afterwards, and no member is used once it is
        // null.
        const QPointer<ImageStrip> alive(this);
        ActionRecord record;
        record.action = actionPrefix_ + "*" + text;
        record.sender = this;
        actionHandler_(record);
        if (!alive)
            return;
    }
    FocusView();
}

void ImageStrip::Step(int delta)
{
    // ChooseItem then sends the action for the item now current, even when the step led past an
    // end and the selection did not move.
    SelectIndex(currentIndex_ + delta);
    ChooseItem(currentName_);
}

void ImageStrip::SetNextButton(Button* button)
{
    // A null button is ignored and leaves the one linked before in place.
    if (button == nullptr)
        return;
    nextButton_ = button;
    ConnectButton(button, 1);
}

void ImageStrip::SetPreviousButton(Button* button)
{
    if (button == nullptr)
        return;
    previousButton_ = button;
    ConnectButton(button, -1);
}

void ImageStrip::ConnectButton(Button* button, int delta)
{
    // With null for receiver and slot this drops whatever was connected to the click, including an
    // earlier link to a strip. It has to come before the connect below, which it would otherwise
    // undo.
    disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    connect(button, &QPushButton::clicked, this, [this, delta] { Step(delta); });
    // The arrow keys page the strip while one of its buttons has the focus,
    // as they do in the strip itself.
    button->installEventFilter(this);
}

bool ImageStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses of other watched objects, and other events of the buttons, take the usual way.
    if (event->type() != QEvent::KeyPress || (watched != nextButton_ && watched != previousButton_))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return QWidget::eventFilter(watched, event);
    // Returning true keeps the key from the button, which could otherwise move the focus with it.
    // Nothing of the strip is used after Step, whose action may delete it.
    Step(key == Qt::Key_Right ? 1 : -1);
    return true;
}

void ImageStrip::UpdateButtons()
{
    if (previousButton_)
        previousButton_->setEnabled(currentIndex_ != 0);
    // The size is made an int before one is taken off, so an empty strip compares 0 < -1 and
    // disables the button, where an unsigned size would wrap around.
    if (nextButton_)
        nextButton_->setEnabled(currentIndex_ < static_cast<int>(items_.size()) - 1);
}

void ImageStrip::FocusView()
{
    // A strip that is not on screen leaves the focus where it is.
    if (isVisible())
        view_->Renderer().setFocus();
}

void ImageStrip::LinkCovered(const std::string& link)
{
    std::string hint;
    for (const StripItem& item : items_) {
        // Plain cells have an empty name, so an empty link must not be compared with them. An
        // arrow's link matches no item name, and the empty hint then clears the tooltip.
        if (!link.empty() && item.name == link) {
            hint = item.hint;
            break;
        }
    }
    view_->Renderer().setToolTip(ToQString(hint));
}

void ImageStrip::KeyPressed(QKeyEvent* event)
{
    // Step sends the action, after which the strip may be gone, so the focus is set only if it
    // still exists.
    const QPointer<ImageStrip> alive(this);
    if (event->key() == Qt::Key_Right)
        Step(1);
    else if (event->key() == Qt::Key_Left)
        Step(-1);
    if (alive)
        FocusView();
}

void ImageStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the inner view, so it is fitted to the strip by hand at each resize.
    view_->setGeometry(rect());
}

}  // namespace lectern
