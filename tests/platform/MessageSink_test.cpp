/*
 * Shows messages through nested scoped sinks, expecting the innermost live one to receive them and
 * the outer one to take over when it ends, and flattens a text to one line.
 */
#include "platform/MessageSink.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(MessageSink, ScopedSinkReceivesMessagesAndRestoresThePrevious)
{
    RecordingSink outer;
    ScopedMessageSink outerScope(outer);
    {
        RecordingSink inner;
        ScopedMessageSink innerScope(inner);
        Messages().Show(QStringLiteral("one"), MessageKind::Information);
        EXPECT_EQ(inner.Messages(), QStringList{QStringLiteral("one")});
    }
    Messages().Show(QStringLiteral("two"), MessageKind::Error);
    EXPECT_EQ(outer.Messages(), QStringList{QStringLiteral("two")});
}

TEST(MessageSink, OneLineFormWritesEveryLineBreakAsBackslashN)
{
    // The pair \r\n is one break, giving three escapes, not four.
    EXPECT_EQ(MessageLine(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\\nb\\nc\\nd"));
}

}  // namespace
}  // namespace lectern
