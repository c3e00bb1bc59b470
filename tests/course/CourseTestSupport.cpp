/*
 * Holds the fixture that the test generation and grading tests build on, with the fixture course's
 * options filled in by the constructor. A test lists question files with AddFile, Generate hands
 * that list, the options, a variant and a seeded random source to GenerateTest, and PartWith picks
 * one piece out of a finished page by its text.
 */
#include "course/CourseTestSupport.h"

#include "resources/Paths.h"
#include "resources/RandomSource.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

namespace lectern::test {
std::string Cp(std::string_view utf8)
{
    return Utf8ToCp1251(utf8);
}

CourseTest::CourseTest() : course_(LECTERN_FIXTURES "/course/")
{
    // Without an archive the reader takes loose files from the course folder.
    OpenPack(ProgramFolder() + "interface.dat");
    options_.dirTest = "test\\";
    options_.readLink = "<a href=\"read*%s\">read</a>";
    options_.soundLink = "<a href=\"play*%s\">play</a>";
    options_.answerTemplate = "img src=\"%s\">%s";
    options_.trueAnswerPicture = ProgramFolder() + "img/true.gif";
    options_.falseAnswerPicture = ProgramFolder() + "img/false.gif";
    options_.neutralAnswerPicture = ProgramFolder() + "img/none.gif";
    options_.emptyAnswerText = Cp("(нет ответа)");
}

void CourseTest::AddFile(const std::string& name, int count, int kind, bool needsTitle, int first, int last)
{
    // Add's result is one more than the index of the new entry, which the setters below take.
    const int index = files_.Add(count) - 1;
    files_.SetName(index, name);
    files_.SetKind(index, kind);
    files_.SetNeedsTitle(index, needsTitle);
    files_.SetFirst(index, first);
    files_.SetLast(index, last);
}

GeneratedTest CourseTest::Generate(unsigned seed, int variant)
{
    // A new source for each call: the same seed with the same files gives the same test again.
    RandomSource random = RandomSource::Seeded(seed);
    return GenerateTest({options_, files_, variant, {}}, random);
}

std::string CourseTest::PartWith(const TextList& parts, std::string_view text)
{
    for (int i = 0; i < parts.Count(); ++i) {
        if (parts.Text(i).find(text) != std::string_view::npos)
            return std::string(parts.Text(i));
    }
    return {};
}

}  // namespace lectern::test
