/*
 * Checks the test page and the answer page that GenerateTest builds from question files. A test
 * lists files with AddFile, calls Generate with a fixed seed and finds a question's piece on each
 * page with PartWith; Options turns its radio markup into records, so that ids, positions and
 * texts can be compared across the two pages. A page is a list of parts, with the header first,
 * then a file's title and questions, and the footer last, which is why counts and indexes are
 * written out. The file list grows with each AddFile, so loops over seeds or cases clear it before
 * adding again.
 */
#include "course/CourseTestSupport.h"
#include "course/TestGenerator.h"
#include "resources/RandomSource.h"
#include "resources/TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace lectern::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One option as the markup shows it: position is the digit in brackets, id and need are the
// attribute texts, and text runs up to the next tag or line end.
struct PlacedOption {
    int position = 0;
    std::string id;
    std::string need;
    std::string text;
};

// The radio options of a numbered test piece, by position.
std::vector<PlacedOption> Options(const std::string& piece)
{
    // Needs the bracketed position right behind the tag: id="4" need="1">[2]abc gives position 2,
    // id 4, need 1 and text abc.
    static const std::regex option(R"re(id="(\d+)" need="(\d)">\[(\d)\]([^<\r\n]*))re");
    std::vector<PlacedOption> options;
    for (std::sregex_iterator it(piece.begin(), piece.end(), option), end; it != end; ++it)
        options.push_back({std::stoi((*it)[3]), (*it)[1], (*it)[2], (*it)[4]});
    return options;
}

// The result points into the caller's vector, which has to outlive it; null when no option has
// exactly this text.
const PlacedOption* OptionWithText(const std::vector<PlacedOption>& options, const std::string& text)
{
    for (const PlacedOption& option : options) {
        if (option.text == text)
            return &option;
    }
    return nullptr;
}

// Adds nothing to CourseTest. GoogleTest builds a new fixture for each TEST_F, so files and
// messages do not carry over from one test to the next.
class TestGeneratorTest : public CourseTest {};

