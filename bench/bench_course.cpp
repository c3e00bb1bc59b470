// Generating and grading a test of 100 or 1,000 questions: four in five with
// four options, one in five typed answers. Both costs should grow in step
// with the question count.
#include "controls/html/HtmlFormControl.h"
#include "course/TestGenerator.h"
#include "course/TestGrader.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/RandomSource.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/FakeForm.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace lectern {
namespace {

// The question files hold enough questions for the largest test.
constexpr int kChoiceQuestions = 800;
// With the 800 choice questions this makes 1,000, so the largest test uses up both files.
constexpr int kTypedQuestions = 200;

// The temporary stream closes at the end of the statement, so the file is complete when the
// function returns. Binary mode keeps the \r\n line ends as written.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(ToFsPath(path), std::ios::binary) << text;
}

// Builds one question element. Choice question 7 gets the options "Ответ 7.1" to "Ответ 7.4", with
// none marked as the right one. Typed question 7 gets no options but a RIGHTANSWER of
// "$1слово7;два", split by the semicolon that separ names.
std::string Question(int n, bool typed)
{
    const std::string number = std::to_string(n);
    std::string text = "<question><QUESTBLOCK1><TEXT>"_cp + "Вопрос номер "_cp + number
        + "</TEXT></QUESTBLOCK1><QUESTBLOCK2><title>"_cp + "Выберите"_cp + "</title>";
    if (!typed) {
        for (int k = 1; k <= 4; ++k)
            text += "<text>" + "Ответ "_cp + number + "." + std::to_string(k) + "</text>";
    }
    text += "</QUESTBLOCK2>";
    if (typed)
        text += "<RIGHTANSWER separ=\";\">$1"_cp + "слово"_cp + number + ";два</RIGHTANSWER>";
    return text + "</question>\r\n";
}

// Wraps questions 1 to count in a single group. The two names must match template files that
// BenchCourse writes to its test folder: the first lays out the test page, the second the answer
// page.
std::string QuestionFileText(const char* templateName, const char* answerName, int count, bool typed)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<LISTDATA title=\"title.htm\" "
                       "rep_title=\"title.htm\" template=\""
        + std::string(templateName) + "\" rep_body=\"" + answerName + "\">\r\n<group>\r\n";
    for (int n = 1; n <= count; ++n)
        text += Question(n, typed);
    return text + "</group>\r\n</LISTDATA>\r\n";
}

// A course folder with the pieces and both question files, set as the
// program folder for the program's lifetime.
struct BenchCourse {
    QTemporaryDir dir;
    // The sink must stay declared ahead of scoped, which is built from it: members are built in
    // this order and destroyed in the reverse one.
    RecordingSink sink;
    ScopedMessageSink scoped{sink};
    OptionsRecord options;

    BenchCourse()
    {
        const std::string folder = IncludeSlash(FromQString(dir.path()));
        // The program folder is global state. GenerateTest is given bare names such as
        // choiceA.xml, so this has to be set before a test is generated.
        SetProgramFolder(folder);
        OpenPack(folder + "interface.dat");
        std::filesystem::create_directories(ToFsPath(folder + "test"));
        WriteFile(folder + "test/header.htm", "<html><body>\r\n");
        WriteFile(folder + "test/footer.htm", "</body></html>\r\n");
        WriteFile(folder + "test/title.htm", "<h1>Test</h1>\r\n");
        std::string quest = "<p><num>. <quest> <title1></p><table>\r\n";
        // Both templates start with the same heading and table; the loop then adds different rows
        // to each.
        std::string answer = quest;
        // The templates have six answer slots while the questions have four options, so slots 5
        // and 6 get no option text.
        for (int k = 1; k <= 6; ++k) {
            const std::string n = std::to_string(k);
            // The radios of one question share the name q<num>. The need attribute is what
            // Answered() reads later to tell a right option from a wrong one.
            quest += "<ans" + n + "><tr><td><input type=\"radio\" name=\"q<num>\" id=\"<id" + n + ">\" need=\"<need"
                + n + ">\"></td><td><answer" + n + "></td></tr></ans" + n + ">\r\n";
            answer += "<ans" + n + "><tr><td><input type=\"radio\"></td><td tdparam" + n + "><answer" + n
                + "></td></tr></ans" + n + ">\r\n";
        }
        WriteFile(folder + "test/quest.htm", quest + "</table>\r\n");
        WriteFile(folder + "test/rep.htm", answer + "</table>\r\n");
        // The separ value here is the same semicolon that Question() puts between the accepted
        // answers.
        WriteFile(folder + "test/typed.htm",
                  "<p><num>. <quest></p><input type=\"text\" id=\"<id_textfield>\" separ=\";\" testtype=\"B\">\r\n");
        WriteFile(folder + "test/typed_rep.htm",
                  "<p><num>. <quest></p><input type=\"text\" inputparam1 value=\"\">\r\n"
                  "<rans><input type=\"text\" value=\"<need>\"></rans>\r\n");
        WriteFile(folder + "choiceA.xml", QuestionFileText("quest.htm", "rep.htm", kChoiceQuestions, false));
        WriteFile(folder + "typedB.xml", QuestionFileText("typed.htm", "typed_rep.htm", kTypedQuestions, true));

        options.dirTest = "test\\";
        options.answerTemplate = "img src=\"%s\"> %s";
        options.trueAnswerPicture = folder + "img/true.gif";
        options.falseAnswerPicture = folder + "img/false.gif";
        options.neutralAnswerPicture = folder + "img/none.gif";
    }

