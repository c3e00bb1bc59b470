// The verbs that the engine itself executes on the window and on controls
// that need nothing but their place, visibility and click.
#pragma once

namespace lectern {

struct EngineContext;

void RegisterEngineVerbs(EngineContext& context);

}  // namespace lectern
