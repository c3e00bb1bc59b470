// What the player puts together: the control types and verbs of every layer,
// the message sink of the course, and the script lines that need the
// content controls.
#pragma once

#include <memory>

namespace lectern {

class MessageSink;
class ScriptRunner;
struct EngineContext;

void RegisterPlayer(EngineContext& context);
std::unique_ptr<MessageSink> MakeCourseMessageSink(const EngineContext& context);
void RegisterScriptCommands(ScriptRunner& runner);

}  // namespace lectern
