// What the player puts together: the control types and verbs of every layer,
// the message sink of the course, and the script lines that need the
// content controls.
#pragma once

#include <memory>

namespace lectern {

class MessageSink;
class TScriptRunner;
struct TEngineContext;

void RegisterPlayer(TEngineContext& context);
std::unique_ptr<MessageSink> MakeCourseMessageSink(const TEngineContext& context);
void RegisterScriptCommands(TScriptRunner& runner);

}  // namespace lectern
