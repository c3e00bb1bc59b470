/*
 * Grades a test by walking its form controls once, comparing what was entered with the right
 * answers and counting the points. The same walk replaces the controls in the answer page with
 * pictures and texts, copying the page forward into a new string. The controls must therefore
 * arrive in the order in which they stand on that page, since a search does not look behind the
 * last mark. Points are counted before the page is touched, so a control whose place is not found
 * still counts. The marks, the time and the journal row are worked out after the walk, from the
 * totals it leaves in the result.
 */
#include "course/TestGrader.h"

#include "course/PageText.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lectern {
namespace {

// The page searches are case-sensitive, so these markers match only tags written in lower case.
// The heads carry no ">" because attributes follow the tag name.
constexpr std::string_view kInputTag = "<input";
constexpr std::string_view kSelectTag = "<select";
constexpr std::string_view kSelectEnd = "/select>";

// Trimmed, lowered and without blanks.
std::string Squeeze(std::string_view text)
{
    // Case and spaces do not count in a comparison: " New York " and "newyork" both become
    // "newyork". Only the space character is taken out of the middle of a text.
    std::string out = LowerCase(Trim(text));
    std::erase(out, ' ');
    return out;
}

// Items between separators, trimmed; empty items are dropped.
std::vector<std::string> SplitItems(std::string text, std::string_view separator)
{
    std::vector<std::string> items;
    while (!text.empty()) {
        // CutToken shortens text on each pass, which is what ends the loop. With "," as separator,
        // "a, ,b" gives the two items "a" and "b".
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
    // The two byte values are the angle quotation marks of cp1251. Quotes are dropped on both
    // sides of a comparison, so a quoted word equals the bare one.
    std::erase_if(out, [](char c) { return c == '"' || c == '\xAB' || c == '\xBB'; });
    return out;
}

// The right text holds alternatives between "#", each a list of accepted items. The answer is
// right when one single alternative contains every item given. For "red,blue#green" the answers
// "blue", "blue,red" and "green" match, but "red,green" does not, because no one alternative holds
// both.
bool CompareAlternatives(const std::string& right, const std::string& answer, std::string_view separator)
{
    std::vector<std::string> given = SplitItems(answer, separator);
    // std::all_of is true for an empty range, so without this check an answer made only of
    // separators would match the first alternative.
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

// Order is free: "b#a" matches "a#b". The answer needs at least as many items as the right list,
// and items beyond that number are not looked at, so "a#b#c" also matches "a#b". An answer without
// "#" splits into no items and fails against a list that has them.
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

// The answer page marked up in one forward pass: the marks arrive in page
// order, each at or behind the end of the one before, and the text between
// them is copied once. Searches start where the last mark ended, so grading
// costs one walk over the page however many controls it has.
class MarkedPage {
public:
    explicit MarkedPage(std::string_view source) : source_(source)
    {
        // Marks are longer than the fields they replace.
        out_.reserve(source_.size() + source_.size() / 4);
    }

    // Where the next search begins: the end of the last mark.
    std::size_t Start() const { return done_; }
    std::size_t Find(std::string_view what, std::size_t from) const
    {
        // memmem skips ahead by whole words of the page; a character-wise
        // search stops at every letter that begins the marker.
        if (from > source_.size())
            return std::string::npos;
        // memmem gives a pointer into the page, which the next line turns back into an offset from
        // the page's start, not from the point where the search began.
        const void* at = memmem(source_.data() + from, source_.size() - from, what.data(), what.size());
        return at == nullptr ? std::string::npos : static_cast<const char*>(at) - source_.data();
    }
    std::size_t Find(char what, std::size_t from) const { return source_.find(what, from); }
    // The nearest head at or before from that lies behind the last mark.
    std::size_t FindBack(std::string_view head, std::size_t from) const
    {
        // Only the text behind the last mark is searched, so that a head
        // that is not there costs no walk back to the start of the page.
        if (from < done_ || done_ >= source_.size())
            return std::string::npos;
        const std::string_view rest = source_.substr(done_);
        // rfind takes the last position at which a match may start, here counted from done_, so a
        // head that starts exactly at from is still found.
        const std::size_t at = rest.rfind(head, from - done_);
        return at == std::string_view::npos ? std::string::npos : done_ + at;
    }
    // Puts text in place of [from, to) of the page; from is at or behind Start().
    void Replace(std::size_t from, std::size_t to, std::string_view text)
    {
        // Copies the untouched text since the last mark. A from before done_ would make the
        // unsigned length wrap round and copy far too much, so callers take their offsets from
        // searches that begin at Start().
        out_.append(source_, done_, from - done_);
        out_ += text;
        done_ = to;
    }
    // Copies the text behind the last mark and gives the result away, so it is called once, after
    // the last Replace.
    std::string Finish()
    {
        out_.append(source_, done_);
        done_ = source_.size();
        return std::move(out_);
    }

private:
    // Only a view: the page text has to stay alive and unchanged until Finish() has run.
    std::string_view source_;
    std::string out_;
    std::size_t done_ = 0;
};

// The tag that begins with the nearest head at or before from (behind the
// last mark) and ends at the first ">" behind both its start and end; false
// when there is none.
bool FindTag(const MarkedPage& page, std::string_view head, std::size_t from, std::size_t end, std::size_t& open,
             std::size_t& close)
{
    open = page.FindBack(head, from);
    if (open == std::string::npos)
        return false;
    // Starting at the later of the two offsets keeps a ">" that stands before the attribute at end
    // from being taken as the end of the tag. With end 0 the search simply starts at the head.
    close = page.Find('>', std::max(open, end));
    return close != std::string::npos;
}

class TestGrader {
public:
    TestGrader(GeneratedTest& test, const GradeInput& input, GradeResult& result)
        : test_(test), options_(input.options), result_(result)
    {
    }

    void Radio(HtmlFormControl& control, MarkedPage& page);
    void Select(HtmlFormControl& control, MarkedPage& page);
    void Text(HtmlFormControl& control, MarkedPage& page);

private:
    std::string Pattern(const std::string& picture, std::string_view text) const
    {
        // The template receives the picture first and the text second.
        return FormatPattern(options_.answerTemplate, {picture, text});
    }
    void CountRight(const HtmlFormControl& control)
    {
        ++result_.rightAnswers;
        // Only the exact value "B" scores for kind B; other values, and a missing attribute that
        // reads as something else, score for kind A.
        ++(control.Attribute("testtype") == "B" ? result_.pointsB : result_.pointsA);
    }

    GeneratedTest& test_;
    const OptionsRecord& options_;
    GradeResult& result_;
};

// Runs for one option, not for a whole question: the option scores when it is both selected and
// the right one. A selected wrong option takes no points away.
void TestGrader::Radio(HtmlFormControl& control, MarkedPage& page)
{
    control.SetEnabled(false);
    const bool selected = control.Checked();
    const bool right = TextToBool(control.Attribute("need"), false);
    if (selected && right)
        CountRight(control);

    // The closing "id" ends the number, so that the marker of id 1, "tdparam1id", is not found
    // inside "tdparam12id". The button's input tag is the nearest one before this marker.
    const std::size_t cell = page.Find("tdparam" + control.Attribute("id") + "id", page.Start());
    std::size_t open = 0;
    std::size_t close = 0;
    // The test for 0 comes before cell - 1 is formed, which would otherwise wrap to a huge offset.
    if (cell == std::string::npos || cell == 0 || !FindTag(page, kInputTag, cell - 1, 0, open, close))
        return;
    // The right option gets the true picture even when it was not selected, so the result page
    // shows which one was right. The false picture goes to a wrong choice, the neutral one to the
    // options left alone.
    const std::string& picture = right      ? options_.trueAnswerPicture
                                 : selected ? options_.falseAnswerPicture
                                            : options_.neutralAnswerPicture;
    // The whole tag goes, its "<" included, because ImageTag brings its own. The marks for lists
    // and text fields work differently and keep the "<" of the page.
    page.Replace(open, close + 1, ImageTag(picture));
}

void TestGrader::Select(HtmlFormControl& control, MarkedPage& page)
{
    const std::string need = control.Attribute("need");
    const std::string text = control.Text();
    // A drop-down list has no separator of its own, so items are split at ",".
    const bool right = CompareAnswer(need, text, ",");
    if (right)
        CountRight(control);

    const std::size_t at = page.Find("ID=\"" + control.Attribute("id"), page.Start());
    if (at == std::string::npos)
        return;
    const std::size_t open = page.FindBack(kSelectTag, at + 1);
    const std::size_t end = page.Find(kSelectEnd, at);
    if (open == std::string::npos || end == std::string::npos)
        return;
    std::string marked = Pattern(right ? options_.trueAnswerPicture : options_.falseAnswerPicture, HtmlEscape(text));
    if (!right)
        marked += "<br><" + Pattern(options_.trueAnswerPicture, need);
    // The replaced range starts behind the "<" of the select tag, so the filled template continues
    // a tag that is already open. That is why the second pattern above is preceded by "<br><". The
    // range ends behind the closing tag, so the options disappear with the list.
    page.Replace(open + 1, end + kSelectEnd.size(), marked);
}

void TestGrader::Text(HtmlFormControl& control, MarkedPage& page)
{
    const std::string id = control.Attribute("id");
    const std::string answer = control.Text();
    // The placeholder goes only into the control. The local answer stays empty, so the placeholder
    // is not graded and the comparison below fails as it should for an empty field.
    if (answer.empty())
        control.SetText(options_.emptyAnswerText);
    const std::string* registered = test_.textFields.Find(id);
    // The registry comes before the control's own attribute. The text is copied because Remove
    // below would leave the registered pointer dangling, while the right answer is still needed
    // for the page.
    const std::string right = registered ? *registered : control.Attribute("need");
    const bool correct = CompareAnswer(right, answer, control.Attribute("separ"));
    control.SetReadOnly(true);
    if (correct)
        CountRight(control);
    else
        test_.textFields.Remove(id);

    // The closing quote belongs to the marker, so that id 1 does not match id="12".
    const std::string attribute = "id=\"" + id + "\"";
    const std::size_t at = page.Find(attribute, page.Start());
    std::size_t open = 0;
    std::size_t close = 0;
    if (at == std::string::npos || !FindTag(page, kInputTag, at + 1, at, open, close))
        return;
    const std::string shown = answer.empty() ? options_.emptyAnswerText : HtmlEscape(answer);
    // Like the list mark, this keeps the "<" of the input tag for the template to continue.
    page.Replace(open + 1, close + 1, Pattern(correct ? options_.trueAnswerPicture : options_.falseAnswerPicture, shown));
    const std::size_t after = page.Start();

    // The answer piece may hold a second input of the field, the place of the
    // right answer.
    const std::size_t second = page.Find(attribute, after);
    std::size_t secondOpen = 0;
    std::size_t secondClose = 0;
    const bool hasSecond = second != std::string::npos
        && FindTag(page, kInputTag, second + 1, second, secondOpen, secondClose);
    // A right answer needs no correction, so the second input is removed completely, including its
    // "<".
    if (correct) {
        if (hasSecond)
            page.Replace(secondOpen, secondClose + 1, {});
        return;
    }
    const std::string shownRight = Pattern(options_.trueAnswerPicture, right);
    if (hasSecond)
        page.Replace(secondOpen + 1, secondClose + 1, shownRight);
    else
        page.Replace(after, after, "<br><" + shownRight);
}

}  // namespace

// Both texts are squeezed first, so the mode sign is recognised behind leading blanks.
// "$1red#blue" becomes mode 1 with "red#blue", and "a#b" without a sign becomes mode 2. The
// separator matters only in mode 1. An empty answer is wrong in every mode.
bool CompareAnswer(std::string_view rightText, std::string_view answerText, std::string_view separatorText)
{
    const std::string trimmed = Trim(separatorText);
    const std::string_view separator = trimmed.empty() ? std::string_view(",") : std::string_view(trimmed);
    std::string right = Squeeze(rightText);
    const std::string answer = Squeeze(answerText);
    if (answer.empty())
        return false;

    int mode = 0;
    // More than two characters are required, so a right answer such as "$5" is plain text and not
    // a mode sign with nothing behind it.
    if (right.size() > 2 && right[0] == '$' && right[1] >= '0' && right[1] <= '9') {
        mode = right[1] - '0';
        right.erase(0, 2);
    }
    // This also applies after an explicit "$0": "$0a#b" is compared as a list.
    if (mode == 0 && right.find('#') != std::string::npos)
        mode = 2;
    switch (mode) {
    case 0: return answer == right;
    case 1: return CompareAlternatives(right, answer, separator);
    case 2: return CompareHashList(right, answer);
    // The digits 3 to 9 match no answer.
    default: return false;
    }
}

std::string MarkFromScore(std::int32_t points, std::int32_t questions)
{
    if (questions <= 0)
        return "2";
    // Widened to 64 bits so that the multiplication cannot overflow. The division drops the
    // fraction: 2 of 3 gives 66.
    const std::int64_t c = static_cast<std::int64_t>(points) * 100 / questions;
    if (c < 0 || c > 100)
        return "2";
    // Each entry covers 25 percent: 0 to 24 is "2", 25 to 49 "3", 50 to 74 "4", 75 to 99 "5".
    // Exactly 100 gives index 4, which is why "5" stands twice. The range check above keeps the
    // index inside the table.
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
    // The average is rounded down: marks 3 and 4 add up to 7 and give "3".
    return std::to_string(sum / 2);
}

std::string ResultRow(std::int32_t rightAnswers, std::int64_t questions, std::string_view mark,
                      std::string_view date, std::string_view timeUsed)
{
    // The texts go into the row unescaped, so callers pass them ready for HTML.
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
    // 45 minutes with 600 seconds left gives 2700 - 600 = 2100.
    return static_cast<std::int64_t>(timeLimitMinutes) * 60 - secondsLeft;
}

GradeResult GradeTest(FormControls controls, GeneratedTest& test, const GradeInput& input)
{
    GradeResult result;
    MarkedPage page(test.answerPage.Join());
    // The grader keeps references to the test, the options and the result, and counts straight
    // into this result while the loop runs.
    TestGrader grader(test, input, result);
    for (HtmlFormControl* control : controls) {
        switch (control->Kind()) {
        case FormControlKind::Radio: grader.Radio(*control, page); break;
        case FormControlKind::Select: grader.Select(*control, page); break;
        case FormControlKind::Text: grader.Text(*control, page); break;
        // Check boxes are neither scored nor marked.
        case FormControlKind::CheckBox:
        case FormControlKind::Other: break;
        }
    }
    result.resultPage = page.Finish();
    if (test.questionsA > 0)
        result.markA = MarkFromScore(result.pointsA, test.questionsA);
    if (test.questionsB > 0)
        result.markB = MarkFromScore(result.pointsB, test.questionsB);
    // Worked out from the points again, not from markA and markB, so an empty mark is not parsed.
    // The row below needs both this mark and the time, so it comes last.
    result.finalMark = FinalMark(result.pointsA, test.questionsA, result.pointsB, test.questionsB);
    result.timeUsed = FormatClock(input.secondsUsed);
    result.row = ResultRow(result.rightAnswers, input.configuredQuestions, result.finalMark, input.date,
                           result.timeUsed);
    return result;
}

// Case and inner blanks are kept for display, unlike in CompareAnswer. "$1Red#Blue" gives "Red".
// "$2a#b" gives the whole "a#b", because a list is matched only by an answer with enough items.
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
            // A field that is not in the registry keeps its text. That includes the fields
            // GradeTest found wrong, since it removes them.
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

// Stops at the first answer found. Check boxes count here although grading passes over them, and a
// text of blanks alone does not count.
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
