/*
 * Checks the options of the course's tests, the question files they name and the pages those use,
 * and then makes trial tests. CheckTests runs one TestsCheck: the options are read first, as the
 * later steps work from them, then checked, and then each question file is read and looked
 * through. Last come the trial tests, for those files alone that added nothing to the report.
 * While the player's own code reads options or files or makes tests, a message sink turns what it
 * says into findings.
 */
#include "app/QuestionCheck.h"

#include "app/CheckRun.h"
#include "app/PageCheck.h"
#include "controls/html/HtmlResources.h"
#include "course/CourseOptions.h"
#include "course/Journal.h"
#include "course/QuestionFile.h"
#include "course/TestGenerator.h"
#include "resources/Paths.h"
#include "resources/RandomSource.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <set>

namespace lectern {
namespace {

// The window whose view shows tests and runs the actions of their pages.
constexpr std::string_view kTestWindow = "struct_main.txt";
// The pages that questions name in TEXTFN are checked for this window, so their "$" links count as
// its actions and not as those of the test window.
constexpr std::string_view kReadingWindow = "struct_read.txt";

std::string NotFound(std::string_view name)
{
    return "Не найден файл "_cp + std::string(name);
}

// The question file list with only entry i of it.
IntList OneEntry(const IntList& files, int i)
{
    // Each property is copied to index 0, so that a test made from the list has the settings of
    // the entry. A property left out here would make the trial differ from the real test.
    IntList one;
    one.Add(files.Value(i));
    one.SetName(0, files.Name(i));
    one.SetKind(0, files.Kind(i));
    one.SetNeedsTitle(0, files.NeedsTitle(i));
    one.SetFirst(0, files.First(i));
    one.SetLast(0, files.Last(i));
    return one;
}

// The variant number of a group named "variant" and a digit, 0 for others.
int VariantOf(pugi::xml_node group)
{
    const std::string name = LowerCase(group.name());
    // Exactly eight characters with a last digit from 1 to 9: "Variant3" gives 3, while
    // "variant10", "variant0" and "theory" give 0.
    if (name.size() != 8 || !name.starts_with("variant") || name[7] < '1' || name[7] > '9')
        return 0;
    return name[7] - '0';
}

class TestsCheck {
public:
    explicit TestsCheck(CheckRun& run) : run_(run)
    {
        // A missing file is reported when the options are read.
        if (PackFileExists(kOptionsFile))
            optionLines_ = SplitLines(ResourceFile(kOptionsFile).Text());
        // Made from the same lines that Option searches, so values and line numbers come from one
        // reading of the file.
        keys_ = KeyValueList::FromText(JoinLines(optionLines_));
    }

    void Check()
    {
        ReadOptions();
        CheckOptions();
        const IntList& files = options_.questionFiles;
        std::vector<std::unique_ptr<QuestionFile>> read;
        std::set<std::string> clean;
        for (int i = 0; i < files.Count(); ++i) {
            // A file named by two entries is looked through once, with the settings of the first.
            if (files.Name(i).empty() || !run_.Once("questions:" + LowerCase(files.Name(i))))
                continue;
            if (!PackFileExists(files.Name(i))) {
                run_.Report().Add(Option("file_test"), NotFound(files.Name(i)));
                continue;
            }
            // Counted before the file is read, so that errors in its XML also keep it from the
            // trial tests.
            const std::size_t before = run_.Report().Added();
            read.push_back(ReadQuestionFile(files.Name(i)));
            CheckQuestionFile(*read.back(), i);
            if (run_.Report().Added() == before)
                clean.insert(LowerCase(files.Name(i)));
        }
        Generate(read, clean);
    }

private:
    // Where a key of the options stands: the first line that names it.
    SourcePlace Option(std::string_view key) const
    {
        for (std::size_t n = 0; n < optionLines_.size(); ++n) {
            const std::size_t equals = optionLines_[n].find('=');
            if (equals != std::string::npos && SameText(optionLines_[n].substr(0, equals), key))
                return {std::string(kOptionsFile), static_cast<int>(n + 1)};
        }
        // The key does not stand in the file, so the place is the file as a whole.
        return {std::string(kOptionsFile), 0};
    }

