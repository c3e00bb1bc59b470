// Damaged and hostile courses played by the real player: each case breaks one
// thing of a small course (its archive, descriptions, options, question files,
// lesson pages or the pupil's journal folder) and must end without a crash,
// within its time, with the one clear message it deserves, and with every row
// the pupil's journal held before.
#include "PlayerRun.h"
#include "resources/Paths.h"
#include "resources/RawPack.h"
#include "resources/TextCodec.h"

#include <QFileInfo>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lectern::test {
namespace {

// The rows the pupil's journal holds before every case.
const std::string kSeededRows = "<tr><td>seed-1</td></tr>\r\n<tr><td>seed-2</td></tr>\r\n";

// A copy of the fixture course and a home whose journal holds two rows.
class MalformedCourse {
public:
    MalformedCourse()
    {
        // Each case gets its own copy, so the damage never reaches the fixture or another case.
        course_.CopyFrom(LECTERN_FIXTURES "/course");
        // The seeded journal carries the <insert> marker because grading puts its row there;
        // without it even an undamaged course would give a message.
        WriteJournal("<html><body><table>\r\n" + kSeededRows + "<insert>\r\n</table></body></html>\r\n");
    }

    const TempFolder& Course() const { return course_; }
    const PlayerHome& Home() const { return home_; }
    // The path ends in a slash, so callers append a file name directly.
    std::string JournalFolder() const { return FromQString(home_.DataFile(QStringLiteral("LecternQuiz/"))); }
    std::string JournalPath() const { return JournalFolder() + "Journal.htm"; }

