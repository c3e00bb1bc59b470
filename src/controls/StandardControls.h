// The control types that descriptions can name, and the verbs that act on
// them, registered with the engine's context.
#pragma once

namespace lectern {

struct EngineContext;

void RegisterStandardControls(EngineContext& context);

}  // namespace lectern
