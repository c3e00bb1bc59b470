// Minimal controls for exercising the engine on its own: a container ("box")
// and a plain control ("item") that record the keys they receive.
#pragma once

#include "engine/skContext.h"
#include "engine/skControl.h"
#include "engine/skLayout.h"

#include <QWidget>

#include <string>
#include <vector>

namespace lectern::test {

class RecordingControl final : public QWidget, public TSkControl {
public:
    static constexpr const char* kTypeWord = "box";

    RecordingControl(QWidget& parent, const std::string& name, bool container)
        : QWidget(&parent), TSkControl(*this, name),
          host_(container ? new TAlignHost(*this) : nullptr)
    {
        resize(100, 40);
    }

    TAlignHost* ChildHost() override { return host_; }
    void ApplyKey(const std::string& key, const std::string& value, TSkStract&) override
    {
        keys.push_back(key + "=" + value);
        if (key == "action")
            action = value;
    }
    bool BuildClickAction(RHelpAction& record) override
    {
        record.action = action;
        return !action.empty();
    }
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
    TAlignHost* host_;
};

inline void RegisterRecordingControls(TEngineContext& context)
{
    context.AddControlType("box", {[](TSkStract&, QWidget& parent, const std::string& name) {
                                       return new RecordingControl(parent, name, true);
                                   },
                                   true, false});
    context.AddControlType("item", {[](TSkStract&, QWidget& parent, const std::string& name) {
                                        return new RecordingControl(parent, name, false);
                                    },
                                    false, false});
}

}  // namespace lectern::test
