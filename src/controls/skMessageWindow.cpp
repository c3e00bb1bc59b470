/*
 * Shows messages in a window built from a description in the pack, or in a plain message box when
 * the kind is different, the description is absent or such a window is already in progress.
 */
#include "controls/skMessageWindow.h"

#include "controls/skLabel.h"
#include "engine/skContext.h"
#include "engine/skUseStract.h"
#include "engine/uFORM.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"

#include <QApplication>

namespace lectern {
namespace {

constexpr const char* kMessageDescription = "struct_message.txt";

}  // namespace

void TCourseMessageSink::Show(const QString& text, MessageKind kind)
{
    // A message raised while the message window itself is being built goes
    // to a plain box.
    if (kind == MessageKind::Window && !showingWindow_ && PackFileExists(kMessageDescription)) {
        ShowDescribed(text);
        return;
    }
    MessageBoxSink().Show(text, kind);
}

// The flag stays set until the engine of the inner block is destroyed, so a message raised during
// its teardown also takes the plain box.
void TCourseMessageSink::ShowDescribed(const QString& text)
{
    showingWindow_ = true;
    TfrmFORM window(QApplication::activeWindow());
    {
        TSkStract engine(window, kMessageDescription, context_);
        engine.SetSavesOnFree(false);
        engine.LoadStruct();
        engine.ActivateStruct();
        // The name must match the one in the description letter for letter. If no such label is
        // found, the window still opens, without the text.
        if (auto* label = engine.Get<TSkLabel>("label_messge"))
            label->SetFullText(FromQString(text));
        window.ShowModal();
    }
    showingWindow_ = false;
}

}  // namespace lectern
