/*
 * A text field set up from description keys that can hold its input to digits, push a minimum
 * along a chain of linked boxes and report key releases to the engine. Key releases go nowhere
 * until ConnectEvents has stored the engine. The number rule runs when editing finishes and walks
 * from this box through its links.
 */
#include "controls/EditBox.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <unordered_set>

namespace lectern {

struct EditBoxKeys {
    static const KeyTable<EditBox>& Table()
    {
        static const KeyTable<EditBox> kKeys = {
            {"action", [](EditBox& e, const std::string& v, DescriptionEngine&) { e.action_ = v; }},
            {"hint", HintKey<EditBox>},
            {"only_number", [](EditBox& e, const std::string& v, DescriptionEngine&) {
                 e.SetNumbersOnly(TextToBool(v, false));
             }},
            {"min_link", [](EditBox& e, const std::string& v, DescriptionEngine& engine) {
                 e.LinkMinimum(engine.Get<EditBox>(v));
             }},
            {"anchor", AnchorKey<EditBox>},
        };
        return kKeys;
    }
};

EditBox::EditBox(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QLineEdit(&parent), DescribedControl(*this, name)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::editingFinished, this, &EditBox::ApplyNumberRule);
}

void EditBox::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(EditBoxKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> EditBox::KeyNames()
{
    return KeyNamesOf(EditBoxKeys::Table());
}

bool EditBox::BuildKeyAction(int key, ActionRecord& record)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || action_.empty())
        return false;
    // The stored template stays as it is, so the next release starts from it again with the text
    // of that moment.
    record.action = InsertArgument(action_, Text(), false);
    return true;
}

std::string EditBox::Text() const
{
    return FromQString(text());
}

void EditBox::SetNumbersOnly(bool on)
{
    numbersOnly_ = on;
    // The pattern also matches an empty text, so the box can be cleared; Number() then gives 0.
    if (on)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    else
        setValidator(nullptr);
}

int EditBox::Number() const
{
    return TextToIntDef(Text(), 0);
}

void EditBox::LinkMinimum(EditBox* box)
{
    // The target is tested only now, so its "only_number" has to be applied before the "min_link"
    // that names it.
    linked_ = box != nullptr && box->numbersOnly_ ? box : nullptr;
}

void EditBox::ApplyNumberRule()
{
    // Remembers the visited boxes, so links that form a circle end the walk instead of looping
    // forever.
    std::unordered_set<const EditBox*> done;
    for (EditBox* box = this; box != nullptr && box->numbersOnly_ && done.insert(box).second;) {
        if (box->Number() < box->minimum_)
            box->setText(QString::number(box->minimum_));
        EditBox* next = box->linked_;
        // If this box holds 5 and the linked one 3, the linked minimum becomes 5 here and the next
        // pass writes 5 into that box.
        if (next != nullptr)
            next->minimum_ = box->Number();
        box = next;
    }
}

void EditBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // A key held down sends repeated releases; only the real one may dispatch the action.
    if (keyEngine_ != nullptr && !event->isAutoRepeat())
        keyEngine_->ControlKey(*this, event->key());
}

}  // namespace lectern
