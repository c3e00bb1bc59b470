#include "resources/TextList.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(TextList, JoinsEveryTextWithALineBreak)
{
    TextList list;
    EXPECT_EQ(list.Join(), "");
    EXPECT_EQ(list.Add("a"), 1);
    EXPECT_EQ(list.Add("b"), 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(1), "b");
    EXPECT_EQ(list.Text(2), "");
    EXPECT_EQ(list.Join(), "a\r\nb\r\n");
    list.Add("");
    EXPECT_EQ(list.Join(), "a\r\nb\r\n\r\n");
    EXPECT_EQ(list.Text(2), "");
    list.Add("c\r\n");
    EXPECT_EQ(list.Text(3), "c\r\n");
    EXPECT_EQ(list.Text(1), "b");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Join(), "");
}

}  // namespace
}  // namespace lectern
