// How the course shows its messages: the course's own message window, built
// from "struct_message.txt" with its label "label_messge", when the course has
// one; otherwise a plain message box. Errors of a description author are
// always shown in a box with the error icon.
#pragma once

#include "platform/MessageSink.h"

namespace lectern {

struct EngineContext;

class CourseMessageSink final : public MessageSink {
public:
    explicit CourseMessageSink(const EngineContext& context) : context_(context) {}
    void Show(const QString& text, MessageKind kind) override;
    // The course's message window has no answers to give: a question is a
    // plain box.
    bool Ask(const QString& text) override { return MessageBoxSink().Ask(text); }

private:
    void ShowDescribed(const QString& text);

    const EngineContext& context_;
    bool showingWindow_ = false;
};

}  // namespace lectern