    void ReadOptions()
    {
        // The options' own messages name the key: "options.txt", then "key: ...".
        CheckSink sink(run_.Report(), [this](const std::string& text) {
            // A text of "options.txt" and then "timer: ..." gives the key "timer". The key is
            // noted as well as placed, so that CheckOptions can leave out a check that its value
            // would mislead.
            const std::vector<std::string> lines = SplitLines(text);
            if (lines.size() < 2)
                return SourcePlace{std::string(kOptionsFile), 0};
            const std::string key = TextBefore(lines[1], ":");
            unreadable_.insert(LowerCase(key));
            return Option(key);
        });
        ScopedMessageSink scoped(sink);
        options_ = ReadCourseOptions();
    }

    void CheckOptions()
    {
        const OptionsRecord& record = options_.record;
        const IntList& files = options_.questionFiles;
        // With an unreadable count_test the number of files means nothing, and the cause has been
        // reported already.
        if (!unreadable_.contains("count_test"))
            CheckFileCount();
        // The default of -1 lets one test catch both a text that is no number and a negative
        // number; an empty value is no mistake.
        if (const std::string timer = OptionText("timer"); !timer.empty() && TextToIntDef(timer, -1) < 0)
            run_.Report().Add(Option("timer"), "'" + timer + "' is not a whole number of minutes: the test has no time limit");
        if (!record.beforeTest.empty()) {
            if (!PackFileExists(record.beforeTest))
                run_.Report().Add(Option("before_test"), "Не найден файл (HtmlView): "_cp + record.beforeTest);
            else
                run_.AddPage(record.beforeTest, kTestWindow, Option("before_test"));
        }
        for (const char* key : {"true_ansv", "false_ansv", "def_ansv"}) {
            const std::string picture = OptionText(key);
            if (!picture.empty() && !PackFileExists(ProgramFilePath(picture)))
                run_.Report().Add(Option(key), NotFound(picture));
        }
        // These two options hold pieces of HTML, not file names. They are turned into UTF-8 first,
        // as CheckPageText expects.
        for (const char* key : {"cReadLink", "cSoundLink"})
            CheckPageText(run_, Cp1251ToUtf8(OptionText(key)), TestBaseFolder(record), kTestWindow, Option(key));
        // Without a question file no test page is put together, so its pieces and the journal are
        // not asked for.
        if (files.Count() > 0) {
            for (const char* piece : {"header.htm", "footer.htm"})
                CheckPiece(piece, Option("dir_test"));
            CheckJournalTemplate();
        }
    }

    // The text as the file has it: for a timer of "ten" it still gives the word to put into the
    // message.
    std::string OptionText(std::string_view key) const { return keys_.Value(key); }

    // One count of count_test for each file of file_test.
    void CheckFileCount()
    {
        const IntList& files = options_.questionFiles;
        std::string names = Trim(OptionText("file_test"));
        int named = 0;
        while (!names.empty()) {
            const std::string name = CutToken(names, ";");
            // The list has an entry for each count. With two counts and "a;b;c" the third name is
            // reported; with two counts and only "a" the message below comes instead, so the two
            // cannot both appear.
            if (++named > files.Count())
                run_.Report().Add(Option("file_test"), "count_test gives no count for " + name + ": it is not used");
        }
        if (named < files.Count())
            run_.Report().Add(Option("count_test"), "count_test counts " + std::to_string(files.Count())
                                                         + " question files, file_test names " + std::to_string(named));
    }

    void CheckJournalTemplate()
    {
        const SourcePlace place{std::string(kJournalTemplate), 0};
        if (!PackFileExists(kJournalTemplate))
            run_.Report().Add(place, NotFound(kJournalTemplate));
        else if (ResourceFile(kJournalTemplate).Text().find(kJournalMarker) == std::string::npos)
            run_.Report().Add(place, "the journal has no <insert>: no result is written into it");
    }