TEST_F(TestGeneratorTest, BothPagesRunFromHeaderThroughTitlesAndQuestionsToFooter)
{
    AddFile("testA1.xml", 3);
    const GeneratedTest test = Generate();
    // Header, title, three questions and footer.
    ASSERT_EQ(test.testPage.Count(), 6);
    ASSERT_EQ(test.answerPage.Count(), 6);
    EXPECT_EQ(test.testPage.Text(0), "<html><body>HEADER\r\n");
    EXPECT_EQ(test.testPage.Text(1), "<h1>TITLE</h1>\r\n");
    EXPECT_EQ(test.answerPage.Text(0), "<html><body>HEADER\r\n");
    EXPECT_EQ(test.answerPage.Text(1), "<h1>REPTITLE</h1>\r\n");
    // The questions start at index 2, behind header and title, so part 2 holds Q1 and part 4 holds
    // Q3.
    for (int i = 2; i < 5; ++i) {
        EXPECT_THAT(test.testPage.Text(i), HasSubstr("<div>Q" + std::to_string(i - 1) + ". "));
        EXPECT_THAT(test.answerPage.Text(i), HasSubstr("<div>R" + std::to_string(i - 1) + ". "));
    }
    EXPECT_EQ(test.testPage.Text(5), "FOOTER</body></html>\r\n");
    EXPECT_EQ(test.answerPage.Text(5), "FOOTER</body></html>\r\n");
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(TestGeneratorTest, AFileWithoutTitleKeepsItsAnswerPageTitle)
{
    AddFile("testA1.xml", 1, 0, false);
    const GeneratedTest test = Generate();
    // Header, one question and footer: the title part is left out altogether, not placed as an
    // empty one.
    EXPECT_EQ(test.testPage.Count(), 3);
    EXPECT_THAT(test.testPage.Join(), Not(HasSubstr("TITLE")));
    EXPECT_THAT(test.answerPage.Join(), HasSubstr("REPTITLE"));
}

TEST_F(TestGeneratorTest, NumberedQuestionFillsTextLinksTitleAndOptions)
{
    // The file holds three questions, so drawing three brings in this one whatever the seed.
    AddFile("testA1.xml", 3);
    const GeneratedTest test = Generate();
    const std::string t = PartWith(test.testPage, Cp("Столица России?"));
    const std::string r = PartWith(test.answerPage, Cp("Столица России?"));
    ASSERT_FALSE(t.empty());
    ASSERT_FALSE(r.empty());

    for (const std::string& piece : {t, r}) {
        EXPECT_THAT(piece, HasSubstr(Cp("{Выберите}")));
        EXPECT_THAT(piece, HasSubstr("{<a href=\"read*test\\read\\moscow.htm\">read</a>}"));
        EXPECT_THAT(piece, HasSubstr("{<a href=\"play*test\\snd\\moscow.mp3\">play</a>}"));
        EXPECT_THAT(piece, Not(HasSubstr("<num>")));
        // Three options: the sections 4 and 5 go, 1 to 3 keep their markers.
        EXPECT_THAT(piece, HasSubstr("<ans3>"));
        EXPECT_THAT(piece, Not(HasSubstr("<ans4>")));
        EXPECT_THAT(piece, Not(HasSubstr("[4]")));
        EXPECT_THAT(piece, Not(HasSubstr("[5]")));
        // No second block: every one of its sections goes, whatever the case.
        EXPECT_THAT(piece, Not(HasSubstr("(1)")));
        EXPECT_THAT(piece, Not(HasSubstr("(2)")));
    }
    // The separator has three outcomes in these tests: its placeholder stays, as here where the
    // RIGHT= section goes too; rightA.xml fills it with its own sign; a right answer without separ
    // leaves it empty.
    EXPECT_THAT(r, Not(HasSubstr("RIGHT=")));
    EXPECT_THAT(r, HasSubstr("{<separ>}"));

    const std::vector<PlacedOption> options = Options(t);
    ASSERT_EQ(options.size(), 3u);
    std::set<int> positions;
    for (const PlacedOption& option : options)
        positions.insert(option.position);
    // With exactly three options, this set also proves that no position is used twice.
    EXPECT_EQ(positions, (std::set<int>{1, 2, 3}));
    const PlacedOption* right = OptionWithText(options, Cp("Москва"));
    const PlacedOption* second = OptionWithText(options, Cp("Казань"));
    const PlacedOption* third = OptionWithText(options, Cp("Омск"));
    // The lookups give null for a missing text, so this has to stop the test before the pointers
    // are followed.
    ASSERT_TRUE(right && second && third);
    EXPECT_EQ(right->need, "1");
    EXPECT_EQ(second->need, "0");
    EXPECT_EQ(third->need, "0");
    // Ids follow the stored order of the options, not their positions.
    EXPECT_EQ(std::stoi(second->id), std::stoi(right->id) + 1);
    EXPECT_EQ(std::stoi(third->id), std::stoi(right->id) + 2);
    // The answer page repeats each option under the same id and position: id 4 at position 2 has
    // to appear there as tdparam4id, [2], the text and #4.
    for (const PlacedOption* option : {right, second, third}) {
        EXPECT_THAT(r, HasSubstr("<td tdparam" + option->id + "id>[" + std::to_string(option->position) + "]"
                                 + option->text + " #" + option->id));
    }
}

TEST_F(TestGeneratorTest, OptionsAreShuffledAndIdsAreUniqueInThePage)
{
    // Gathers where the right option lands over twenty seeds. The seeds are fixed, so the outcome
    // is the same on each run.
    std::set<int> rightPositions;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Without this the second round would list testA1.xml twice and draw from it twice.
        files_.Clear();
        AddFile("testA1.xml", 3);
        const GeneratedTest test = Generate(seed);
        const auto options = Options(PartWith(test.testPage, Cp("Цвет неба?")));
        ASSERT_EQ(options.size(), 3u);
        rightPositions.insert(OptionWithText(options, Cp("голубой"))->position);

        // The leading blank keeps out attributes whose names merely end in id.
        static const std::regex idAttribute(R"re( id="(\d+)")re");
        const std::string page = test.testPage.Join();
        // A multiset keeps repeated ids, so that the count below can show them; a set would hide
        // them.
        std::multiset<std::string> ids;
        for (std::sregex_iterator it(page.begin(), page.end(), idAttribute), end; it != end; ++it)
            ids.insert((*it)[1]);
        for (const std::string& id : ids) {
            EXPECT_EQ(ids.count(id), 1u) << "id " << id;
            EXPECT_LE(std::stoi(id), test.lastId);
        }
    }
    // Each of the three positions has to come up at least once.
    EXPECT_EQ(rightPositions.size(), 3u);
}

