// Every message of the player reaches the user through one message sink. The
// default shows a message box; tests, --check and --script install a sink that
// records the messages instead, so that nothing ever waits on a modal box.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace lectern {

// Information: a plain message box. Error: a description author's error, shown
// with the error icon. Window: the course's own message window when it has one.
enum class MessageKind { Information, Error, Window };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const QString& text, MessageKind kind) = 0;
    // A question answered "Да" (true) or "Нет" before anything is lost.
    virtual bool Ask(const QString& text) = 0;
};

// Shows each message in a plain message box (or on standard error when the
// process has no widgets). A question's box has "Нет" as its default button,
// so that Enter loses nothing.
class MessageBoxSink final : public MessageSink {
public:
    void Show(const QString& text, MessageKind kind) override;
    bool Ask(const QString& text) override;
};

// Keeps every message; when given a stream, also prints it there as
// "message: TEXT" with each line break written as \n. A question is kept
// and printed the same way and gets the answer set last, "Да" at first.
class RecordingSink final : public MessageSink {
public:
    explicit RecordingSink(std::FILE* echo = nullptr) : echo_(echo) {}
    void Show(const QString& text, MessageKind kind) override;
    bool Ask(const QString& text) override;
    void SetAnswer(bool yes) { answer_ = yes; }
    const QStringList& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::FILE* echo_;
    QStringList messages_;
    bool answer_ = true;
};

// The one-line form of a message: CR LF, CR and LF become the two characters \n.
QString MessageLine(const QString& text);

// The sink in use; a MessageBoxSink until another one is installed.
MessageSink& Messages();

// Installs a sink for its own lifetime and restores the previous one after.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

}  // namespace lectern
