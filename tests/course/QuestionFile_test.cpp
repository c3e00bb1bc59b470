/*
 * Checks that a question file which cannot be parsed is reported with its position, and that the
 * nodes of a good one can be located. Each test writes q.xml into its own temporary folder, made
 * the course folder so that the bare name is found there, and reads it through QuestionFile. The
 * message recorder shows what the user was told.
 */
#include "course/QuestionFile.h"

#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

class QuestionFileTest : public ::testing::Test {
protected:
    QuestionFileTest() : course_(folder_.Path()) {}

    // Must stand before course_, whose constructor takes this path: members are built in
    // declaration order.
    TempFolder folder_;
    ScopedCourse course_;
    MessageRecorder messages_;
};

TEST_F(QuestionFileTest, BrokenXmlIsReportedWithItsLineAndColumn)
{
    struct Case {
        std::string text;  // UTF-8
        int line;
        int column;
        std::string says;
    };
    // In the first case the q tag fills columns 1 to 3, the six letters 4 to 9 and the end tag's
    // two signs 10 and 11, so its name is at 12.
    const Case cases[] = {
        // Columns count characters: the Cyrillic letters before the tag are
        // one each. The reader stops at the name of the wrong end tag.
        {"<LISTDATA>\n<g>\n<q>Вопрос</g>", 3, 12, "закрывающий тег не совпадает с открывающим"},
        {"<LISTDATA title=x>\n</LISTDATA>", 1, 17, "ошибка в атрибуте"},
        {"<LISTDATA>\r\n  <g>\r\n    <q><!- x -></q>", 3, 11, "ошибка в комментарии"},
        {"  \n ", 2, 2, "в файле нет ни одного элемента"},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        folder_.Write("q.xml", c.text);
        const QuestionFile file("q.xml");
        EXPECT_FALSE(file.Valid()) << c.text;
        EXPECT_EQ(file.ErrorPosition().line, c.line) << c.text;
        EXPECT_EQ(file.ErrorPosition().column, c.column) << c.text;
        const std::string expected = "Ошибка в файле вопросов q.xml, строка " + std::to_string(c.line) + ", столбец "
            + std::to_string(c.column) + ": " + c.says;
        EXPECT_EQ(Cp1251ToUtf8(file.ErrorText()), expected);
        EXPECT_EQ(messages_.Utf8(), std::vector<std::string>{expected});
    }
}

TEST_F(QuestionFileTest, NodesTellWhereTheyBegin)
{
    folder_.Write("q.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<LISTDATA>\r\n  <группа>\r\n"
                           "    <QUESTION/>\r\n  </группа>\r\n</LISTDATA>\r\n"_cp);
    const QuestionFile file("q.xml");
    ASSERT_TRUE(file.Valid());
    EXPECT_EQ(file.PositionOf(file.Root()).line, 2);
    const pugi::xml_node group = file.Groups().front();
    EXPECT_EQ(file.PositionOf(group).line, 3);
    EXPECT_EQ(file.PositionOf(group).column, 3);
    EXPECT_EQ(file.PositionOf(group.first_child()).line, 4);
    EXPECT_EQ(file.ErrorPosition().line, 0);
    EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
}  // namespace lectern::test