    // A page piece of the test folder, checked once as part of a test page.
    void CheckPiece(const std::string& piece, const SourcePlace& namedAt)
    {
        // The folder and the piece are joined as they are, so dirTest has to end with its own
        // slash unless it is empty.
        const std::string name = options_.record.dirTest + piece;
        // Several question files may share a piece; a missing one is reported only where it is
        // named first.
        if (!run_.Once("piece:" + LowerCase(name)))
            return;
        if (!PackFileExists(name)) {
            run_.Report().Add(namedAt, NotFound(name));
            return;
        }
        // Relative names resolve against the folder of the test page, not of the piece, since the
        // piece is only a part of that page.
        CheckPageText(run_, DecodePageText(ResourceFile(name).Bytes()), TestBaseFolder(options_.record), kTestWindow,
                      {name, 1});
    }

    std::unique_ptr<QuestionFile> ReadQuestionFile(const std::string& name)
    {
        // The messages carry no line, so they are placed at the file; an XML error is added below
        // with its line and column.
        CheckSink sink(run_.Report(), [&name](const std::string&) { return SourcePlace{name, 0}; });
        ScopedMessageSink scoped(sink);
        ++run_.Report().questionFiles;
        auto file = std::make_unique<QuestionFile>(name);
        if (file->ErrorPosition().line > 0)
            run_.Report().Add({name, file->ErrorPosition().line, file->ErrorPosition().column}, file->ErrorText());
        return file;
    }

    SourcePlace At(const QuestionFile& file, pugi::xml_node node) const
    {
        const FilePosition position = file.PositionOf(node);
        return {file.Name(), position.line};
    }

    void CheckQuestionFile(const QuestionFile& file, int entry)
    {
        const pugi::xml_node root = file.Root();
        // Nothing to walk through when the XML gave no root.
        if (!root)
            return;
        const PagePieces& pieces = file.Pieces();
        const std::pair<const char*, const std::string*> named[] = {
            {"title", &pieces.title}, {"template", &pieces.templateName},
            {"rep_title", &pieces.repTitle}, {"rep_body", &pieces.repBody}};
        for (const auto& [attribute, piece] : named) {
            if (!piece->empty())
                CheckPiece(*piece, At(file, root));
            else if (std::string_view(attribute) != "title" || options_.questionFiles.NeedsTitle(entry))
                run_.Report().Add(At(file, root), "LISTDATA names no page piece in its attribute " + std::string(attribute));
        }
        const std::vector<pugi::xml_node> groups = file.Groups();
        if (groups.empty())
            run_.Report().Add(At(file, root), NoGroupsMessage(file.Name()));
        for (pugi::xml_node group : groups) {
            // An element that holds question blocks itself is a question standing where a group
            // should be. It is reported once and skipped, as its blocks would otherwise be taken
            // for questions.
            if (group.child("QUESTBLOCK1") || group.child("QUESTBLOCK2")) {
                run_.Report().Add(At(file, group), "question outside a group: <" + Utf8ToCp1251(group.name())
                                                       + "> stands right in <LISTDATA>; put the questions into a group "
                                                         "such as <variant1>");
                continue;
            }
            const std::vector<pugi::xml_node> questions = ElementChildren(group);
            const std::int32_t count = options_.questionFiles.Value(entry);
            // The count is raised to 0 before the cast, as a negative one would become a huge
            // unsigned number and no group would have enough. With a count of 10, a group of 8 is
            // reported.
            if (questions.size() < static_cast<std::size_t>(std::max(count, 0)))
                run_.Report().Add(At(file, group), TooFewQuestionsMessage(file.Name(), Utf8ToCp1251(group.name()),
                                                                          questions.size(), count));
            // The questions are checked even when there are too few of them.
            for (pugi::xml_node question : questions)
                CheckQuestion(file, question);
        }
    }

