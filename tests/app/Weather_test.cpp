// The demo's weather window played by script: opened by its hot key, switched
// from the light skin to the dark one, with its grid, diagram and HTML grid.
#include "PlayerRun.h"

#include <QImage>

namespace lectern::test {
namespace {

struct Look {
    QColor window;
    QColor head;
    QColor bar;
};

TEST(WeatherRun, F2SwitchesTheWindowFromTheLightSkinToTheDarkOne)
{
    QTemporaryDir shots;
    const QString light = shots.filePath(QStringLiteral("light.png"));
    const QString dark = shots.filePath(QStringLiteral("dark.png"));
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO),
                                   QStringLiteral("@key F7\n@screenshot %1\n@key F2\n@screenshot %2\n"
                                                  "grid_print*grid\n@close\n")
                                       .arg(light, dark));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();

    const std::pair<QString, Look> expected[] = {
        {light, {QColor(0xF4, 0xF8, 0xFB), QColor(0x2F, 0x6F, 0xA8), QColor(0x2F, 0x6F, 0xA8)}},
        {dark, {QColor(0x1E, 0x25, 0x2D), QColor(0x11, 0x16, 0x1C), QColor(0x4C, 0x9B, 0xD6)}},
    };
    for (const auto& [file, look] : expected) {
        const QImage shot(file);
        ASSERT_EQ(shot.size(), QSize(760, 540)) << file.toStdString();
        EXPECT_EQ(shot.pixelColor(8, 50), look.window) << file.toStdString();
        EXPECT_EQ(shot.pixelColor(300, 3), look.head) << file.toStdString();
        // The diagram stands at (398, 66), 346 wide with a margin of 3: the
        // largest value (85) fills 340 pixels, so January's 52 ends at 208.
        EXPECT_EQ(shot.pixelColor(398 + 207, 66 + 20), look.bar) << file.toStdString();
        EXPECT_EQ(shot.pixelColor(398 + 208, 66 + 20), QColor(128, 128, 128)) << file.toStdString();
    }
}

}  // namespace
}  // namespace lectern::test
