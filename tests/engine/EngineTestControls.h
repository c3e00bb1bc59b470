// Minimal controls for exercising the engine on its own: a container ("box")
// and a plain control ("item") that record the keys they receive.
#pragma once

#include "engine/DescribedControl.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"

#include <QWidget>

#include <string>
#include <vector>

namespace lectern::test {

// One class serves as both test controls: it passes itself to DescribedControl as the widget and
// takes a DockingHost only when built as a container. Tests read back the keys, action and
// centring flags after a description has been loaded.
class RecordingControl final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "box";

    RecordingControl(QWidget& parent, const std::string& name, bool container)
        : QWidget(&parent), DescribedControl(*this, name),
          host_(container ? new DockingHost(*this) : nullptr)
    {
        resize(100, 40);
    }

    // Null for an item, since only a container was given a host.
    DockingHost* ChildHost() override { return host_; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine&) override
    {
        keys.push_back(key + "=" + value);
        if (key == "action")
            action = value;
    }
    // False until a non-empty action key has been applied, yet the record's action is overwritten
    // either way.
    bool BuildClickAction(ActionRecord& record) override
    {
        record.action = action;
        return !action.empty();
    }
    // The flags only accumulate: once set, a later call with false does not clear them.
    void SetCentring(bool horizontal, bool vertical) override
    {
        centredHorizontally = centredHorizontally || horizontal;
        centredVertically = centredVertically || vertical;
    }

    std::vector<std::string> keys;
    std::string action;
    bool centredHorizontally = false;
    bool centredVertically = false;

private:
    DockingHost* host_;
};

// Both factories build the same class, and the bool passed to its constructor makes the
// difference. The widget's parent owns the result, as Qt deletes children with their parent.
inline void RegisterRecordingControls(EngineContext& context)
{
    context.AddControlType("box", {[](DescriptionEngine&, QWidget& parent, const std::string& name) {
                                       return new RecordingControl(parent, name, true);
                                   },
                                   true, false});
    context.AddControlType("item", {[](DescriptionEngine&, QWidget& parent, const std::string& name) {
                                        return new RecordingControl(parent, name, false);
                                    },
                                    false, false});
}

}  // namespace lectern::test
