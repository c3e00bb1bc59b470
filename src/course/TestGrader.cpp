#include "course/TestGrader.h"

#include "course/PageText.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <vector>

namespace lectern {
namespace {

constexpr std::string_view kInputTag = "<input";
constexpr std::string_view kSelectTag = "<select";
constexpr std::string_view kSelectEnd = "/select>";

// Trimmed, lowered and without blanks.
std::string Squeeze(std::string_view text)
{
    std::string out = LowerCase(Trim(text));
    std::erase(out, ' ');
    return out;
}

// Items between separators, trimmed; empty items are dropped.
std::vector<std::string> SplitItems(std::string text, std::string_view separator)
{
    std::vector<std::string> items;
    while (!text.empty()) {
        std::string item = Trim(CutToken(text, separator));
        if (!item.empty())
            items.push_back(std::move(item));
    }
    return items;
}

// A text without "#" has no items; otherwise the pieces between the "#", the
// last one included even when it is empty.
std::vector<std::string> SplitHashItems(std::string text)
{
    std::vector<std::string> items;
    if (text.find('#') == std::string::npos)
        return items;
    while (text.find('#') != std::string::npos)
        items.push_back(CutToken(text, "#"));
    items.push_back(text);
    return items;
}

std::string WithoutQuotes(std::string_view text)
{
    std::string out(text);
    std::erase_if(out, [](char c) { return c == '"' || c == '\xAB' || c == '\xBB'; });
    return out;
}

bool CompareAlternatives(const std::string& right, const std::string& answer, std::string_view separator)
{
    std::vector<std::string> given = SplitItems(answer, separator);
    if (given.empty())
        return false;
    for (std::string& item : given)
        item = WithoutQuotes(item);
    std::string rest = right;
    while (!rest.empty()) {
        std::vector<std::string> allowed = SplitItems(Squeeze(CutToken(rest, "#")), separator);
        for (std::string& item : allowed)
            item = WithoutQuotes(item);
        const bool all = std::all_of(given.begin(), given.end(), [&](const std::string& item) {
            return std::any_of(allowed.begin(), allowed.end(),
                               [&](const std::string& candidate) { return SameText(item, candidate); });
        });
        if (all)
            return true;
    }
    return false;
}

bool CompareHashList(const std::string& right, const std::string& answer)
{
    const std::vector<std::string> allowed = SplitHashItems(right);
    const std::vector<std::string> given = SplitHashItems(answer);
    if (given.size() < allowed.size())
        return false;
    return std::all_of(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(allowed.size()),
                       [&](const std::string& item) {
                           return std::find(allowed.begin(), allowed.end(), item) != allowed.end();
                       });
}

// A mark picture as a complete image tag.
std::string ImageTag(const std::string& picture)
{
    return "<img src=\"" + picture + "\">";
}

// The tag that begins with the nearest head at or before from and ends at
// the first ">" behind both its start and end; false when there is none.
bool FindTag(const std::string& page, std::string_view head, std::size_t from, std::size_t end, std::size_t& open,
             std::size_t& close)
{
    open = page.rfind(head, from);
    if (open == std::string::npos)
        return false;
    close = page.find('>', std::max(open, end));
    return close != std::string::npos;
}

class TestGrader {
public:
    TestGrader(GeneratedTest& test, const GradeInput& input, GradeResult& result)
        : test_(test), options_(input.options), result_(result)
    {
    }

    void Radio(HtmlFormControl& control, std::string& page);
    void Select(HtmlFormControl& control, std::string& page);
    void Text(HtmlFormControl& control, std::string& page);

private:
    std::string Pattern(const std::string& picture, std::string_view text) const
    {
        return FormatPattern(options_.answerTemplate, {picture, text});
    }
    void CountRight(const HtmlFormControl& control)
    {
        ++result_.rightAnswers;
        ++(control.Attribute("testtype") == "B" ? result_.pointsB : result_.pointsA);
    }