TEST_F(TestGeneratorTest, SecondBlockWithTitleKeepsItsStoredOrder)
{
    AddFile("testA1.xml", 3);
    const GeneratedTest test = Generate();
    const std::string t = PartWith(test.testPage, Cp("Два плюс два?"));
    const std::string r = PartWith(test.answerPage, Cp("Два плюс два?"));
    for (const std::string& piece : {t, r}) {
        EXPECT_THAT(piece, HasSubstr(Cp("{Второй}")));
        EXPECT_THAT(piece, HasSubstr(Cp("<ans2_2>(2)нет</ans2_2>")));
        EXPECT_THAT(piece, Not(HasSubstr(Cp("лишний"))));
        // A first block without title leaves its placeholder.
        EXPECT_THAT(piece, HasSubstr("{<title1>}"));
    }
    // The two pages spell this section in different case, and each keeps its own spelling.
    EXPECT_THAT(t, HasSubstr(Cp("<ANS2_1>(1)да</ANS2_1>")));
    EXPECT_THAT(r, HasSubstr(Cp("<ans2_1>(1)да</ans2_1>")));
}

TEST_F(TestGeneratorTest, RightAnswerKeepsTheStoredOrderAndFillsTheSeparator)
{
    AddFile("rightA.xml", 1);
    const GeneratedTest test = Generate();
    const std::string t = PartWith(test.testPage, Cp("Порядок"));
    const std::string r = PartWith(test.answerPage, Cp("Порядок"));
    // Ids follow the stored order and the brackets show the place on the page, so equal numbers on
    // all three options mean that nothing was shuffled.
    EXPECT_THAT(t, HasSubstr(Cp("id=\"1\" need=\"1\">[1]первый")));
    EXPECT_THAT(t, HasSubstr(Cp("id=\"2\" need=\"0\">[2]второй")));
    EXPECT_THAT(t, HasSubstr(Cp("id=\"3\" need=\"0\">[3]третий")));
    EXPECT_THAT(r, HasSubstr("{|}"));
    EXPECT_THAT(r, HasSubstr(Cp("<rans>RIGHT=первый</rans>")));
}

TEST_F(TestGeneratorTest, KindFiveKeepsTheStoredOrder)
{
    AddFile("listA.xml", 1, 5);
    const GeneratedTest test = Generate();
    // In a list, need holds the text of the expected option instead of a 0 or 1, and the answer
    // page keeps that option alone.
    EXPECT_THAT(test.testPage.Join(), HasSubstr(Cp("<select id=\"1\" need=\"Тверь\"><option>Тверь</option>"
                                                   "<option>Тула</option><option>Тюмень</option></select>")));
    EXPECT_THAT(test.answerPage.Join(), HasSubstr(Cp("<select ID=\"1\"><option>Тверь</option></select>")));
}

