/*
 * Keeps the state of a page's form controls, and measures and draws them with the application's Qt
 * style. A form owns its fields and each field refers back to its form, because checking one radio
 * button has to clear the others of its name. The look given at construction decides which state
 * counts: checked_ for radio buttons and check boxes, options_ and selected_ for lists, text_ for
 * the rest. Setters store the new value first and then call the listener, and stay silent when
 * nothing changes, so a listener that writes the same value back does not start a loop.
 */
#include "controls/html/HtmlForms.h"

#include "resources/TextCodec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <utility>

namespace lectern {
namespace {

// Pages may ask for any width; the view never needs more than this.
constexpr int kMaxColumns = 1000;
constexpr int kMaxRows = 200;

// Reads the leading digits only, so "30px" gives 30, while "", "abc", "-5" and "0" all give the
// fallback.
int NumberAttribute(const HtmlFormField& field, std::string_view name, int fallback, int max)
{
    const std::string value = field.Attribute(name);
    int number = 0;
    bool any = false;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        // Capping at every digit keeps the product from overflowing on long digit strings: with
        // max 200, "999" runs 9, 99, 200, and further digits leave it at 200.
        number = std::min(number * 10 + (c - '0'), max);
        any = true;
    }
    return any && number > 0 ? number : fallback;
}

QStyle& Style()
{
    return *QApplication::style();
}

QString Shown(std::string_view text)
{
    return ToQString(text);
}

}  // namespace

// Unknown, missing or empty types become a plain text line, as HTML asks for input elements.
HtmlFieldLook InputLook(std::string_view type)
{
    const std::string lowered = LowerCase(type);
    constexpr std::array<std::pair<std::string_view, HtmlFieldLook>, 7> kLooks = {{
        {"radio", HtmlFieldLook::Radio},
        {"checkbox", HtmlFieldLook::CheckBox},
        {"password", HtmlFieldLook::Password},
        {"hidden", HtmlFieldLook::Hidden},
        {"submit", HtmlFieldLook::Button},
        {"reset", HtmlFieldLook::Button},
        {"button", HtmlFieldLook::Button},
    }};
    for (const auto& [name, look] : kLooks) {
        if (lowered == name)
            return look;
    }
    return HtmlFieldLook::Line;
}

HtmlFormField::HtmlFormField(HtmlForm& form, HtmlFieldLook look,
                             std::map<std::string, std::string> attributes)
    : form_(form), look_(look), attributes_(std::move(attributes))
{
    // For these two attributes presence alone counts: disabled="" and even disabled="false"
    // disable the field.
    enabled_ = !HasAttribute("disabled");
    readOnly_ = HasAttribute("readonly");
    // The value attribute is the visible or stored text only for these looks. An area and a list
    // get their text later, through SetText and AddOption, and a radio button or check box keeps
    // text_ empty here.
    if (look_ == HtmlFieldLook::Line || look_ == HtmlFieldLook::Password
        || look_ == HtmlFieldLook::Button || look_ == HtmlFieldLook::Hidden)
        text_ = Attribute("value");
}

FormControlKind HtmlFormField::Kind() const
{
    switch (look_) {
    case HtmlFieldLook::Radio:
        return FormControlKind::Radio;
    case HtmlFieldLook::CheckBox:
        return FormControlKind::CheckBox;
    case HtmlFieldLook::Line:
    case HtmlFieldLook::Password:
    case HtmlFieldLook::Area:
        return FormControlKind::Text;
    case HtmlFieldLook::List:
        return FormControlKind::Select;
    case HtmlFieldLook::Button:
    case HtmlFieldLook::Hidden:
        break;
    }
    return FormControlKind::Other;
}

// Lowering the name makes the lookup work for any case, since the map's keys are lower case
// already. A missing attribute and one with an empty value both give an empty string; HasAttribute
// tells them apart.
std::string HtmlFormField::Attribute(std::string_view name) const
{
    const auto it = attributes_.find(LowerCase(name));
    return it == attributes_.end() ? std::string() : it->second;
}

bool HtmlFormField::HasAttribute(std::string_view name) const
{
    return attributes_.count(LowerCase(name)) > 0;
}

bool HtmlFormField::Checked() const
{
    return checked_;
}

// Ignored for looks that have no check mark. Unchecking a radio button touches no other field, so
// a group can end up with none checked.
void HtmlFormField::SetChecked(bool checked)
{
    if (look_ != HtmlFieldLook::Radio && look_ != HtmlFieldLook::CheckBox)
        return;
    // The others are cleared before this one is set, so no listener ever sees two checked buttons
    // in a group that had at most one.
    if (checked && look_ == HtmlFieldLook::Radio)
        form_.UncheckOthers(*this);
    SetCheckedOnly(checked);
}

