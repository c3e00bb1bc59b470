// What the player puts together: the control types and verbs of every layer,
// the printing services, the message sink of the course, and the script
// lines that need the content controls or the print preview.
#pragma once

#include <memory>

class QCoreApplication;

namespace lectern {

class MessageSink;
class PrintServices;
class ScriptRunner;
struct EngineContext;

void RegisterPlayer(EngineContext& context, PrintServices& printing);
// Windows are built but never shown and nothing of the desktop is asked for:
// no file dialog, no program started, no help, no wallpaper, no preview.
void LeaveOutTheDesktop(EngineContext& context);
// Qt's own texts (the buttons of message boxes and dialogs) in Russian, like
// the player's; without Qt's translations installed they stay English.
void SpeakRussian(QCoreApplication& application);
std::unique_ptr<MessageSink> MakeCourseMessageSink(const EngineContext& context);
void RegisterScriptCommands(ScriptRunner& runner);

}  // namespace lectern
