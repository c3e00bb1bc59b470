/*
 * Builds a test page and its answer page side by side from question files and HTML pieces.
 * GenerateTest opens both pages with one header, takes questions from each file, at random or from
 * a numbered variant group, and has QuestionBuilder fill one test piece and one answer piece per
 * question before the footer closes both pages. Both pieces share the ids counted in
 * GeneratedTest::lastId, which tie a control on one page to its place on the other. Typed answers
 * go into the test's TextFieldRegistry under the same ids, so the steps inside a question have to
 * keep their order.
 */
#include "course/TestGenerator.h"

#include "course/PageText.h"
#include "course/QuestionFile.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/RandomSource.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <algorithm>
#include <numeric>

namespace lectern {
namespace {

constexpr std::string_view kOpenBlock = "<ansver>";
constexpr std::string_view kCloseBlock = "</ansver>";
// The characters behind an option block that go with it.
constexpr std::size_t kBlockTail = 8;

std::string Decimal(std::int64_t value)
{
    return std::to_string(value);
}

// The closing bracket is part of the marker, so a search for number 1 does not hit number 10:
// "<answer" and 1 give "<answer1>", which "<answer10>" does not contain.
std::string Marker(std::string_view head, std::int64_t number)
{
    return std::string(head) + Decimal(number) + ">";
}

// The mark that stays in the finished answer page. For id 7 it is "<td tdparam7id>"; the "id"
// before the bracket keeps a later replacement of position marker "<td tdparam7>" from matching
// it.
std::string CellMark(const std::string& id)
{
    return "<td tdparam" + id + "id>";
}

// Takes cp1251 text, as the message functions below build it. The callers here carry on after a
// message, so a faulty question or file does not stop the whole test.
void Show(const std::string& text)
{
    Messages().Show(ToQString(text), MessageKind::Information);
}

// Cuts the option block section, with the characters behind it, out of the
// piece; yields whether the piece had one and the block between its markers.
bool CutOptionBlock(std::string& piece, std::string& block)
{
    // This search respects case, unlike RemoveSection. If either marker is missing, the piece and
    // the block are left as they were.
    const std::size_t open = piece.find(kOpenBlock);
    if (open == std::string::npos)
        return false;
    const std::size_t close = piece.find(kCloseBlock, open + kOpenBlock.size());
    if (close == std::string::npos)
        return false;
    block = piece.substr(open + kOpenBlock.size(), close - open - kOpenBlock.size());
    // The tail may run past the end of the piece: erase then stops at the end.
    piece.erase(open, close + kCloseBlock.size() - open + kBlockTail);
    return true;
}

// Removes the sections "<" head K ">" ... "</" head K ">" for K from first on,
// as long as either piece still has one.
void RemoveSurplus(std::string& test, std::string& answer, std::string_view head, std::size_t first)
{
    // Stops at the first number that neither piece has, so a gap in the numbering ends the
    // removal. With 3 options and sections 1 to 5, first is 4: sections 4 and 5 go, and 6 ends the
    // loop.
    for (std::size_t k = first;; ++k) {
        const std::string open = Marker("<" + std::string(head), static_cast<std::int64_t>(k));
        const std::string close = Marker("</" + std::string(head), static_cast<std::int64_t>(k));
        // Both removals run before the test below, because the two pieces may hold different
        // numbers of sections.
        const bool inTest = RemoveSection(test, open, close);
        const bool inAnswer = RemoveSection(answer, open, close);
        if (!inTest && !inAnswer)
            return;
    }
}

// Fills the pair of pieces for one question, t for the test page and r for the answer page. It
// only refers to the options, the random source and the test, which must outlive it; one builder
// serves the whole test so that ids run on from question to question.
class QuestionBuilder {
public:
    QuestionBuilder(const OptionsRecord& options, RandomSource& random, GeneratedTest& test)
        : options_(options), random_(random), test_(test)
    {
    }

