#include "app/Player.h"

#include "app/ScriptRunner.h"
#include "controls/skControls.h"
#include "controls/skMessageWindow.h"
#include "engine/skContext.h"
#include "engine/skVerbs.h"
#include "platform/MessageSink.h"

namespace lectern {

void RegisterPlayer(TEngineContext& context)
{
    RegisterEngineVerbs(context);
    RegisterStandardControls(context);
}

std::unique_ptr<MessageSink> MakeCourseMessageSink(const TEngineContext& context)
{
    return std::make_unique<TCourseMessageSink>(context);
}

void RegisterScriptCommands(TScriptRunner&)
{
}

}  // namespace lectern
