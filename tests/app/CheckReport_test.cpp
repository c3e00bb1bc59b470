/*
 * Feeds problems to a check report out of order and with repeats, then compares the whole printed
 * text: places sorted within their file, one line each, and a closing summary with the counts.
 */
#include "app/CheckReport.h"

#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(CheckReport, ReportsEachProblemOnceFileByFileAndLineByLine)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    CheckReport report;
    report.descriptions = 2;
    report.questionFiles = 1;
    report.pages = 1;
    report.Add({"struct_main.txt", 9}, "struct_main.txt\r\nGetControl. Не найден контрол: x"_cp);
    report.Add({"content\\a.htm", 3}, "Не найден файл \r\nimg/a.png"_cp);
    report.Add({"struct_main.txt", 2}, "unknown verb \"y\"");
    report.Add({"struct_main.txt", 9}, "GetControl. Не найден контрол: x"_cp);
    // Found again where the broken reference is used, without a place.
    report.Add({"test\\q.xml", 0}, "Не найден файл img/a.png"_cp);
    report.Add({"options.txt", 0}, "Не найден файл "_cp + folder.Path() + "test\\header.htm");
    EXPECT_EQ(report.Text("курс"),
              "курс/struct_main.txt:2: unknown verb \"y\"\n"
              "курс/struct_main.txt:9: GetControl. Не найден контрол: x\n"
              "курс/content/a.htm:3: Не найден файл img/a.png\n"
              "курс/options.txt: Не найден файл test\\header.htm\n"
              "2 descriptions, 1 question file, 1 page checked: 4 problems found\n");
    EXPECT_EQ(report.Problems().size(), 4u);
}

TEST(CheckReport, ACleanReportIsItsSummary)
{
    // The summary takes the singular for 1 and the plural for 0.
    CheckReport report;
    report.descriptions = 1;
    EXPECT_EQ(report.Text({}), "1 description, 0 question files, 0 pages checked: 0 problems found\n");
}

}  // namespace
}  // namespace lectern
