/*
 * Fills a combo box from a file of texts with hidden values and sends the chosen value out in its
 * action. The values lie in a list parallel to Qt's items, so an item's index also finds its
 * value. A change of index leads to Click, which passes the box to the engine; loading silences
 * Qt's signals and calls Click itself at most once. Read-only and editable boxes differ in when
 * they report and in which keys they take.
 */
#include "controls/ComboBox.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

namespace lectern {

// Only the first ";" divides the line: "Red;2;x" gives the text "Red" and the value "2;x".
ComboLine ParseComboLine(std::string line)
{
    ComboLine parsed;
    parsed.text = CutToken(line, ";");
    parsed.value = std::move(line);
    return parsed;
}

struct ComboBoxKeys {
    static const KeyTable<ComboBox>& Table()
    {
        static const KeyTable<ComboBox> kKeys = {
            {"action", [](ComboBox& c, const std::string& v, DescriptionEngine&) { c.action_ = v; }},
            {"load", [](ComboBox& c, const std::string& v, DescriptionEngine&) { c.Load(v); }},
            // The drop-down list shows one line at the least.
            {"count_line", [](ComboBox& c, const std::string& v, DescriptionEngine&) {
                 c.setMaxVisibleItems(std::max(1, TextToInt(v)));
             }},
            {"read_only", [](ComboBox& c, const std::string& v, DescriptionEngine&) {
                 c.SetReadOnly(TextToBool(v, false));
             }},
            {"anchor", AnchorKey<ComboBox>},
            {"skin", SkinFileKey<ComboBox>},
        };
        return kKeys;
    }
};

ComboBox::ComboBox(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QComboBox(&parent), DescribedControl(*this, name)
{
    setFocusPolicy(Qt::StrongFocus);
    setEditable(true);
    // Typed texts never become items; Enter chooses the item of that text.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::Click);
}

void ComboBox::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ComboBoxKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> ComboBox::KeyNames()
{
    return KeyNamesOf(ComboBoxKeys::Table());
}

bool ComboBox::BuildClickAction(ActionRecord& record)
{
    // A read-only box with nothing chosen has no action to send. An editable one may hold typed
    // text that is no item; its index is then -1 and Value gives an empty argument.
    if (ReadOnly() && currentIndex() < 0)
        return false;
    record.action = InsertArgument(action_, Value(currentIndex()), false);
    return true;
}

void ComboBox::Click()
{
    // The index can change before an engine is set, as the signal is connected in the constructor;
    // such changes are dropped.
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void ComboBox::Load(const std::string& fileName)
{
    const std::vector<std::string> lines = LoadPackStrings(fileName);
    // With no lines the old items and the choice stay as they are.
    if (lines.empty())
        return;
    std::vector<std::string> texts;
    std::vector<std::string> values;
    for (const std::string& line : lines) {
        ComboLine parsed = ParseComboLine(line);
        // A line without text is left out together with its value, which keeps both lists in step.
        if (parsed.text.empty())
            continue;
        texts.push_back(std::move(parsed.text));
        values.push_back(std::move(parsed.value));
    }
    // This must be read before SetItems clears the box. An editable box showing "Red" stays silent
    // if the new first item is "Red" too, and reports if it is "Blue".
    const QString shown = currentText();
    SetItems(texts, values);
    {
        // Without the blocker the new index would run Click here, and the test below could run it
        // a second time.
        const QSignalBlocker quiet(this);
        setCurrentIndex(count() > 0 ? 0 : -1);
    }
    // A read-only box always reports the choice, an editable one when the
    // text it shows changed.
    if (ReadOnly() || currentText() != shown)
        Click();
}

void ComboBox::SetItems(const std::vector<std::string>& texts, const std::vector<std::string>& values)
{
    const QSignalBlocker quiet(this);
    clear();
    // The values always get the length of the texts: missing ones are empty and surplus ones are
    // dropped, so three texts with one value leave the last two values empty.
    values_.assign(texts.size(), std::string());
    std::copy_n(values.begin(), std::min(values.size(), texts.size()), values_.begin());
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        shown.append(ToQString(text));
    addItems(shown);
    // Qt selects the first item by itself when an empty box is filled; this leaves the choice to
    // the caller.
    setCurrentIndex(-1);
}

void ComboBox::SetReadOnly(bool on)
{
    setEditable(!on);
    if (!on)
        setInsertPolicy(QComboBox::NoInsert);
}

std::string ComboBox::Value(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
        return {};
    return values_[static_cast<std::size_t>(index)];
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    // A drop-down list takes no typing: no letter jumps to an item.
    if (ReadOnly() && !event->text().isEmpty() && event->text().front().isPrint()) {
        // Space counts as printable and is swallowed too, while arrows and Enter go on to Qt.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls whatever holds the box, never its choice.
    event->ignore();
}

}  // namespace lectern