    // The question file list that draws that many questions.
    static IntList Files(int questions)
    {
        // Each entry pairs a number of questions with a file name, and the index in SetName must
        // follow the order of the Add calls. 100 questions give 80 and 20, 1,000 give 800 and 200.
        // Integer division makes the sum exact only for multiples of five.
        IntList files;
        files.Add(questions * 4 / 5);
        files.SetName(0, "choiceA.xml");
        files.Add(questions / 5);
        files.SetName(1, "typedB.xml");
        return files;
    }
};

BenchCourse& Course()
{
    // Built on first use and shared by both benchmarks, so the folder and its files are written
    // once.
    static BenchCourse course;
    return course;
}

// The form controls of a test page, with every other question answered right.
std::unique_ptr<test::FakeForm> Answered(const std::string& page)
{
    auto form = std::make_unique<test::FakeForm>(page);
    const std::vector<HtmlFormControl*> controls = form->Controls();
    // The index counts controls, not questions. A radio at an even index is checked when its need
    // is "1", one at an odd index when it is not. A text field gets "два", which each typed
    // question accepts, or "три", which none lists.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HtmlFormControl& control = *controls[i];
        const bool answerRight = i % 2 == 0;
        if (control.Kind() == FormControlKind::Radio)
            control.SetChecked(answerRight == (control.Attribute("need") == "1"));
        else
            control.SetText(answerRight ? "два" : "три");
    }
    return form;
}

void BM_GenerateTest(benchmark::State& state)
{
    // Course() must run before GenerateTest even though only its options are used here: building
    // it sets the program folder and writes the question files.
    const BenchCourse& course = Course();
    const IntList files = BenchCourse::Files(static_cast<int>(state.range(0)));
    // The fixed seed repeats the same draws from run to run. The source is made once, outside the
    // loop, and is not reseeded between rounds.
    RandomSource random = RandomSource::Seeded(1);
    for (auto _ : state) {
        GeneratedTest test = GenerateTest({course.options, files, 0, {}}, random);
        benchmark::DoNotOptimize(test.lastId);
    }
    state.SetLabel(std::to_string(state.range(0)) + " questions");
}
BENCHMARK(BM_GenerateTest)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The rounds below free what they made, and glibc would give the top of the
// heap back after each round: the next round would fault the same pages in
// again, which the larger test pays and the smaller does not. A player grades
// once and keeps what it made, so the allocator keeps its memory here.
void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void BM_GradeTest(benchmark::State& state)
{
    KeepFreedMemory();
    const BenchCourse& course = Course();
    const IntList files = BenchCourse::Files(static_cast<int>(state.range(0)));
    RandomSource random = RandomSource::Seeded(1);
    const GeneratedTest generated = GenerateTest({course.options, files, 0, {}}, random);
    const auto form = Answered(generated.testPage.Join());
    const std::vector<HtmlFormControl*> list = form->Controls();
    for (auto _ : state) {
        // Grading changes the test it grades: each round grades a fresh copy,
        // made and freed outside the measured time.
        state.PauseTiming();
        auto test = std::make_unique<GeneratedTest>(generated);
        state.ResumeTiming();
        auto result = std::make_unique<GradeResult>(
            GradeTest(list, *test, {course.options, files.Sum(), SecondsUsed(20, 600), "01.02.2024"}));
        benchmark::DoNotOptimize(result->rightAnswers);
        state.PauseTiming();
        result.reset();
        test.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " questions, " + std::to_string(list.size()) + " controls, "
                   + std::to_string(generated.answerPage.Join().size() / 1024) + " KB");
}
BENCHMARK(BM_GradeTest)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