TEST_F(TestGeneratorTest, TypedAnswerFieldTakesTheIdAboveItsOptionsAndIsRegistered)
{
    AddFile("testB1.xml", 3);
    const GeneratedTest test = Generate();
    const std::string t = PartWith(test.testPage, Cp("Столица Франции?"));
    const std::string r = PartWith(test.answerPage, Cp("Столица Франции?"));
    static const std::regex field(R"re(<input type="text" id="(\d+)" separ=";" testtype="B">)re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(t, match, field)) << t;
    // If the field has id 5, its option took 4, and 4 must not be registered as a text field.
    const std::string id = match[1];
    // Its one option took the id before it.
    EXPECT_EQ(test.textFields.Find(std::to_string(std::stoi(id) - 1)), nullptr);
    // The answer page has two fields under this id: an empty one for what was typed and a
    // read-only one with the right answer.
    EXPECT_THAT(r, HasSubstr("<input type=\"text\" id=\"" + id + "\" value=\"\">"));
    EXPECT_THAT(r, HasSubstr(Cp("<rans><input type=\"text\" value=\"Париж\" id=\"") + id
                             + "\" testtype=\"B\" readonly></rans>"));
    EXPECT_THAT(r, HasSubstr("{;}"));
    ASSERT_NE(test.textFields.Find(id), nullptr);
    EXPECT_EQ(*test.textFields.Find(id), Cp("Париж"));
    // One field for each of the three questions drawn.
    EXPECT_EQ(test.textFields.Count(), 3);
    // A right answer without separ leaves the separator empty.
    EXPECT_THAT(PartWith(test.answerPage, Cp("Первая буква?")), HasSubstr("{}"));
}

TEST_F(TestGeneratorTest, BlockModeDropsTheEightCharactersBehindTheBlockAndShuffles)
{
    std::set<std::size_t> rightPlaces;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        files_.Clear();
        AddFile("blokA.xml", 1);
        const GeneratedTest test = Generate(seed);
        // Part 2 is the only question, behind header and title.
        const std::string t(test.testPage.Text(2));
        const std::string r(test.answerPage.Text(2));
        // Searching backwards from position 0 can match only at the very start, so this says that
        // the piece begins with XY and a line break.
        ASSERT_EQ(t.rfind("XY\r\n", 0), 0u) << t;
        ASSERT_EQ(r.rfind("XY\r\n", 0), 0u) << r;
        EXPECT_THAT(t, Not(HasSubstr("12345678")));
        EXPECT_THAT(r, Not(HasSubstr("ABCDEFGH")));

        // These blocks carry no bracketed position, so Options cannot read them; the place is
        // counted from the order of the matches instead.
        static const std::regex block(R"re(id="(\d+)" need="(\d)">([^<\r\n]*))re");
        std::vector<std::string> needs;
        std::vector<std::string> ids;
        for (std::sregex_iterator it(t.begin(), t.end(), block), end; it != end; ++it) {
            ids.push_back((*it)[1]);
            needs.push_back((*it)[2]);
            EXPECT_THAT(r, HasSubstr("<td tdparam" + ids.back() + "id>" + std::string((*it)[3])));
            if ((*it)[3] == Cp("верно")) {
                EXPECT_EQ((*it)[2], "1");
                // The block was added to the list just above, so the size is its place counted
                // from 1.
                rightPlaces.insert(needs.size());
            }
        }
        ASSERT_EQ(needs.size(), 4u);
        EXPECT_EQ(std::count(needs.begin(), needs.end(), "1"), 1);
        // Ids follow the blocks' order on the page.
        EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4"}));
    }
    // Two different places over the twenty seeds are enough to show shuffling; not all four have
    // to come up.
    EXPECT_GT(rightPlaces.size(), 1u);
}

TEST_F(TestGeneratorTest, QuestionsAreNumberedPerKind)
{
    AddFile("testA1.xml", 2);
    AddFile("testB1.xml", 3);
    const GeneratedTest test = Generate();
    const std::string page = test.testPage.Join();
    EXPECT_THAT(page, HasSubstr("<div>Q1. "));
    EXPECT_THAT(page, HasSubstr("<div>Q2. "));
    // Two A questions end at Q2, and the B questions start again at T1. With one count for both
    // they would run from T3 to T5, and T1 would be missing.
    EXPECT_THAT(page, Not(HasSubstr("<div>Q3. ")));
    EXPECT_THAT(page, HasSubstr("<p>T1. "));
    EXPECT_THAT(page, HasSubstr("<p>T3. "));
    EXPECT_EQ(test.questionsA, 2);
    EXPECT_EQ(test.questionsB, 3);
    EXPECT_EQ(test.questionsC, 0);
    // The letter comes back as a capital even from a small one. In abcdc.xml it is C although a
    // and b stand earlier, and a name without an extension gives no letter.
    EXPECT_EQ(QuestionKindLetter("tests\\testb1.xml"), 'B');
    EXPECT_EQ(QuestionKindLetter("abcdc.xml"), 'C');
    EXPECT_EQ(QuestionKindLetter("tests\\abcd"), '\0');
}