// Changes this field alone. UncheckOthers uses it instead of SetChecked so that clearing a button
// does not start another pass over the group.
void HtmlFormField::SetCheckedOnly(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    Changed();
}

// For a list this is the chosen entry's text, or empty when selected_ is -1.
std::string HtmlFormField::Text() const
{
    if (look_ == HtmlFieldLook::List)
        return selected_ >= 0 ? options_[static_cast<std::size_t>(selected_)] : std::string();
    return text_;
}

// For a list the text picks an entry rather than replacing anything: it must equal an option
// exactly, the first of several equal ones wins, and an unknown text leaves the choice as it is.
void HtmlFormField::SetText(std::string_view text)
{
    if (look_ == HtmlFieldLook::List) {
        const auto it = std::find(options_.begin(), options_.end(), text);
        if (it != options_.end())
            SetSelectedIndex(static_cast<int>(it - options_.begin()));
        return;
    }
    if (text_ == text)
        return;
    text_ = std::string(text);
    Changed();
}

void HtmlFormField::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Changed();
}

void HtmlFormField::SetReadOnly(bool readOnly)
{
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    Changed();
}

void HtmlFormField::AddOption(std::string text, bool selected)
{
    options_.push_back(std::move(text));
    // The first entry is chosen by default, as a drop-down list shows it, and a later one marked
    // as selected takes over. Adding A, B (selected) and C moves selected_ from -1 to 0, then to
    // 1, where it stays; of several marked entries the last wins.
    if (selected || selected_ < 0)
        selected_ = static_cast<int>(options_.size()) - 1;
}

// -1 clears the choice. Any other index outside options_ is ignored, which keeps selected_ fit for
// the unchecked access in Text.
void HtmlFormField::SetSelectedIndex(int index)
{
    if (index < -1 || index >= static_cast<int>(options_.size()) || index == selected_)
        return;
    selected_ = index;
    Changed();
}

// A missing, zero or unreadable maxlength gives 0, which means no limit.
int HtmlFormField::MaxLength() const
{
    return NumberAttribute(*this, "maxlength", 0, 1 << 20);
}

// An area names its width "cols", the other text fields "size"; both fall back to 20.
int HtmlFormField::Columns() const
{
    return NumberAttribute(*this, look_ == HtmlFieldLook::Area ? "cols" : "size", 20, kMaxColumns);
}

int HtmlFormField::Rows() const
{
    return NumberAttribute(*this, "rows", 2, kMaxRows);
}

void HtmlFormField::Changed()
{
    // Calling an empty std::function would throw, and a field may have no listener.
    if (listener_)
        listener_();
}

// Text-based looks are measured in font_, so the font has to be set before the layout asks for a
// size.
QSize HtmlFormField::PreferredSize() const
{
    const QFontMetrics metrics(font_);
    QStyle& style = Style();
    switch (look_) {
    case HtmlFieldLook::Radio:
    case HtmlFieldLook::CheckBox: {
        const bool radio = look_ == HtmlFieldLook::Radio;
        const int w = style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                              : QStyle::PM_IndicatorWidth);
        const int h = style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                              : QStyle::PM_IndicatorHeight);
        // One pixel of room on each side of the indicator.
        return QSize(w + 2, h + 2);
    }
    case HtmlFieldLook::Line:
    case HtmlFieldLook::Password: {
        QStyleOptionFrame option;
        option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The style adds its own frame around these contents. With an average character of 7
        // pixels and 20 columns, the contents are 7 * 20 + 4 = 144 wide; the height never drops
        // below 14 + 2, even in a tiny font.
        const QSize contents(metrics.averageCharWidth() * Columns() + 4,
                             std::max(metrics.height(), 14) + 2);
        return style.sizeFromContents(QStyle::CT_LineEdit, &option, contents);
    }
    case HtmlFieldLook::Area: {
        // The frame on both sides plus 8 pixels of padding, added by hand because no style call
        // follows. With a frame of 1 that is 10, so 20 columns of 7 pixels need 150.
        const int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
        return QSize(metrics.averageCharWidth() * Columns() + frame,
                     metrics.lineSpacing() * Rows() + frame);
    }
    case HtmlFieldLook::List: {
        // Wide enough for the longest entry, at least four average characters so that an empty
        // list still shows, and at most 2000 pixels before the style adds its arrow and frame.
        int width = metrics.averageCharWidth() * 4;
        for (const std::string& option : options_)
            width = std::max(width, metrics.horizontalAdvance(Shown(option)));
        QStyleOptionComboBox option;
        option.editable = false;
        return style.sizeFromContents(
            QStyle::CT_ComboBox, &option,
            QSize(std::min(width, 2000), std::max(metrics.height(), 14) + 2));
    }
    case HtmlFieldLook::Button: {
        QStyleOptionButton option;
        option.text = Shown(text_);
        return style.sizeFromContents(
            QStyle::CT_PushButton, &option,
            QSize(metrics.horizontalAdvance(option.text) + 8, metrics.height()));
    }
    case HtmlFieldLook::Hidden:
        break;
    }
    // A hidden field gets the default QSize, which Qt counts as invalid (-1 by -1), not as 0 by 0.
    return {};
}

