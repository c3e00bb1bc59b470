// The navigation and input controls of the demo course played by script: the
// glossary window's tree, its history and buttons, its chapter box, its search
// field, its step field and its list of questions, each checked by the page
// it shows.
#include "PlayerRun.h"

namespace lectern::test {
namespace {

// Each test gets a temporary folder of its own, in which the page saved after step n is n.htm.
class NavigationRun : public ::testing::Test {
protected:
    QTemporaryDir pages;
    QString PagePath(int n) const { return pages.filePath(QStringLiteral("%1.htm").arg(n)); }
    // Cuts out what stands between the title tags; 7 is the length of the opening one. A missing
    // page or tag gives an empty string, which fails the comparison with the expected title.
    QString Title(int n) const
    {
        const QString page = ReadText(PagePath(n));
        const qsizetype start = page.indexOf(QLatin1String("<title>"));
        const qsizetype end = page.indexOf(QLatin1String("</title>"));
        return start < 0 || end < start ? QString() : page.mid(start + 7, end - start - 7);
    }
};

// All steps run in one window and each starts where the last one ended, so moving one changes what
// later ones show. Going back twice from Конденсация reaches Транспирация and no further, so the
// section title between them counts as a step of the history.
TEST_F(NavigationRun, TheGlossaryLeadsThroughItsTreeHistoryAndFields)
{
    // Each step, then the page it must show.
    const std::pair<const char*, const char*> steps[] = {
        {"", "Словарь курса"},
        {"tree_go*terms*content\\terms\\испарение.htm\n@click terms", "Испарение"},
        {"@click but_expand\n@click but_next_term", "Транспирация"},
        // A section's title has no page of its own: the page stays.
        {"@click but_next_term", "Транспирация"},
        {"@click but_next_term", "Конденсация"},
        {"@click but_back\n@click but_back", "Транспирация"},
        {"@click but_forward\n@click but_forward", "Конденсация"},
        {"tree_go_history*terms*3", "Испарение"},
        {"@focus chapter\n@key Down", "Урок 1. Вода на Земле"},
        {"@focus find\n@type Роса\n@key Enter", "Роса"},
        {"@focus step\n@key Ctrl+A\n@type 3\n@key Enter", "Шаг 3. Холодная крыша"},
        {"@focus step\n@key Up", "Шаг 4. Дождь в банке"},
        {"@focus questions\n@key Enter", "Испарение"},
    };
    QString script = QStringLiteral("form_show*struct_glossary.txt\n");
    int n = 0;
    for (const auto& [lines, title] : steps) {
        // The first step has no lines of its own and just saves the page the window opens with.
        if (*lines != '\0')
            script += QString::fromUtf8(lines) + QLatin1Char('\n');
        // The counter goes up once per step, so page number and step index stay equal and Title(i)
        // belongs to steps[i].
        script += QStringLiteral("@page %1\n").arg(PagePath(n++));
    }
    script += QStringLiteral("@close\n");
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), script);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(Title(i), QString::fromUtf8(steps[i].second)) << "step " << i << ": " << steps[i].first;
}

// The typed word becomes a file name in the terms folder. When there is no such page, the message
// names it, the start page stays in view and the script still ends with code 0.
TEST_F(NavigationRun, AWordThatIsNotInTheGlossaryIsReported)
{
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "form_show*struct_glossary.txt\n@focus find\n@type ветер\n@key Enter\n@page %1\n@close\n").arg(PagePath(0)));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringList{QStringLiteral("message: Не найден файл (HtmlView): content\\terms\\ветер.htm")});
    EXPECT_EQ(Title(0), QStringLiteral("Словарь курса"));
}

TEST_F(NavigationRun, ACourseUsingEveryKeyChecksClean)
{
    EXPECT_TRUE(ChecksClean(Fixture("controls")));
}

// Several actions are joined by // in one line. In the third step prev leads from page 3 to page 2
// and back returns to page 3, and forward then gives page 2 again. In the from field the x of 3x
// does no harm: page 3 is shown.
TEST_F(NavigationRun, EveryVerbOfTheControlsRunsCleanly)
{
    const std::pair<const char*, const char*> steps[] = {
        {"tree_go*toc*page2.htm\n@click toc", "Page 2"},
        {"tree_next*toc", "Page 3"},
        {"tree_prev*toc//tree_back*toc", "Page 3"},
        {"tree_forward*toc", "Page 2"},
        {"tree_go_history*toc*2", "Page 2"},
        {"tree_expand*toc//tree_collapse*toc//tree_show_or_hide*toc//tree_show_or_hide*toc"
         "//tree_add_favorite*toc//tree_del_favorite*toc",
         "Page 2"},
        {"combo_load*combo*combo.txt", "Page 1"},
        {"@focus spin\n@key Up", "Page 2"},
        {"@focus from\n@type 3x\n@key Enter", "Page 3"},
        {"@focus list\n@key Enter", "Page 2"},
    };
    QString script;
    int n = 0;
    for (const auto& [lines, title] : steps)
        script += QString::fromUtf8(lines) + QStringLiteral("\n@page %1\n").arg(PagePath(n++));
    // The menu comes last and no page is saved after it, so all that is asked of it is to raise no
    // message.
    script += QStringLiteral("menu_show*menu_history\n");
    PlayerHome home;
    const PlayerRun run = Script("controls", script, &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(Title(i), QString::fromUtf8(steps[i].second)) << "step " << i << ": " << steps[i].first;
}

}  // namespace
}  // namespace lectern::test