TEST_F(TestGeneratorTest, VariantTakesTheWholeGroupInStoredOrder)
{
    AddFile("varsA.xml", 1);
    const GeneratedTest test = Generate(7, 2);
    // Header, title, the five questions of variant 2 and footer: the count of 1 given to AddFile
    // does not limit a variant.
    ASSERT_EQ(test.testPage.Count(), 1 + 1 + 5 + 1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_THAT(test.testPage.Text(i + 1), HasSubstr("two" + std::to_string(i) + " "));
    EXPECT_EQ(test.questionsA, 5);

    // The file has no variant 3, so only header and footer are left, and the title goes as well.
    const GeneratedTest missing = Generate(7, 3);
    EXPECT_EQ(missing.testPage.Count(), 2);
    EXPECT_EQ(missing.answerPage.Count(), 2);
}

TEST_F(TestGeneratorTest, FirstAndLastQuestionCutTheDrawnList)
{
    struct Case {
        int first;
        int last;
        std::vector<int> placed;
    };
    // Limits count from 1 and include both ends. A last of 0 or beyond the five questions means up
    // to the end; a first of 0 or beyond them means from the start, so 9 and 0 place all five.
    const Case cases[] = {
        {2, 3, {2, 3}}, {9, 0, {1, 2, 3, 4, 5}}, {4, 0, {4, 5}}, {0, 2, {1, 2}}, {1, 9, {1, 2, 3, 4, 5}},
        {5, 5, {5}},
    };
    for (const Case& c : cases) {
        files_.Clear();
        AddFile("varsA.xml", 1, 0, true, c.first, c.last);
        const GeneratedTest test = Generate(7, 2);
        std::string expected;
        for (const int n : c.placed)
            expected += "two" + std::to_string(n);
        // Joins the marks found in page order, such as two2two3, so the comparison checks the
        // order as well as the choice. The loop leaves out header, title and footer.
        std::string placed;
        for (int i = 2; i < test.testPage.Count() - 1; ++i) {
            static const std::regex text(R"re(two\d)re");
            std::smatch match;
            const std::string part(test.testPage.Text(i));
            if (std::regex_search(part, match, text))
                placed += match[0];
        }
        EXPECT_EQ(placed, expected) << c.first << ".." << c.last;
    }
}

TEST_F(TestGeneratorTest, DrawingMoreQuestionsThanAGroupHoldsTakesWhatThereIs)
{
    AddFile("testA1.xml", 5);
    AddFile("bigsA.xml", 3);
    const GeneratedTest test = Generate();
    const std::string page = test.testPage.Join();
    // testA1 has three questions, bigsA four in two groups.
    EXPECT_EQ(test.questionsA, 3 + 3);
    for (const char* text : {"Столица России?", "Два плюс два?", "Цвет неба?"})
        EXPECT_THAT(page, HasSubstr(Cp(text)));
    const auto texts = messages_.Utf8();
    // One message for each file, naming the file and the group that ran short. bigsA.xml still
    // gives its full three questions.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], HasSubstr("testA1.xml"));
    EXPECT_THAT(texts[0], HasSubstr("group1"));
    EXPECT_THAT(texts[1], HasSubstr("bigsA.xml"));
    EXPECT_THAT(texts[1], HasSubstr("small"));
}

TEST_F(TestGeneratorTest, BadQuestionFilesAreReportedAndContributeNothing)
{
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"nolist.xml", "Не найдена нода LISTDATA в файле вопросов nolist.xml"},
        {"nogroups.xml", "В файле вопросов nogroups.xml нет групп вопросов."},
        {"badxml.xml", "Ошибка в файле вопросов badxml.xml, строка 2, столбец 26: закрывающий тег не совпадает с открывающим"},
        {"missing.xml", "Не найден файл"},
    };
    for (const Case& c : cases) {
        files_.Clear();
        // Each case expects exactly one message, so those of the case before must go first.
        messages_.Clear();
        AddFile(c.file, 2);
        const GeneratedTest test = Generate();
        // Header and footer only: a file that cannot be used does not leave its title behind
        // either.
        EXPECT_EQ(test.testPage.Count(), 2) << c.file;
        EXPECT_EQ(test.answerPage.Count(), 2) << c.file;
        const auto texts = messages_.Utf8();
        ASSERT_EQ(texts.size(), 1u) << c.file;
        EXPECT_THAT(texts[0], HasSubstr(c.message));
    }
}

