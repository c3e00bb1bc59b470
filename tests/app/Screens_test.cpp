// The demo course's windows on a small and a large screen: the main window,
// a dialog, the picture window, the reading window and the print preview
// each open wholly on the screen, the dialogs over the main window.
#include "PlayerRun.h"

#include <QRect>
#include <QRegularExpression>

namespace lectern::test {
namespace {

struct Placement {
    QRect frame;
    QRect area;
};

// The "@geometry" lines of a run.
std::vector<Placement> Placements(const PlayerRun& run)
{
    static const QRegularExpression line(
        QStringLiteral("^geometry: (-?\\d+) (-?\\d+) (\\d+) (\\d+) in (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"));
    std::vector<Placement> placements;
    for (const QString& text : run.output) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        const auto at = [&match](int i) { return match.captured(i).toInt(); };
        placements.push_back({QRect(at(1), at(2), at(3), at(4)), QRect(at(5), at(6), at(7), at(8))});
    }
    return placements;
}

class DemoOnScreen : public ::testing::TestWithParam<const char*> {
protected:
    PlayerHome home;
};

TEST_P(DemoOnScreen, EveryWindowOpensWhollyOnTheScreen)
{
    const QString size = QLatin1String(GetParam());
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "@geometry\n"
        "form_show*struct_about.txt\n@geometry\n@close\n"
        "html_load*html*content\\index.htm\n@link img/cycle_big.png\n@geometry\n@close\n"
        "read*test\\read\\ocean.htm\n@geometry\n@close\n"
        "print\n@geometry\n@close\n"
        "@geometry\n"), &home, kPlayerTimeoutMs, Screen(size));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::vector<Placement> placements = Placements(run);
    ASSERT_EQ(placements.size(), 6u) << run.output.join(QLatin1Char('\n')).toStdString();
    const QRect screen(QPoint(0, 0), QSize(size.section(QLatin1Char('x'), 0, 0).toInt(),
                                           size.section(QLatin1Char('x'), 1, 1).toInt()));
    // The main window moves up once when it is first activated.
    const QRect main = placements.back().frame;
    for (const Placement& placement : placements) {
        EXPECT_EQ(placement.area, screen);
        EXPECT_TRUE(screen.contains(placement.frame))
            << placement.frame.x() << " " << placement.frame.y() << " " << placement.frame.width() << " "
            << placement.frame.height();
    }
    for (std::size_t i = 1; i + 1 < placements.size(); ++i)
        EXPECT_LE((placements[i].frame.center() - main.center()).manhattanLength(), 2) << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoOnScreen, ::testing::Values("800x600", "1280x1024"));

}  // namespace
}  // namespace lectern::test