    GeneratedTest& test_;
    const OptionsRecord& options_;
    GradeResult& result_;
};

void TestGrader::Radio(HtmlFormControl& control, std::string& page)
{
    control.SetEnabled(false);
    const bool selected = control.Checked();
    const bool right = TextToBool(control.Attribute("need"), false);
    if (selected && right)
        CountRight(control);

    const std::size_t cell = page.find("tdparam" + control.Attribute("id") + "id");
    std::size_t open = 0;
    std::size_t close = 0;
    if (cell == std::string::npos || cell == 0 || !FindTag(page, kInputTag, cell - 1, 0, open, close))
        return;
    const std::string& picture = right      ? options_.trueAnswerPicture
                                 : selected ? options_.falseAnswerPicture
                                            : options_.neutralAnswerPicture;
    page.replace(open, close + 1 - open, ImageTag(picture));
}

void TestGrader::Select(HtmlFormControl& control, std::string& page)
{
    const std::string need = control.Attribute("need");
    const std::string text = control.Text();
    const bool right = CompareAnswer(need, text, ",");
    if (right)
        CountRight(control);

    const std::size_t at = page.find("ID=\"" + control.Attribute("id"));
    if (at == std::string::npos)
        return;
    const std::size_t open = page.rfind(kSelectTag, at + 1);
    const std::size_t end = page.find(kSelectEnd, at);
    if (open == std::string::npos || end == std::string::npos)
        return;
    const std::size_t close = end + kSelectEnd.size() - 1;
    std::string marked = Pattern(right ? options_.trueAnswerPicture : options_.falseAnswerPicture, HtmlEscape(text));
    if (!right)
        marked += "<br><" + Pattern(options_.trueAnswerPicture, need);
    page.replace(open + 1, close - open, marked);
}

void TestGrader::Text(HtmlFormControl& control, std::string& page)
{
    const std::string id = control.Attribute("id");
    const std::string answer = control.Text();
    if (answer.empty())
        control.SetText(options_.emptyAnswerText);
    const std::string* registered = test_.textFields.Find(id);
    const std::string right = registered ? *registered : control.Attribute("need");
    const bool correct = CompareAnswer(right, answer, control.Attribute("separ"));
    control.SetReadOnly(true);
    if (correct)
        CountRight(control);
    else
        test_.textFields.Remove(id);

    const std::string attribute = "id=\"" + id + "\"";
    const std::size_t at = page.find(attribute);
    std::size_t open = 0;
    std::size_t close = 0;
    if (at == std::string::npos || !FindTag(page, kInputTag, at + 1, at, open, close))
        return;
    const std::string shown = answer.empty() ? options_.emptyAnswerText : HtmlEscape(answer);
    const std::string marked = Pattern(correct ? options_.trueAnswerPicture : options_.falseAnswerPicture, shown);
    page.replace(open + 1, close - open, marked);
    const std::size_t after = open + 1 + marked.size();

    // The answer piece may hold a second input of the field, the place of the
    // right answer.
    const std::size_t second = page.find(attribute, after);
    std::size_t secondOpen = 0;
    std::size_t secondClose = 0;
    const bool hasSecond = second != std::string::npos
        && FindTag(page, kInputTag, second + 1, second, secondOpen, secondClose);
    if (correct) {
        if (hasSecond)
            page.erase(secondOpen, secondClose + 1 - secondOpen);
        return;
    }
    const std::string shownRight = Pattern(options_.trueAnswerPicture, right);
    if (hasSecond)
        page.replace(secondOpen + 1, secondClose - secondOpen, shownRight);
    else
        page.insert(after, "<br><" + shownRight);
}

}  // namespace

bool CompareAnswer(std::string_view rightText, std::string_view answerText, std::string_view separatorText)
{
    const std::string trimmed = Trim(separatorText);
    const std::string_view separator = trimmed.empty() ? std::string_view(",") : std::string_view(trimmed);
    std::string right = Squeeze(rightText);
    const std::string answer = Squeeze(answerText);
    if (answer.empty())
        return false;

    int mode = 0;
    if (right.size() > 2 && right[0] == '$' && right[1] >= '0' && right[1] <= '9') {
        mode = right[1] - '0';
        right.erase(0, 2);
    }
    if (mode == 0 && right.find('#') != std::string::npos)
        mode = 2;
    switch (mode) {
    case 0: return answer == right;
    case 1: return CompareAlternatives(right, answer, separator);
    case 2: return CompareHashList(right, answer);
    default: return false;
    }
}

std::string MarkFromScore(std::int32_t points, std::int32_t questions)
{
    if (questions <= 0)
        return "2";
    const std::int64_t c = static_cast<std::int64_t>(points) * 100 / questions;
    if (c < 0 || c > 100)
        return "2";
    static constexpr const char* kMarks[] = {"2", "3", "4", "5", "5"};
    return kMarks[c / 25];
}

std::string FinalMark(std::int32_t pointsA, std::int32_t questionsA, std::int32_t pointsB, std::int32_t questionsB)
{
    const bool hasA = questionsA > 0;
    const bool hasB = questionsB > 0;
    if (!hasA && !hasB)
        return "-";
    if (!hasB)
        return MarkFromScore(pointsA, questionsA);
    if (!hasA)
        return MarkFromScore(pointsB, questionsB);
    const int sum = std::stoi(MarkFromScore(pointsA, questionsA)) + std::stoi(MarkFromScore(pointsB, questionsB));
    return std::to_string(sum / 2);
}

std::string ResultRow(std::int32_t rightAnswers, std::int64_t questions, std::string_view mark,
                      std::string_view date, std::string_view timeUsed)
{
    return "<tr align=\"center\"> <td>" + std::to_string(rightAnswers) + "/" + std::to_string(questions)
        + "</td> <td>" + std::string(mark) + "</td> <td>" + std::string(date) + "</td> <td>"
        + std::string(timeUsed) + "</td> </tr>\r\n<insert>";
}

std::string DateText(const QDate& date, const QLocale& system)
{
    const QLocale locale = system.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : system;
    return FromQString(locale.toString(date, QLocale::ShortFormat));
}

std::string TodayText()
{
    return DateText(QDate::currentDate(), QLocale::system());
}

std::int64_t SecondsUsed(std::int32_t timeLimitMinutes, std::int32_t secondsLeft)
{
    return static_cast<std::int64_t>(timeLimitMinutes) * 60 - secondsLeft;
}

GradeResult GradeTest(FormControls controls, GeneratedTest& test, const GradeInput& input)
{
    GradeResult result;
    std::string page = test.answerPage.Join();
    TestGrader grader(test, input, result);
    for (HtmlFormControl* control : controls) {
        switch (control->Kind()) {
        case FormControlKind::Radio: grader.Radio(*control, page); break;
        case FormControlKind::Select: grader.Select(*control, page); break;
        case FormControlKind::Text: grader.Text(*control, page); break;
        case FormControlKind::CheckBox:
        case FormControlKind::Other: break;
        }
    }
    result.resultPage = std::move(page);
    if (test.questionsA > 0)
        result.markA = MarkFromScore(result.pointsA, test.questionsA);
    if (test.questionsB > 0)
        result.markB = MarkFromScore(result.pointsB, test.questionsB);
    result.finalMark = FinalMark(result.pointsA, test.questionsA, result.pointsB, test.questionsB);
    result.timeUsed = FormatClock(input.secondsUsed);
    result.row = ResultRow(result.rightAnswers, input.configuredQuestions, result.finalMark, input.date,
                           result.timeUsed);
    return result;
}

std::string RevealedAnswer(std::string_view right)
{
    const std::string trimmed = Trim(right);
    // "$" and a digit mark the comparison mode, not the answer; of the
    // alternatives of "$1" the first one is shown.
    if (trimmed.size() > 2 && trimmed[0] == '$' && trimmed[1] >= '0' && trimmed[1] <= '9') {
        const std::string body = trimmed.substr(2);
        return trimmed[1] == '1' ? TextBefore(body, "#") : body;
    }
    return trimmed;
}

void ShowRightAnswers(FormControls controls, const GeneratedTest& test)
{
    for (HtmlFormControl* control : controls) {
        switch (control->Kind()) {
        case FormControlKind::Radio:
            control->SetChecked(TextToBool(control->Attribute("need"), false));
            break;
        case FormControlKind::Text:
            if (const std::string* right = test.textFields.Find(control->Attribute("id")))
                control->SetText(RevealedAnswer(*right));
            break;
        case FormControlKind::Select: control->SetText(RevealedAnswer(control->Attribute("need"))); break;
        case FormControlKind::CheckBox:
        case FormControlKind::Other: break;
        }
    }
}

void UncheckRadioButtons(FormControls controls)
{
    for (HtmlFormControl* control : controls) {
        if (control->Kind() == FormControlKind::Radio)
            control->SetChecked(false);
    }
}

bool AnyAnswerGiven(FormControls controls)
{
    for (const HtmlFormControl* control : controls) {
        switch (control->Kind()) {
        case FormControlKind::Radio:
        case FormControlKind::CheckBox:
            if (control->Checked())
                return true;
            break;
        case FormControlKind::Text:
        case FormControlKind::Select:
            if (!Trim(control->Text()).empty())
                return true;
            break;
        case FormControlKind::Other:
            break;
        }
    }
    return false;
}

}  // namespace lectern