    // The helpers are const because they change files on disk and not the object, which lets the
    // cases take the course by const reference.
    void Write(const std::string& name, const std::string& bytes) const { course_.Write(name, bytes); }
    // The file is read whole and written back longer; a missing file counts as empty and is
    // created.
    void Append(const std::string& name, const std::string& bytes) const
    {
        Write(name, ReadDiskFile(course_.Path() + name).value_or("") + bytes);
    }
    // Files and whole folders go alike, and a name that does not exist is no error.
    void Remove(const std::string& name) const
    {
        std::filesystem::remove_all(ToFsPath(course_.Path() + name));
    }
    // The options of the fixture course with one line more in front (the
    // first line of a name wins).
    void Option(const std::string& line) const
    {
        // Each call puts its line above the earlier ones, which is why a complaint about the line
        // just added names options.txt:1. The file must still exist, as its text is used without a
        // check.
        Write("options.txt", line + "\r\n" + *ReadDiskFile(course_.Path() + "options.txt"));
    }
    void WriteJournal(const std::string& text) const
    {
        std::filesystem::create_directories(ToFsPath(JournalFolder()));
        TempFolder::WriteFile(JournalPath(), text);
    }
    // The journal as it is, on a small disk that is full.
    void PutJournalOnAFullDisk() const
    {
        // The text is read before the small disk takes the folder's place, and written back before
        // the disk is filled, since afterwards there would be no room for it. If mounting fails
        // the journal stays where it was and SkipReason says why.
        const std::string text = ReadDiskFile(JournalPath()).value_or("");
        disk_ = std::make_unique<SmallDisk>(JournalFolder(), 64 * 1024);
        if (!disk_->Mounted())
            return;
        WriteJournal(text);
        disk_->Fill(0);
    }
    // Why the case cannot run here; empty when it can.
    std::string SkipReason() const { return disk_ && !disk_->Mounted() ? disk_->Reason() : std::string(); }

private:
    TempFolder course_;
    PlayerHome home_;
    // Mutable because the cases get a const course. Declared last so that it is destroyed first,
    // before the home that holds the folder it is mounted on.
    mutable std::unique_ptr<SmallDisk> disk_;
};

// The messages are pieces of text, each looked for within its line, but their number must be
// exact. An empty list therefore means that the damage must pass without any message. A null make
// leaves the course whole, for scripts that ask for something it does not have.
struct Case {
    const char* name;
    std::function<void(const MalformedCourse&)> make;
    // Script lines; none: the course is checked with --check.
    const char* script;
    // What each message the run gives must hold, in order.
    std::vector<const char*> messages;
    // Handed to the player's run as its time limit in milliseconds. The pages that are costly to
    // lay out are given 5000 instead.
    int budgetMs = 10000;
};

// The leading line break starts the section on a line of its own even when the file it is appended
// to does not end with one.
std::string Section(const std::string& name, const std::string& keys)
{
    return "\r\n[" + name + "]\r\n" + keys;
}

// A control section on the main window's bar.
std::string Control(const std::string& name, const std::string& type, const std::string& keys = {})
{
    return Section(name, "type=" + type + "\r\nmaster=bar\r\n" + keys);
}

// A question file of one group that holds the questions.
std::string QuestionFile(const std::string& questions, const std::string& prologue = {})
{
    // The prologue stands before the root element because XML allows a DOCTYPE only there.
    return prologue
        + "<LISTDATA title=\"title.htm\" template=\"quest.htm\" rep_title=\"rep_title.htm\" rep_body=\"rep.htm\">"
          "<g>"
        + questions + "</g></LISTDATA>";
}

// A question of that text; without answers when none are given.
std::string Question(const std::string& text, const std::string& answers = "<text>a</text><text>b</text>")
{
    // Passing {} gives an empty string and not the default answers, and then the whole QUESTBLOCK2
    // is left out.
    return "<question><QUESTBLOCK1><TEXT>" + text + "</TEXT></QUESTBLOCK1>"
        + (answers.empty() ? std::string() : "<QUESTBLOCK2>" + answers + "</QUESTBLOCK2>") + "</question>";
}

// The test body looks for "test_examen" in a script to decide whether the journal may change, so
// grading under another command would need that check extended.
const char* const kGradeAndShow = "go_examen\ntest_examen\ngo_diary\n";

// A case's name becomes part of its test's name, so it must be unique and made of letters, digits
// or underscores.
const Case kCases[] = {
    // The archive.
    {"ArchiveOfWrongMagic",
     [](const MalformedCourse& c) { c.Write("interface.dat", "MZ: not an archive at all"); },
     nullptr,
     {"Неверная сигнатура архива"}},
    {"ArchiveCutInItsHeader",
     [](const MalformedCourse& c) { c.Write("interface.dat", std::string("BMA\0\0", 5)); },
     nullptr,
     {"Ошибка иницилизации архива"}},
    {"ArchiveDirectoryPastItsEnd",
     [](const MalformedCourse& c) { c.Write("interface.dat", RawHeader(1u << 30) + "x"); },
     nullptr,
     {"Ошибка иницилизации архива"}},
    {"ArchiveMemberLargerThanTheArchive",
     [](const MalformedCourse& c) {
         // With the loose page gone, the archive's entry is the only start.htm left. That entry
         // claims 1 << 30 bytes, while its text has 12.
         c.Remove("start.htm");
         c.Write("interface.dat", RawPack({{"start.htm", "<p>start</p>", 0, 1 << 30}}));
     },
     "@wait 1\n",
     {"Не найден файл (HtmlView): start.htm"}},
    {"ArchiveOfAHundredThousandEntries",
     [](const MalformedCourse& c) {
         // Size alone is no error: a directory this long must be read within the time limit and
         // without a message.
         std::string directory;
         for (int entry = 0; entry < 100000; ++entry)
             directory += RawEntry("member" + std::to_string(entry), 4, 15, 0);
         c.Write("interface.dat", RawHeader(15) + directory);
     },
     nullptr,
     {}},
    {"ArchiveScrambledWithAnotherKey",
     [](const MalformedCourse& c) {
         // The loose description is removed so that the packed one has to be read. Unscrambled
         // with a key other than the one used here, it yields no sections and is reported like an
         // empty description.
         c.Remove("struct_main.txt");
         c.Write("interface.dat", RawPack({{"struct_main.txt", Xor("[main]\r\ntype=form\r\n", 0x33), 1}}));
     },
     nullptr,
     {"Нету данных в struct_main.txt"}},

    // Interface descriptions.
    {"DescriptionEmpty",
     [](const MalformedCourse& c) { c.Write("struct_main.txt", ""); },
     nullptr,
     {"Нету данных в struct_main.txt. Это безусловно End..."}},
    {"DescriptionOfBinaryBytes",
     [](const MalformedCourse& c) {
         // The length is given because the text starts with a zero byte; without it the string
         // would end there and this would be the empty description again.
         c.Write("struct_main.txt", std::string("\x00\xff\xfe[\x01]\r\n=\x00\x80", 12));
     },
     nullptr,
     {"Нету данных в struct_main.txt"}},
    {"UnknownControlType",
     [](const MalformedCourse& c) { c.Append("struct_main.txt", Control("gizmo1", "gizmo")); },
     nullptr,
     {"MakeObject. Объект gizmo1 имеет неизвестный тип gizmo"}},
    {"MalformedNumberInAKey",
     [](const MalformedCourse& c) {
         // A number followed by letters is refused as a whole and not read as 12, and the message
         // names the object, the key and the value.
         c.Append("struct_main.txt", Control("wide", "panel", "width=12px\r\n"));
     },
     nullptr,
     {"SetProperty. Объект wide, ключ width: '12px' is not a valid integer value"}},
    {"AbsurdSizesAndPositions",
     [](const MalformedCourse& c) {
         // These are the two ends of the signed 32-bit range, where adding a margin or negating a
         // value overflows. The screenshot makes the window draw itself, and /dev/null drops the
         // picture.
         c.Append("struct_main.txt",
                  Control("huge", "panel",
                          "width=2147483647\r\nheight=-2147483648\r\nleft=2147483647\r\n"
                          "top=-2147483648\r\nmin_width=2147483647\r\n")
                      + Control("far", "label", "anchor=2147483647 -2147483648 2147483647 *\r\n"));
     },
     "@screenshot /dev/null\n",
     {}},
    {"AMasterThatNamesNoSection",
     [](const MalformedCourse& c) {
         // Section is used directly because Control would add master=bar.
         c.Append("struct_main.txt", Section("lost", "type=panel\r\nmaster=nowhere\r\n"));
     },
     nullptr,
     {"LoadStruct. Не найден контейнер (master) объектов: lost"}},
    {"MoreControlsThanAWindowHolds",
     [](const MalformedCourse& c) {
         // One message must do for all the buttons over the limit. It is matched only up to "b"
         // because the number of the first one refused depends on how many objects the fixture's
         // window already has.
         std::string sections;
         for (int i = 0; i < 2000; ++i)
             sections += Control("b" + std::to_string(i), "button");
         c.Append("struct_main.txt", sections);
     },
     nullptr,
     // The main window's view stands before them in the file: it is built.
     {"MakeObject. В окне больше 1000 объектов: объект b"}},
    {"AChainOfPanelsTooDeep",
     [](const MalformedCourse& c) {
         // Each panel is the master of the next, p0 on the bar, p1 in p0 and so on. The limit on
         // objects ends the chain at about 1000 levels, so the message is the same as for too many
         // buttons.
         std::string sections = Control("p0", "panel");
         for (int i = 1; i < 3000; ++i)
             sections +=
                 Section("p" + std::to_string(i), "type=panel\r\nmaster=p" + std::to_string(i - 1) + "\r\n");
         c.Append("struct_main.txt", sections);
     },
     nullptr,
     {"MakeObject. В окне больше 1000 объектов: объект p"}},
    {"AButtonThatClicksItself",
     [](const MalformedCourse& c) {
         c.Append("struct_main.txt", Control("again", "button", "action=click_but*again\r\n"));
     },
     "@click again\n",
     {"DoAction. Действие вызывает само себя без конца и остановлено: click_but*again"}},
    {"AHotKeyThatRunsItsOwnAction",
     [](const MalformedCourse& c) {
         // The button's action clicks the button twice, so the calls double at each level: 2, 4, 8
         // and so on. Stopping only the innermost call would leave the rest running, and the one
         // expected message shows that the whole action ends.
         c.Append("struct_main.txt",
                  Section("keys", "type=hot_key\r\nk=F2*click_spbut*loop\r\n")
                      + Control("loop", "sp_button", "action=click_spbut*loop//click_spbut*loop\r\n"));
     },
     "@key F2\n",
     {"DoAction. Действие вызывает само себя без конца и остановлено: click_spbut*loop"}},
    {"ADialogThatOpensItself",
     [](const MalformedCourse& c) {
         // The loop runs through a window here: opening the form runs its action, which opens the
         // form again.
         c.Write("struct_self.txt", "[self]\r\ntype=form\r\naction=form_show*struct_self.txt\r\n");
     },
     "form_show*struct_self.txt\n",
     {"DoAction. Действие вызывает само себя без конца и остановлено: form_show*struct_self.txt"}},
    {"AMenuWithoutItsActions",
     [](const MalformedCourse& c) {
         c.Append("struct_main.txt", Section("menu_x", "type=pop_menu\r\ncaption=a;b\r\n"));
     },
     nullptr,
     {"Для меню menu_x надо указать все параметры:"}},
    {"AMalformedColourInAFont",
     [](const MalformedCourse& c) {
         c.Append("struct_main.txt", Control("shout", "label", "font=Arial*12*#zz\r\n"));
     },
     nullptr,
     {"SetProperty. Объект shout, ключ font:"}},
    {"AValueOfAMegabyte",
     [](const MalformedCourse& c) {
         // The caption is 1,048,576 letters without a space, so there is no place to break the
         // line.
         c.Append("struct_main.txt",
                  Control("long", "label", "caption=" + std::string(1 << 20, 'w') + "\r\n"));
     },
     nullptr,
     {}},
    {"ADialogThatIsMissing",
     nullptr,
     "form_show*struct_none.txt\n",
     {"Не найден файл \\nstruct_none.txt", "Нету данных в struct_none.txt"}},

    // The course options.
    // Without options there are no page pieces either; the pupil's journal is
    // not touched.
    {"OptionsMissing",
     [](const MalformedCourse& c) { c.Remove("options.txt"); },
     kGradeAndShow,
     {"Не найден файл \\noptions.txt", "Не найден файл \\nheader.htm", "Не найден файл \\nfooter.htm"}},
    {"OptionsOfBinaryBytes",
     [](const MalformedCourse& c) { c.Write("options.txt", std::string("\x00\xff=\x01\r\n\x80\x81", 8)); },
     nullptr,
     {}},
    {"ATimeLimitOfAbsurdLength",
     [](const MalformedCourse& c) { c.Option("timer=2147483647"); },
     "go_examen\n@wait 1200\n",
     {}},
    {"ANegativeTimeLimit", [](const MalformedCourse& c) { c.Option("timer=-30"); }, kGradeAndShow, {}},
    {"AQuestionCountThatIsNoNumber",
     [](const MalformedCourse& c) { c.Option("count_test=3;x"); },
     nullptr,
     {"options.txt:1: count_test: 'x' is not a valid integer value"}},
    {"AnAbsurdQuestionCount",
     [](const MalformedCourse& c) { c.Option("count_test=2147483647;1"); },
     kGradeAndShow,
     {"В файле вопросов quizA1.xml в группе group1 меньше вопросов, чем нужно выбрать (есть 3, нужно "
      "2147483647)"}},
    {"AbsurdFirstAndLastQuestions",
     [](const MalformedCourse& c) {
         // Taken by position, the two options ask for questions 2147483647 to -2147483648, a range
         // that runs backwards, and -5 to 99999, which reaches past both ends of a small file.
         // Neither may bring a message.
         c.Option("from_test=2147483647;-5");
         c.Option("to_test=-2147483648;99999");
     },
     kGradeAndShow,
     {}},
    {"AMissingQuestionFile",
     [](const MalformedCourse& c) { c.Remove("quizB1.xml"); },
     "go_examen\n",
     {"Не найден файл \\nquizB1.xml"}},
    {"AMissingStartPage",
     [](const MalformedCourse& c) { c.Remove("start.htm"); },
     "@wait 1\n",
     {"Не найден файл (HtmlView): start.htm"}},
    {"AJournalFolderThatClimbsOut",
     [](const MalformedCourse& c) { c.Option("dir_journal=..\\..\\..\\LecternQuiz"); },
     kGradeAndShow,
     {}},

    // Question files.
    {"AQuestionFileThatIsNoXml",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", "<LISTDATA><g><question>"); },
     "go_examen\n",
     {"Ошибка в файле вопросов quizB1.xml, строка 1, столбец 23: закрывающий тег не совпадает с открывающим"}},
    {"AQuestionFileWithoutItsList",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", "<other/>"); },
     "go_examen\n",
     {"Не найдена нода LISTDATA в файле вопросов quizB1.xml"}},
    {"AQuestionFileOfNoBytes",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", ""); },
     "go_examen\n",
     {"Не найдена нода LISTDATA в файле вопросов quizB1.xml"}},
    {"AQuestionFileWithoutGroups",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", "<LISTDATA title=\"t\"/>"); },
     "go_examen\n",
     {"В файле вопросов quizB1.xml нет групп вопросов."}},
    {"AQuestionTextNestedAHundredThousandDeep",
     [](const MalformedCourse& c) {
         // Code that calls itself once per level could run out of stack here. The script also
         // grades and shows the journal, so the text has to survive more than the reading of the
         // file.
         c.Write("quizB1.xml", QuestionFile(Question(Repeat("<b>", 100000) + "deep" + Repeat("</b>", 100000))));
     },
     kGradeAndShow,
     {}},
    {"AQuestionFileOfEntitiesThatWouldMultiply",
     [](const MalformedCourse& c) {
         // The entities grow tenfold at each step: a is 10 letters, b 100 and c 1000, so the
         // question would be 3000 letters if fully expanded. The run must end without a message.
         c.Write("quizB1.xml",
                 QuestionFile(Question("&c;&c;&c;"),
                              "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"));
     },
     kGradeAndShow,
     {}},
    {"AQuestionWithoutItsAnswers",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", QuestionFile(Question("q", {}))); },
     "go_examen\n",
     {"QUESTBLOCK2"}},
    {"TenThousandQuestionsInAGroup",
     [](const MalformedCourse& c) { c.Write("quizB1.xml", QuestionFile(Repeat(Question("q"), 10000))); },
     kGradeAndShow,
     {}},

    // Lesson pages.
    {"APageThatIsMissing",
     nullptr,
     "html_load*html*nowhere.htm\n",
     {"Не найден файл (HtmlView): nowhere.htm"}},
    {"APageOfOneVeryLongSelector",
     [](const MalformedCourse& c) {
         // The page itself is tiny; the cost lies in the selector, with its 6000 ancestors to look
         // for above one paragraph.
         c.Write("long.htm",
                 "<style>" + Repeat("div ", 6000) + "p { color: red }</style><div><p>text</p></div>");
     },
     "html_load*html*long.htm\n",
     {"Страница слишком велика и показана не полностью: "},
     5000},
    {"APageOfASelectorOverDeepNesting",
     [](const MalformedCourse& c) {
         // No span exists, so the selector never matches. A matcher that tried every choice of
         // three outer divs for the innermost one would go through over 1.3 billion of them before
         // giving up.
         c.Write("deep.htm",
                 "<style>span div div div div { color: red }</style>" + Repeat("<div>", 2000) + "x");
     },
     "html_load*html*deep.htm\n",
     {"Страница слишком велика и показана не полностью: "},
     5000},
    {"APageWhoseLinkedSheetCostsTooMuch",
     [](const MalformedCourse& c) {
         // 80,001 selectors against 10,000 paragraphs make some 800 million pairs. The sheet is a
         // file of its own, so the limit has to hold for linked styles as well as for those in the
         // page.
         c.Write("sheet.css", Repeat("div p, ", 80000) + "p { color: red }");
         c.Write("linked.htm",
                 "<link rel=\"stylesheet\" href=\"sheet.css\">" + Repeat("<div><p>text</p></div>", 10000));
     },
     "html_load*html*linked.htm\n",
     {"Страница слишком велика и показана не полностью: "},
     5000},
    {"APageThatImportsItselfForEver",
     [](const MalformedCourse& c) {
         // A loader that followed each import afresh would never end. The sheet has to be dropped
         // on its return, without a message.
         c.Write("self.css", "@import \"self.css\"; p { color: red }");
         c.Write("imports.htm", "<link rel=\"stylesheet\" href=\"self.css\"><p>text</p>");
     },
     "html_load*html*imports.htm\n",
     {}},
    {"APageOverItsBudget",
     [](const MalformedCourse& c) { c.Write("big.htm", Repeat("<p>слово</p>", 200000)); },
     "html_load*html*big.htm\n",
     {"Страница слишком велика и показана не полностью: "},
     5000},
    {"APageOfBrokenBytesAndMarkup",
     [](const MalformedCourse& c) {
         // Several faults at once: spans of zero and of 99999999, stray bytes, a character number
         // too large for 32 bits, tags closed in the wrong order, a missing picture and twenty
         // tables left open. The explicit length keeps what follows the zero byte.
         c.Write("broken.htm", std::string("<table><tr><td colspan=0 rowspan=99999999>\x00\xff\xfe", 46)
                                   + "&#99999999999;<b><i></b></i><img src=\"missing.png\" width=99999999>"
                                   + Repeat("<table><tr><td>", 20));
     },
     "html_load*html*broken.htm\n",
     {}},

    // The pupil's journal folder.
    {"AJournalWithoutItsMarker",
     [](const MalformedCourse& c) {
         // The rows are the seeded ones, so the check at the end still finds them if the player
         // leaves the file alone.
         c.WriteJournal("<html><table>\r\n" + kSeededRows + "</table></html>\r\n");
     },
     kGradeAndShow,
     {"В журнале нет метки <insert>, на место которой записываются результаты"}},
    {"AJournalTemplateMissing",
     [](const MalformedCourse& c) {
         // The seeded journal would make the template unnecessary, so the option points to a
         // folder without a journal, where one has to be made from the template just removed.
         c.Remove("content");
         c.Option("dir_journal=LecternFresh");
     },
     "go_examen\ntest_examen\n",
     {"Не найден шаблон журнала content\\Journal.htm"}},
    {"AJournalFolderThatIsAFile",
     [](const MalformedCourse& c) { c.Option("dir_journal=LecternQuiz\\Journal.htm"); },
     "go_examen\ntest_examen\n",
     {"Не удалось записать результат теста в журнал:"}},
    {"AJournalThatIsAFolder",
     [](const MalformedCourse& c) {
         c.Option("dir_journal=LecternFolder");
         // A folder stands under the journal's own file name, so the file can be neither read nor
         // replaced.
         std::filesystem::create_directories(
             ToFsPath(FromQString(c.Home().DataFile(QStringLiteral("LecternFolder/Journal.htm")))));
     },
     "go_examen\ntest_examen\n",
     {"Не удалось записать результат теста в журнал:"}},
    {"AJournalOnAFullDisk",
     [](const MalformedCourse& c) { c.PutJournalOnAFullDisk(); },
     kGradeAndShow,
     {"Не удалось записать результат теста в журнал:"}},
    {"AJournalWithTemporaryFilesLeftBehind",
     [](const MalformedCourse& c) {
         // The file is dated two hours back so that it looks left over from an earlier run and not
         // in use by another one. The case does not ask whether it is deleted, only that grading
         // goes on and the rows stay.
         const std::string stale = c.JournalFolder() + "Journal.htm.Xy12Ab";
         TempFolder::WriteFile(stale, "<html><tr>cut");
         std::filesystem::last_write_time(ToFsPath(stale), std::filesystem::file_time_type::clock::now()
                                                               - std::chrono::hours(2));
     },
     kGradeAndShow,
     {}},
    {"AJournalOfStrayBytes",
     [](const MalformedCourse& c) {
         // The stray bytes stand before the table, while the rows and the marker are plain ASCII,
         // so grading must still find its place.
         c.WriteJournal("\x01\x02\x81\x98<table>\r\n" + kSeededRows + "<insert>\r\n");
     },
     kGradeAndShow,
     {}},
    // A journal in UTF-16 holds no marker the player could find.
    {"AJournalInUtf16",
     [](const MalformedCourse& c) {
         // A byte order mark, then each ASCII byte followed by a zero, so "<" becomes 3C 00. The
         // seeded rows cannot be found as plain bytes in such a file, so the test passes only if
         // the journal stays exactly as it was.
         std::string utf16 = "\xff\xfe";
         for (char byte : "<table>\r\n" + kSeededRows + "<insert>\r\n")
             utf16 += std::string{byte, '\0'};
         c.WriteJournal(utf16);
     },
     kGradeAndShow,
     {"В журнале нет метки <insert>"}},
};

