/*
 * Routes messages and questions through a process-wide pointer to the current sink. Messages()
 * reads that pointer at each call, while ScopedMessageSink swaps it on construction and puts the
 * old value back on destruction, so nested scopes must end in reverse order. The pointer owns
 * nothing: an installed sink has to live as long as it is current.
 */
#include "platform/MessageSink.h"

#include <QApplication>
#include <QMessageBox>

namespace lectern {
namespace {

MessageBoxSink& DefaultSink()
{
    static MessageBoxSink sink;
    return sink;
}

MessageSink*& CurrentSink()
{
    static MessageSink* current = &DefaultSink();
    return current;
}

}  // namespace

QString MessageLine(const QString& text)
{
    QString line = text;
    // CR LF goes first so that the pair gives one mark; replaced singly, "a\r\nb" would get two.
    line.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    line.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return line;
}

void MessageBoxSink::Show(const QString& text, MessageKind kind)
{
    // A QMessageBox needs a QApplication; with a bare QCoreApplication or none the cast gives
    // null.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "message: %s\n", MessageLine(text).toUtf8().constData());
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), text,
                    kind == MessageKind::Error ? QMessageBox::Yes : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool MessageBoxSink::Ask(const QString& text)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "message: %s\n", MessageLine(text).toUtf8().constData());
        return false;
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    // Anything but Yes counts as a refusal, Escape included.
    return box.exec() == QMessageBox::Yes;
}

bool RecordingSink::Ask(const QString& text)
{
    Show(text, MessageKind::Information);
    return answer_;
}

void RecordingSink::Show(const QString& text, MessageKind)
{
    messages_.append(text);
    if (echo_ != nullptr) {
        std::fprintf(echo_, "message: %s\n", MessageLine(text).toUtf8().constData());
        // Flushed at once so that a reader of the stream sees each message without delay.
        std::fflush(echo_);
    }
}

MessageSink& Messages()
{
    return *CurrentSink();
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(CurrentSink())
{
    CurrentSink() = &sink;
}

ScopedMessageSink::~ScopedMessageSink()
{
    CurrentSink() = previous_;
}

}  // namespace lectern