void HtmlFormField::Paint(QPainter& painter, const QRect& rect) const
{
    QStyle& style = Style();
    // The font, pen and brush set below must not leak into what the caller draws next, so each
    // path has to reach the restore() at the end.
    painter.save();
    painter.setFont(font_);
    switch (look_) {
    case HtmlFieldLook::Radio:
    case HtmlFieldLook::CheckBox: {
        QStyleOptionButton option;
        option.rect = rect;
        option.state = (enabled_ ? QStyle::State_Enabled : QStyle::State_None)
            | (checked_ ? QStyle::State_On : QStyle::State_Off);
        style.drawPrimitive(look_ == HtmlFieldLook::Radio ? QStyle::PE_IndicatorRadioButton
                                                          : QStyle::PE_IndicatorCheckBox,
                            &option, &painter);
        break;
    }
    case HtmlFieldLook::Line:
    case HtmlFieldLook::Password:
    case HtmlFieldLook::Area:
    case HtmlFieldLook::List: {
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::white);
        // Qt draws a one-pixel outline one pixel past the rectangle's right and bottom, so it is
        // shrunk to stay inside the box.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        QString shown = Shown(Text());
        // Each character is replaced by a bullet, so the length still shows but the text does not.
        if (look_ == HtmlFieldLook::Password)
            shown.fill(QChar(0x2022));
        // Only an area wraps and starts at the top; the single-line looks are centred vertically.
        painter.drawText(rect.adjusted(3, 1, -3, -1),
                         Qt::AlignLeft
                             | (look_ == HtmlFieldLook::Area ? Qt::AlignTop | Qt::TextWordWrap
                                                             : Qt::AlignVCenter),
                         shown);
        break;
    }
    case HtmlFieldLook::Button: {
        QStyleOptionButton option;
        option.rect = rect;
        option.text = Shown(text_);
        option.state = enabled_ ? QStyle::State_Enabled : QStyle::State_None;
        style.drawControl(QStyle::CE_PushButton, &option, &painter);
        break;
    }
    case HtmlFieldLook::Hidden:
        break;
    }
    painter.restore();
}

// Fields live behind unique_ptr, so the returned reference survives later additions until the
// field is removed. Each field also keeps a reference to this form, so the form must stay at its
// address as long as it has fields.
HtmlFormField& HtmlForm::Add(HtmlFieldLook look, std::map<std::string, std::string> attributes)
{
    fields_.push_back(std::make_unique<HtmlFormField>(*this, look, std::move(attributes)));
    return *fields_.back();
}

// Matches by address and destroys the fields found, so pointers to them from Add or Controls must
// not be used afterwards. The rest keep their page order.
void HtmlForm::Remove(const std::unordered_set<const HtmlFormField*>& fields)
{
    std::erase_if(fields_, [&](const std::unique_ptr<HtmlFormField>& field) {
        return fields.count(field.get()) > 0;
    });
}

// The pointers are not owned by the caller. Buttons and hidden fields are included, with the kind
// Other.
std::vector<HtmlFormControl*> HtmlForm::Controls() const
{
    std::vector<HtmlFormControl*> controls;
    controls.reserve(fields_.size());
    for (const auto& field : fields_)
        controls.push_back(field.get());
    return controls;
}

// Names are compared exactly, case included. A radio button without a name belongs to no group, so
// nothing is cleared for it.
void HtmlForm::UncheckOthers(const HtmlFormField& radio)
{
    const std::string name = radio.Attribute("name");
    if (name.empty())
        return;
    // Listeners run inside this loop, so they must not add or remove fields of this form.
    for (const auto& field : fields_) {
        if (field.get() != &radio && field->look_ == HtmlFieldLook::Radio
            && field->Attribute("name") == name)
            field->SetCheckedOnly(false);
    }
}

}  // namespace lectern