// GoogleTest finds this function through the namespace of Case and prints the name in its reports;
// otherwise it would print the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class MalformedCourseTest : public ::testing::TestWithParam<Case> {};

// One body serves every case: damage the course, run the player once, then compare its end, its
// messages and the journal with what the case allows.
TEST_P(MalformedCourseTest, EndsCleanlyWithItsMessageAndKeepsTheJournal)
{
    const Case& c = GetParam();
    const MalformedCourse course;
    if (c.make)
        c.make(course);
    // This can be asked only after make has run, because it is make that tries to mount the small
    // disk.
    if (!course.SkipReason().empty())
        GTEST_SKIP() << course.SkipReason();
    // Read after the damage, so that a case which replaces the journal is measured against its own
    // version. The text "(no journal)" makes a file missing both before and after compare as
    // equal.
    const std::string before = ReadDiskFile(course.JournalPath()).value_or("(no journal)");
    const QString folder = QString::fromStdString(course.Course().Path());
    const PlayerRun run = c.script != nullptr
                              ? ScriptOn(folder, QString::fromUtf8(c.script), &course.Home(), c.budgetMs)
                              : Player({folder, QStringLiteral("--check")}, &course.Home(), c.budgetMs);

    // This stops the test at once, since the exit code and messages of a run cut off by its time
    // limit mean nothing.
    ASSERT_TRUE(run.finished) << "no end within " << c.budgetMs << " ms";
    EXPECT_FALSE(run.crashed) << run.errors.toStdString();
    // Both codes are accepted because a case may or may not leave problems to report. The 2 of a
    // folder refused as no course is not among them.
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << run.errors.toStdString();
    const std::string shown = run.output.join(QLatin1Char('\n')).left(2000).toStdString();
    // A check tells its problems, then its summary; a script every message.
    QStringList lines = run.output;
    // A check's lines have no prefix; with an empty one, startsWith is true for every line.
    const QString kind = c.script != nullptr ? QStringLiteral("message: ") : QString();
    // The summary is taken off the end before counting, so a check with one problem prints two
    // lines and matches a list of one message.
    if (c.script == nullptr) {
        ASSERT_FALSE(lines.isEmpty()) << shown;
        EXPECT_TRUE(lines.takeLast().contains(QStringLiteral(" checked: "))) << shown;
    }
    // An assertion and not an expectation, because the loop below uses the index of each message
    // to reach into lines.
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), c.messages.size()) << shown;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
        const QString line = lines[static_cast<qsizetype>(i)];
        EXPECT_TRUE(line.startsWith(kind) && line.contains(QString::fromUtf8(c.messages[i])))
            << "expected " << c.messages[i] << " in:\n"
            << shown;
    }
    // Only grading writes to the journal, and it keeps every row there was.
    const std::string journal = ReadDiskFile(course.JournalPath()).value_or("(no journal)");
    const bool grades =
        c.script != nullptr && std::string_view(c.script).find("test_examen") != std::string_view::npos;
    // The seeded rows are searched for as one piece, so they must stay next to each other and in
    // order; a new row may stand before or after them. An unchanged journal also passes, as when
    // grading could not write.
    if (grades)
        EXPECT_TRUE(journal == before || journal.find(kSeededRows) != std::string::npos) << journal;
    else
        EXPECT_EQ(journal, before);
}

// Without its main description (and without an archive) the folder holds no
// course: the player says so in one line instead of a chain of messages.
TEST(MalformedCourse, WithoutItsMainDescriptionTheFolderIsRefusedInOneLine)
{
    const MalformedCourse course;
    course.Remove("struct_main.txt");
    const std::string before = ReadDiskFile(course.JournalPath()).value_or("(no journal)");
    const QString folder = QString::fromStdString(course.Course().Path());
    const PlayerRun run = Player({folder, QStringLiteral("--check")}, &course.Home());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    // The count of line breaks is what holds the refusal to one line; the text check below would
    // also pass within a longer list of errors.
    EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("is not a course folder: no interface.dat or struct_main.txt")));
    EXPECT_EQ(ReadDiskFile(course.JournalPath()).value_or("(no journal)"), before);
}

INSTANTIATE_TEST_SUITE_P(Courses, MalformedCourseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // The name of the case replaces the running number in the test's
                             // name, so a single case can be picked with --gtest_filter and keeps
                             // its name when others are added before it.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace lectern::test