    void Build(pugi::xml_node question, std::int32_t entryKind, std::string& t, std::string& r);

private:
    // Counts up before use, so lastId is the id given most recently. FillRightAnswer relies on
    // that.
    std::string NextId() { return Decimal(++test_.lastId); }
    // The 1-based position of each option.
    std::vector<std::int64_t> Positions(std::size_t count, bool stored);
    void FillLink(pugi::xml_node question, const char* node, const std::string& pattern, std::string_view marker,
                  std::string& t, std::string& r);
    void FillNumbered(const AnswerBlock& block, const std::vector<std::int64_t>& positions, std::string& t,
                      std::string& r);
    void FillBlocks(const AnswerBlock& block, const std::string& testBlock, const std::string& answerBlock,
                    std::string& t, std::string& r);
    void FillSecondBlock(pugi::xml_node question, std::string& t, std::string& r);
    void FillTextField(std::string& t, std::string& r);
    void FillRightAnswer(pugi::xml_node question, std::string& r);

    const OptionsRecord& options_;
    RandomSource& random_;
    GeneratedTest& test_;
};

// Expects fresh copies of the pieces and changes them in place. When QUESTBLOCK1 or QUESTBLOCK2 is
// missing it reports that and returns early; GenerateTest still adds the pieces, filled as far as
// they got.
void QuestionBuilder::Build(pugi::xml_node question, std::int32_t entryKind, std::string& t, std::string& r)
{
    std::string testBlock;
    std::string answerBlock;
    // The option block is cut out before any filling, since FillBlocks needs it as an unfilled
    // pattern to copy for each option. The test piece alone decides the mode; an answer piece
    // without a block leaves answerBlock empty.
    const bool blockMode = CutOptionBlock(t, testBlock);
    CutOptionBlock(r, answerBlock);

    const pugi::xml_node questBlock = question.child("QUESTBLOCK1");
    if (!questBlock) {
        Show(MissingNodeMessage("QUESTBLOCK1"));
        return;
    }
    const std::string text = ChildText(questBlock, "TEXT");
    ReplaceAll(t, "<quest>", text);
    ReplaceAll(r, "<quest>", text);
    FillLink(question, "TEXTFN", options_.readLink, "<hrefText>", t, r);
    FillLink(question, "SOUNDFN", options_.soundLink, "<hrefSound>", t, r);

    const pugi::xml_node firstBlock = question.child("QUESTBLOCK2");
    if (!firstBlock) {
        Show(MissingNodeMessage("QUESTBLOCK2"));
        return;
    }
    const AnswerBlock block = ReadAnswerBlock(firstBlock);
    const pugi::xml_node rightAnswer = question.child("RIGHTANSWER");
    if (rightAnswer)
        ReplaceAll(r, "<separ>", AttributeText(rightAnswer, "separ"));
    if (!block.title.empty()) {
        ReplaceAll(t, "<title1>", block.title);
        ReplaceAll(r, "<title1>", block.title);
    }
    // Block mode shuffles in every case. Numbered mode keeps the file's order if the question has
    // a RIGHTANSWER node, even an empty one, or if the entry's kind is 5.
    if (blockMode)
        FillBlocks(block, testBlock, answerBlock, t, r);
    else
        FillNumbered(block, Positions(block.options.size(), rightAnswer || entryKind == 5), t, r);
    RemoveSurplus(t, r, "ans", block.options.size() + 1);

    // These three steps depend on their order: the second block gives out its ids first, then a
    // text field takes the next one, and the right answer is bound to whichever id came last.
    FillSecondBlock(question, t, r);
    FillTextField(t, r);
    FillRightAnswer(question, r);
}

// Element i tells which numbered placeholder option i goes to. With three options, stored order
// gives 1, 2, 3; a permutation 2, 0, 1 gives 3, 1, 2, which puts the right answer, option 0, in
// place 3.
std::vector<std::int64_t> QuestionBuilder::Positions(std::size_t count, bool stored)
{
    std::vector<std::int64_t> positions(count);
    if (stored) {
        std::iota(positions.begin(), positions.end(), 1);
        return positions;
    }
    IntList order;
    order.RandomPermutation(static_cast<int>(count), random_);
    for (std::size_t i = 0; i < count; ++i)
        positions[i] = order.Value(static_cast<int>(i)) + 1;
    return positions;
}

// An empty or absent node leaves the marker in both pieces. Otherwise the file name, with dirTest
// directly in front, becomes the first argument of the pattern, and the same link goes to both
// pages.
void QuestionBuilder::FillLink(pugi::xml_node question, const char* node, const std::string& pattern,
                               std::string_view marker, std::string& t, std::string& r)
{
    const std::string name = ChildText(question, node);
    if (name.empty())
        return;
    const std::string link = FormatPattern(pattern, {options_.dirTest + name});
    ReplaceAll(t, marker, link);
    ReplaceAll(r, marker, link);
}

void QuestionBuilder::FillNumbered(const AnswerBlock& block, const std::vector<std::int64_t>& positions,
                                   std::string& t, std::string& r)
{
    // Ids follow the order of the options in the file, while k picks the placeholder. If positions
    // are 3, 1, 2 and lastId is 10, option 0 fills "<answer3>" and "<id3>" with id 11, and
    // "<need3>" becomes 1; the other needs become 0.
    for (std::size_t i = 0; i < block.options.size(); ++i) {
        const std::string id = NextId();
        const std::int64_t k = positions[i];
        for (std::string* piece : {&t, &r}) {
            ReplaceAll(*piece, Marker("<answer", k), block.options[i]);
            ReplaceAll(*piece, Marker("<id", k), id);
        }
        ReplaceAll(r, Marker("<td tdparam", k), CellMark(id));
        ReplaceAll(t, Marker("<need", k), i == 0 ? "1" : "0");
    }
}

void QuestionBuilder::FillBlocks(const AnswerBlock& block, const std::string& testBlock,
                                 const std::string& answerBlock, std::string& t, std::string& r)
{
    const int count = static_cast<int>(block.options.size());
    std::vector<int> order(block.options.size());
    std::iota(order.begin(), order.end(), 0);
    // The guard keeps Below from being asked for a number out of none when the block has no
    // options.
    if (count > 0) {
        // Between 51 and 150 swaps, as Below(n) yields 0 to n - 1. A swap of a place with itself
        // changes nothing.
        const int swaps = 51 + random_.Below(100);
        for (int s = 0; s < swaps; ++s) {
            // Two statements rather than two calls inside swap's arguments: the order of
            // evaluation there is unspecified, and the draws would no longer be repeatable for a
            // given random sequence.
            const int a = random_.Below(count);
            const int b = random_.Below(count);
            std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        }
    }
    std::string testBlocks;
    std::string answerBlocks;
    // Each copy uses the markers numbered 1, whatever its place, because the block is a pattern
    // for a single option. Ids here follow the shuffled order on the page; k is still the index in
    // the file, so k == 0 marks the right answer.
    for (const int k : order) {
        const std::string id = NextId();
        const std::string& option = block.options[static_cast<std::size_t>(k)];
        std::string testCopy = testBlock;
        ReplaceAll(testCopy, "<answer1>", option);
        ReplaceAll(testCopy, "<id1>", id);
        std::string answerCopy = answerBlock;
        ReplaceAll(answerCopy, "<answer1>", option);
        ReplaceAll(answerCopy, "<id1>", id);
        ReplaceAll(answerCopy, "<td tdparam1>", CellMark(id));
        ReplaceAll(testCopy, "<need1>", k == 0 ? "1" : "0");
        testBlocks += "\r\n" + testCopy;
        answerBlocks += "\r\n" + answerCopy;
    }
    ReplaceAll(t, "<ansver_place>", testBlocks);
    ReplaceAll(r, "<ansver_place>", answerBlocks);
}

// Works like FillNumbered on the "<answer2_" placeholders, except that a title, not RIGHTANSWER,
// keeps the stored order. Without QUESTBLOCK3 there are no options, and RemoveSurplus starts at 1
// and clears the numbered sections meant for them.
void QuestionBuilder::FillSecondBlock(pugi::xml_node question, std::string& t, std::string& r)
{
    const AnswerBlock block = ReadAnswerBlock(question.child("QUESTBLOCK3"));
    const std::vector<std::int64_t> positions = Positions(block.options.size(), !block.title.empty());
    if (!block.title.empty()) {
        ReplaceAll(t, "<title2>", block.title);
        ReplaceAll(r, "<title2>", block.title);
    }
    // The id and need markers bear the same names as those of the first block, which is filled
    // earlier, so this loop reaches only the ones still left in the pieces.
    for (std::size_t i = 0; i < block.options.size(); ++i) {
        const std::string id = NextId();
        const std::int64_t k = positions[i];
        for (std::string* piece : {&t, &r}) {
            ReplaceAll(*piece, Marker("<answer2_", k), block.options[i]);
            ReplaceAll(*piece, Marker("<id", k), id);
        }
        ReplaceAll(r, Marker("<td tdparam", k), CellMark(id));
        ReplaceAll(t, Marker("<need", k), i == 0 ? "1" : "0");
    }
    RemoveSurplus(t, r, "ans2_", block.options.size() + 1);
}

// Gives the question one id for its input field, shared by both pages. An answer piece with
// "inputparam1" asks for one by itself only while it has no "id=" yet; if neither piece asks, no
// id is spent.
void QuestionBuilder::FillTextField(std::string& t, std::string& r)
{
    const bool testField = t.find("id_textfield") != std::string::npos;
    const bool answerField = r.find("inputparam1") != std::string::npos && r.find("id=") == std::string::npos;
    if (!testField && !answerField)
        return;
    const std::string id = NextId();
    ReplaceAll(t, "<id_textfield>", id);
    ReplaceAll(r, "<id_textfield>", id);
    ReplaceAll(r, "inputparam1", "id=\"" + id + "\"");
}

// Without an answer text the "<rans>" section is dropped and "<need>" is blanked. Otherwise the
// answer is written into the answer piece and registered for the field.
void QuestionBuilder::FillRightAnswer(pugi::xml_node question, std::string& r)
{
    const std::string answer = ChildText(question, "RIGHTANSWER");
    if (answer.empty()) {
        RemoveSection(r, "<rans>", "</rans>");
        ReplaceAll(r, "<need>", "");
        return;
    }
    // The field that the typed answer belongs to holds the last id given.
    const std::string id = Decimal(test_.lastId);
    // Has to come before "<need>" is filled below, because it finds the input by the unfilled
    // marker in its value.
    ReplaceAll(r, "value=\"<need>\"", "value=\"<need>\" id=\"" + id + "\" testtype=\"B\"");
    ReplaceAll(r, "<rightanswer>", answer);
    ReplaceAll(r, "<need>", answer);
    test_.textFields.Add(id, answer);
}

// Draws count questions at random: a group at random, then a question of it
// not drawn yet. A group that has none left gives way to one that has; when
// every question is drawn, the draw ends short.
std::vector<pugi::xml_node> DrawQuestions(const QuestionFile& file, std::int32_t count, RandomSource& random)
{
    // An invalid file gets no message here, since QuestionFile or the archive has reported it.
    if (count <= 0 || !file.Valid())
        return {};
    std::vector<std::vector<pugi::xml_node>> groups;
    for (pugi::xml_node group : file.Groups())
        groups.push_back(ElementChildren(group));
    if (groups.empty()) {
        Show(NoGroupsMessage(file.Name()));
        return {};
    }
    // The smallest group is checked because chance may send every draw to the same group. The
    // message is only a notice: with groups of 3 and 10 and a count of 5 it appears, yet 5
    // questions are drawn.
    const auto smallest = std::min_element(groups.begin(), groups.end(),
                                           [](const auto& a, const auto& b) { return a.size() < b.size(); });
    if (smallest->size() < static_cast<std::size_t>(count)) {
        // Groups() yields the same order on each call, so the index found in groups fits here as
        // well.
        const pugi::xml_node group = file.Groups()[static_cast<std::size_t>(smallest - groups.begin())];
        // pugixml hands out names in UTF-8, while the messages are cp1251.
        Show(TooFewQuestionsMessage(file.Name(), Utf8ToCp1251(group.name()), smallest->size(), count));
    }

    std::vector<std::vector<bool>> drawn;
    std::vector<std::size_t> left;
    for (const auto& questions : groups) {
        drawn.emplace_back(questions.size(), false);
        left.push_back(questions.size());
    }
    std::vector<pugi::xml_node> result;
    for (std::int32_t n = 0; n < count; ++n) {
        // Groups are equally likely whatever their size, so a question in a small group has a
        // better chance than one in a large group.
        std::size_t g = static_cast<std::size_t>(random.Below(static_cast<int>(groups.size())));
        if (left[g] == 0) {
            std::vector<std::size_t> open;
            for (std::size_t i = 0; i < groups.size(); ++i) {
                if (left[i] > 0)
                    open.push_back(i);
            }
            if (open.empty())
                break;
            g = open[static_cast<std::size_t>(random.Below(static_cast<int>(open.size())))];
        }
        // Not empty at this point: left[g] equals the number of false entries in drawn[g] and is
        // above 0. Both must be updated together after each pick.
        std::vector<std::size_t> undrawn;
        for (std::size_t q = 0; q < groups[g].size(); ++q) {
            if (!drawn[g][q])
                undrawn.push_back(q);
        }
        const std::size_t pick = undrawn[static_cast<std::size_t>(random.Below(static_cast<int>(undrawn.size())))];
        drawn[g][pick] = true;
        --left[g];
        result.push_back(groups[g][pick]);
    }
    return result;
}

// The indices [start, stop) of the drawn questions that are placed.
std::pair<std::size_t, std::size_t> PlacedRange(std::size_t drawn, std::int32_t first, std::int32_t last)
{
    // Widened before the subtraction so that the lowest 32-bit value cannot overflow.
    std::int64_t start = static_cast<std::int64_t>(first) - 1;
    if (start < 0 || start > static_cast<std::int64_t>(drawn))
        start = 0;
    std::int64_t stop = last;
    if (stop < 1 || stop > static_cast<std::int64_t>(drawn))
        stop = static_cast<std::int64_t>(drawn);
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(std::max(start, stop))};
}

}  // namespace