// The text of a question is gathered from any depth of markup without
// running out of stack.
TEST_F(TestGeneratorTest, DeeplyNestedQuestionTextIsGatheredWhole)
{
    constexpr int kLevels = 100000;
    std::string text;
    for (int level = 0; level < kLevels; ++level)
        text += "<b>";
    text += "глубоко";
    for (int level = 0; level < kLevels; ++level)
        text += "</b>";
    TempFolder folder;
    // Only the question file is written to the temporary folder; the title and template files that
    // it names are those of the fixture course.
    folder.Write("deepA1.xml",
                 "<LISTDATA title=\"title.htm\" template=\"quest.htm\" rep_title=\"rep_title.htm\" "
                 "rep_body=\"rep.htm\"><g><question><QUESTBLOCK1><TEXT>начало "
                     + text
                     + " конец</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>да</text><text>нет</text>"
                       "</QUESTBLOCK2></question></g></LISTDATA>");
    AddFile(folder.Path() + "deepA1.xml", 1);
    const GeneratedTest test = Generate();
    // PartWith gives an empty string when nothing matches. The text searched for joins what stands
    // before, inside and behind the nested tags.
    EXPECT_NE(PartWith(test.testPage, Cp("начало глубоко конец")), "");
    // The streamed message is evaluated only when the check fails, and then there is a first text
    // to show.
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.Utf8()[0];
}

TEST_F(TestGeneratorTest, QuestionsWithoutTheirBlocksAreReportedAndKeptAsFarAsBuilt)
{
    AddFile("brokA.xml", 2);
    const GeneratedTest test = Generate();
    const auto texts = messages_.Utf8();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Не найдена нода QUESTBLOCK1"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Не найдена нода QUESTBLOCK2"), 1);
    // Header, title, two questions and footer: both broken questions keep their place on the page.
    ASSERT_EQ(test.testPage.Count(), 5);

    // This question has no text to search for, so it is found by the placeholder left in its
    // place. Its number is filled in all the same, while the answer sections stay as in the
    // template.
    const std::string withoutText = PartWith(test.testPage, "<quest>");
    ASSERT_FALSE(withoutText.empty());
    EXPECT_THAT(withoutText, Not(HasSubstr("<num>")));
    EXPECT_THAT(withoutText, HasSubstr("<ans5>"));

    // Here the text is filled in, but without options the answer placeholder and even the fifth
    // section remain.
    const std::string withoutOptions = PartWith(test.testPage, Cp("без ответов"));
    EXPECT_THAT(withoutOptions, HasSubstr("<answer1>"));
    EXPECT_THAT(withoutOptions, HasSubstr("<ans5>"));
}

// Two of three questions are drawn from the first file and the blocks of the second are shuffled,
// so both uses of the random source have to repeat.
TEST_F(TestGeneratorTest, AFixedSeedRepeatsTheTest)
{
    AddFile("testA1.xml", 2);
    AddFile("blokA.xml", 1);
    const GeneratedTest a = Generate(11);
    const GeneratedTest b = Generate(11);
    EXPECT_EQ(a.testPage.Join(), b.testPage.Join());
    EXPECT_EQ(a.answerPage.Join(), b.answerPage.Join());
}

TEST(TestBaseFolder, IsTheProgramFolderFollowedByTheTestFolder)
{
    ScopedCourse course("/course/");
    OptionsRecord options;
    // With no test folder set, the base is the program folder itself.
    EXPECT_EQ(TestBaseFolder(options), "/course/");
    options.dirTest = "tests\\part\\";
    // Backslashes in the option come out as slashes, and the closing one stays, so a file name can
    // be appended directly.
    EXPECT_EQ(TestBaseFolder(options), "/course/tests/part/");
}

}  // namespace
}  // namespace lectern::test
