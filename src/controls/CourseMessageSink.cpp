/*
 * Shows a message in a modal window built from a description file, or in a plain box when the
 * message is of another kind, the file is absent or such a window is already up.
 */
#include "controls/CourseMessageSink.h"

#include "controls/Label.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QApplication>

namespace lectern {
namespace {

constexpr const char* kMessageDescription = "struct_message.txt";

}  // namespace

void CourseMessageSink::Show(const QString& text, MessageKind kind)
{
    // A message raised while the message window itself is being built goes
    // to a plain box.
    if (kind == MessageKind::Window && !showingWindow_ && PackFileExists(kMessageDescription)) {
        ShowDescribed(text);
        return;
    }
    MessageBoxSink().Show(text, kind);
}

void CourseMessageSink::ShowDescribed(const QString& text)
{
    // Stays set through the modal run too, so a message raised meanwhile gets a plain box. The
    // inner block frees the engine while its window still exists.
    showingWindow_ = true;
    DialogWindow window(QApplication::activeWindow());
    {
        DescriptionEngine engine(window, kMessageDescription, context_);
        engine.SetSavesOnFree(false);
        engine.LoadDescription();
        engine.Activate();
        if (auto* label = engine.Get<Label>("label_messge"))
            label->SetFullText(FromQString(text));
        window.ShowModal();
    }
    showingWindow_ = false;
}

}  // namespace lectern
