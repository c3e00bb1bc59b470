// Any bytes as a question file of the demo course: a test is generated from
// it with drawn settings, shown in the HTML renderer, answered, graded and
// its result page shown; a second one has its right answers revealed and is
// graded too.
#include "FuzzSupport.h"

#include "controls/html/HtmlRenderer.h"
#include "course/CourseOptions.h"
#include "course/TestGenerator.h"
#include "course/TestGrader.h"
#include "resources/Paths.h"
#include "resources/RandomSource.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The settings are drawn from the input's last bytes (16 at most); what
// comes before them is the question file.
lectern::IntList DrawQuestionFiles(FuzzedDataProvider& draw, const std::string& name)
{
    // Add's result less one serves as the index of the entry just added, and the setters below all
    // write to that entry.
    lectern::IntList files;
    const int index = files.Add(draw.ConsumeIntegralInRange(0, 6)) - 1;
    files.SetName(index, name);
    files.SetKind(index, draw.ConsumeIntegralInRange(0, 3));
    files.SetNeedsTitle(index, draw.ConsumeBool());
    // The two bounds are drawn apart from each other, so -1 for either and pairs in reverse order,
    // such as first 3 with last 1, reach the generator too.
    files.SetFirst(index, draw.ConsumeIntegralInRange(-1, 4));
    files.SetLast(index, draw.ConsumeIntegralInRange(-1, 4));
    return files;
}

// The returned pointers are raw and come from the form of the document. The caller has to hold
// shown for as long as it uses them, because Grade loads the result page into the same renderer.
std::vector<lectern::HtmlFormControl*> ShowTest(lectern::HtmlRenderer& renderer, const std::string& page,
                                                const lectern::OptionsRecord& record,
                                                std::shared_ptr<lectern::HtmlDocument>& shown)
{
    shown = renderer.LoadKeptText(page, lectern::TestBaseFolder(record));
    if (shown == nullptr)
        return {};
    return shown->Form().Controls();
}

// Gives each control either a check mark or a text of at most 12 characters, whatever kind of
// control it is. The bytes come from what the settings left, so they are also bytes of the
// question file. Once they run out, ConsumeBool gives false and every control left gets an empty
// text.
void Answer(FuzzedDataProvider& draw, const std::vector<lectern::HtmlFormControl*>& controls)
{
    // This has to come before the loop, as it would otherwise undo the radio buttons that the loop
    // checks.
    lectern::UncheckRadioButtons(controls);
    for (lectern::HtmlFormControl* control : controls) {
        if (draw.ConsumeBool())
            control->SetChecked(true);
        else
            control->SetText(draw.ConsumeRandomLengthString(12));
    }
    (void)lectern::AnyAnswerGiven(controls);
}

void Grade(lectern::HtmlRenderer& renderer, const std::vector<lectern::HtmlFormControl*>& controls,
           lectern::GeneratedTest& test, const lectern::OptionsRecord& record, const lectern::IntList& files)
{
    // The times and the day are constants and not read from a clock, so the same input is graded
    // with the same values on each run.
    const lectern::GradeInput input{record, files.Sum(), lectern::SecondsUsed(15, 100), "01.02.2024"};
    const lectern::GradeResult result = lectern::GradeTest(controls, test, input);
    renderer.LoadKeptText(result.resultPage, lectern::TestBaseFolder(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    lectern::fuzz::UseCourse(course);
    // Read once per process and only after UseCourse has chosen the demo course; later inputs
    // share these options.
    static const lectern::CourseOptions options = lectern::ReadCourseOptions();

    FuzzedDataProvider draw(data, size);
    // The file list keeps the name with its backslash, while the file is written under the path
    // that ToFsPath makes of it.
    const std::string name = draw.ConsumeBool() ? "test\\fuzzA1.xml" : "test\\fuzzB1.xml";
    const lectern::IntList files = DrawQuestionFiles(draw, name);
    const int variant = draw.ConsumeIntegralInRange(0, 9);
    const unsigned seed = draw.ConsumeIntegral<unsigned>();
    // All settings must be drawn before this line, since remaining_bytes tells where the question
    // text ends. Of an input of 100 bytes the draws above take 11 from the end, and the first 89
    // become the file.
    lectern::fuzz::WriteFile(lectern::ToFsPath(course + name).string(),
                             lectern::fuzz::AsText(data, draw.remaining_bytes()));

    lectern::HtmlRenderer renderer;
    renderer.resize(320, 240);
    {
        lectern::RandomSource random = lectern::RandomSource::Seeded(seed);
        lectern::GeneratedTest test = lectern::GenerateTest({options.record, files, variant, {}}, random);
        std::shared_ptr<lectern::HtmlDocument> shown;
        const auto controls = ShowTest(renderer, test.testPage.Join(), options.record, shown);
        Answer(draw, controls);
        Grade(renderer, controls, test, options.record, files);
    }
    {
        // The same seed and settings as in the first block, so the generator starts from the same
        // random sequence. The blocks differ in how the controls are filled: there by drawn
        // answers, here by ShowRightAnswers.
        lectern::RandomSource random = lectern::RandomSource::Seeded(seed);
        lectern::GeneratedTest test = lectern::GenerateTest({options.record, files, variant, {}}, random);
        std::shared_ptr<lectern::HtmlDocument> shown;
        const auto controls = ShowTest(renderer, test.testPage.Join(), options.record, shown);
        lectern::ShowRightAnswers(controls, test);
        Grade(renderer, controls, test, options.record, files);
    }
    return 0;
}