    void CheckQuestion(const QuestionFile& file, pugi::xml_node question)
    {
        const pugi::xml_node text = question.child("QUESTBLOCK1");
        if (!text) {
            run_.Report().Add(At(file, question), MissingNodeMessage("QUESTBLOCK1"));
            return;
        }
        // Without a TEXT node this does nothing, as a null pugixml node has no children.
        CheckHtml(file, text.child("TEXT"));
        // The window says who shows the file. A sound has none, so it only has to exist, while a
        // text is also queued as a page.
        const std::pair<const char*, std::string_view> links[] = {{"TEXTFN", kReadingWindow}, {"SOUNDFN", {}}};
        for (const auto& [node, window] : links) {
            const pugi::xml_node link = question.child(node);
            const std::string name = NodeText(link);
            if (name.empty())
                continue;
            const std::string full = options_.record.dirTest + name;
            if (!PackFileExists(full))
                run_.Report().Add(At(file, link), NotFound(full));
            else if (!window.empty())
                run_.AddPage(full, window, At(file, link));
        }
        const pugi::xml_node options = question.child("QUESTBLOCK2");
        if (!options) {
            run_.Report().Add(At(file, question), MissingNodeMessage("QUESTBLOCK2"));
            return;
        }
        // QUESTBLOCK2 has to be there, as tested above; a missing QUESTBLOCK3 is not reported.
        for (const char* block : {"QUESTBLOCK2", "QUESTBLOCK3"}) {
            for (pugi::xml_node option : ElementChildren(question.child(block)))
                CheckHtml(file, option);
        }
    }

    // The character data of a node, checked as part of the test page.
    void CheckHtml(const QuestionFile& file, pugi::xml_node node)
    {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Each piece of character data is checked on its own, from the line where it stands.
            // Only direct children count, so text inside a nested element is passed over.
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                CheckPageText(run_, child.value(), TestBaseFolder(options_.record), kTestWindow, At(file, child));
        }
    }

    // A test of each clean file at random and of each variant that any file
    // has, as the player would make them: what they report is reported for
    // the file. A file with problems found above is left out, as its tests
    // would only tell them again in other words.
    void Generate(const std::vector<std::unique_ptr<QuestionFile>>& read, const std::set<std::string>& clean)
    {
        // Zero is put in from the start, for the test without a variant. Groups variant1 and
        // variant3 in any of the files make the set 0, 1 and 3, and each file is tried with all of
        // these.
        std::set<int> variants{0};
        for (const auto& file : read) {
            for (pugi::xml_node group : file->Groups())
                variants.insert(VariantOf(group));
        }
        const IntList& files = options_.questionFiles;
        for (int i = 0; i < files.Count(); ++i) {
            // Looked up by name, so a file with two entries gets trial tests for both, each with
            // its own settings.
            if (!clean.contains(LowerCase(files.Name(i))))
                continue;
            const IntList one = OneEntry(files, i);
            CheckSink sink(run_.Report(), [&files, i](const std::string&) { return SourcePlace{files.Name(i), 0}; });
            ScopedMessageSink scoped(sink);
            for (const int variant : variants) {
                // The fixed seed makes the same tests at each run of the check, so its findings
                // can be repeated; a new source for each variant keeps one from changing the next.
                RandomSource random = RandomSource::Seeded(1);
                // The test itself is dropped; only the messages that the sink catches matter.
                GenerateTest({options_.record, one, variant, {}}, random);
            }
        }
    }

    CheckRun& run_;
    std::vector<std::string> optionLines_;
    KeyValueList keys_;
    // The keys whose values the options could not read (reported).
    std::set<std::string> unreadable_;
    // The options as the player reads them, empty until ReadOptions has run, so that call has to
    // come first.
    CourseOptions options_;
};

}  // namespace

// The object lasts for this one call; the findings and the queued pages remain in the run.
void CheckTests(CheckRun& run)
{
    TestsCheck(run).Check();
}

}  // namespace lectern