// An id that is already registered keeps its first answer.
void TextFieldRegistry::Add(std::string id, std::string answer)
{
    fields_.try_emplace(std::move(id), std::move(answer));
}

// Yields a pointer into the registry, null for an unknown id; do not hold it past the removal of
// that id.
const std::string* TextFieldRegistry::Find(std::string_view id) const
{
    const auto it = fields_.find(std::string(id));
    return it == fields_.end() ? nullptr : &it->second;
}

void TextFieldRegistry::Remove(std::string_view id)
{
    fields_.erase(std::string(id));
}

std::string MissingNodeMessage(std::string_view node)
{
    return "Не найдена нода "_cp + std::string(node);
}

std::string NoGroupsMessage(std::string_view file)
{
    return "В файле вопросов "_cp + std::string(file) + " нет групп вопросов."_cp;
}

std::string TooFewQuestionsMessage(std::string_view file, std::string_view group, std::size_t have,
                                   std::int32_t need)
{
    return "В файле вопросов "_cp + std::string(file) + " в группе "_cp + std::string(group)
        + " меньше вопросов, чем нужно выбрать (есть "_cp + Decimal(static_cast<std::int64_t>(have)) + ", нужно "_cp
        + Decimal(need) + "). Выбраны те вопросы, что есть."_cp;
}

