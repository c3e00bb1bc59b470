#include "controls/SpinEdit.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ValueForms.h"

#include <QSignalBlocker>

#include <limits>

namespace lectern {

struct SpinEditKeys {
    static const KeyTable<SpinEdit>& Table()
    {
        static const KeyTable<SpinEdit> kKeys = {
            {"min", [](SpinEdit& s, const std::string& v, DescriptionEngine&) { s.SetMinimum(TextToInt(v)); }},
            {"max", [](SpinEdit& s, const std::string& v, DescriptionEngine&) { s.SetMaximum(TextToInt(v)); }},
            {"action", [](SpinEdit& s, const std::string& v, DescriptionEngine&) { s.action_ = v; }},
            {"hint", HintKey<SpinEdit>},
            {"anchor", AnchorKey<SpinEdit>},
        };
        return kKeys;
    }
};

SpinEdit::SpinEdit(QWidget& parent, const std::string& name) : QSpinBox(&parent), DescribedControl(*this, name)
{
    // The bounds are the control's own: the box lets any number be typed,
    // and a value outside them is brought back when it is taken.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setValue(0);
    // A value is taken when typing ends (Enter, leaving the box, an arrow),
    // so that a number can be typed digit by digit past the bounds.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &SpinEdit::Changed);
}

SpinEdit::SpinEdit(DescriptionEngine&, QWidget& parent, const std::string& name) : SpinEdit(parent, name) {}

void SpinEdit::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(SpinEditKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> SpinEdit::KeyNames()
{
    return KeyNamesOf(SpinEditKeys::Table());
}

bool SpinEdit::BuildClickAction(ActionRecord& record)
{
    record.action = InsertArgument(action_, std::to_string(value()), false);
    return true;
}

void SpinEdit::SetMinimum(int minimum)
{
    minimum_ = minimum;
    Clamp();
    taken_ = value();
}

void SpinEdit::SetMaximum(int maximum)
{
    maximum_ = maximum;
    Clamp();
    taken_ = value();
}

void SpinEdit::Clamp()
{
    int clamped = value();
    if (clamped < minimum_)
        clamped = minimum_;
    if (clamped > maximum_)
        clamped = maximum_;
    if (clamped == value())
        return;
    const QSignalBlocker quiet(this);
    setValue(clamped);
}

void SpinEdit::Changed()
{
    Clamp();
    // A step past a bound that was brought back changed nothing.
    if (value() == taken_)
        return;
    taken_ = value();
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    StepEnabled steps = StepNone;
    if (value() < maximum_)
        steps |= StepUpEnabled;
    if (value() > minimum_)
        steps |= StepDownEnabled;
    return steps;
}

}  // namespace lectern