// A relative test folder is taken from the program folder, and an empty one means the program
// folder itself.
std::string TestBaseFolder(const OptionsRecord& options)
{
    if (options.dirTest.empty())
        return ProgramFolder();
    return IncludeSlash(ResolvePath(options.dirTest, ProgramFolder()));
}

// The letter is the fifth character of the name without its folder, in upper case:
// "data\testb.xml" gives 'B'. A name of fewer than five characters gives a zero character, which
// GenerateTest counts under no kind.
char QuestionKindLetter(std::string_view fileName)
{
    if (const auto slash = fileName.find_last_of("\\/"); slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    return fileName.size() < 5 ? '\0' : UpperChar(fileName[4]);
}

GeneratedTest GenerateTest(const GenerationRequest& request, RandomSource& random)
{
    GeneratedTest test;
    const OptionsRecord& options = request.options;
    const IntList& files = request.questionFiles;
    const std::string header = LoadPackText(options.dirTest + "header.htm");
    test.testPage.Add(header);
    test.answerPage.Add(header);

    // The builder writes ids and typed answers straight into test, so test must stay in place
    // while the builder is in use.
    QuestionBuilder builder(options, random, test);
    for (int i = 0; i < files.Count(); ++i) {
        const QuestionFile file(files.Name(i));
        std::vector<pugi::xml_node> drawn;
        // A variant takes its whole group in file order, without a draw or a count. A file that
        // lacks the variant yields no questions and adds nothing to either page.
        if (request.variant > 0)
            drawn = ElementChildren(file.VariantGroup(request.variant));
        else
            drawn = DrawQuestions(file, files.Value(i), random);

        std::string questionPiece;
        std::string answerPiece;
        if (!drawn.empty()) {
            const PagePieces& pieces = file.Pieces();
            // The title on the test page depends on the entry, whereas the answer page gets its
            // title for every file that yields questions.
            if (files.NeedsTitle(i))
                test.testPage.Add(LoadPackText(options.dirTest + pieces.title));
            questionPiece = LoadPackText(options.dirTest + pieces.templateName);
            test.answerPage.Add(LoadPackText(options.dirTest + pieces.repTitle));
            answerPiece = LoadPackText(options.dirTest + pieces.repBody);
        }

        // Applied after the draw and to variants too, so questions outside the range have been
        // drawn but are not placed.
        const auto [start, stop] = PlacedRange(drawn.size(), files.First(i), files.Last(i));
        const char letter = QuestionKindLetter(files.Name(i));
        for (std::size_t q = start; q < stop; ++q) {
            std::int32_t number = 0;
            // Each letter has its own count that runs on across files: two 'A' files placing 3 and
            // 2 questions are numbered 1 to 5. Other letters leave the number at 0.
            switch (letter) {
            case 'A': number = ++test.questionsA; break;
            case 'B': number = ++test.questionsB; break;
            case 'C': number = ++test.questionsC; break;
            default: break;
            }
            std::string t = questionPiece;
            std::string r = answerPiece;
            // Filled before Build brings in the question's own text, so a "<num>" inside that text
            // stays as written.
            ReplaceAll(t, "<num>", Decimal(number));
            ReplaceAll(r, "<num>", Decimal(number));
            builder.Build(drawn[q], files.Kind(i), t, r);
            test.testPage.Add(t);
            test.answerPage.Add(r);
        }
        // The callback is optional and is called once per file, also for one without questions, so
        // the last call reports the full count.
        if (request.progress)
            request.progress(i + 1, files.Count());
    }

    const std::string footer = LoadPackText(options.dirTest + "footer.htm");
    test.testPage.Add(footer);
    test.answerPage.Add(footer);
    return test;
}

}  // namespace lectern
