// The demo course's photo gallery played by script: the strip pages the photo
// from the keyboard, and a click on the photo zooms the window and the photo
// with it.
#include "PlayerRun.h"

#include <QImage>

namespace lectern::test {
namespace {

bool IsSunsetSky(QColor pixel)
{
    return pixel.red() > 200 && pixel.blue() < 190;
}

bool IsRainSky(QColor pixel)
{
    return pixel.red() < 170 && pixel.blue() > pixel.red() && pixel.blue() - pixel.red() < 50;
}

TEST(GalleryRun, TheStripPagesThePhotoAndAClickOnThePhotoZooms)
{
    QTemporaryDir shots;
    const auto shot = [&](const char* name) { return shots.filePath(QLatin1String(name)); };
    // Tab puts the focus on one of the strip's buttons, wherever it was; the
    // arrow keys page the strip from there.
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "form_show*struct_gallery.txt\n"
        "@screenshot %1\n"
        "@key Tab\n"
        "@key Right\n"
        "@key Right\n"
        "@screenshot %2\n"
        "@click photo\n"
        "@wait 50\n"
        "@screenshot %3\n"
        "@close\n").arg(shot("first.png"), shot("rain.png"), shot("zoomed.png")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    const QImage first(shot("first.png"));
    const QImage rain(shot("rain.png"));
    const QImage zoomed(shot("zoomed.png"));
    ASSERT_FALSE(first.isNull() || rain.isNull() || zoomed.isNull());
    const QPoint inPhoto(300, 150);
    EXPECT_TRUE(IsSunsetSky(first.pixelColor(inPhoto))) << first.pixelColor(inPhoto).name().toStdString();
    EXPECT_TRUE(IsRainSky(rain.pixelColor(inPhoto))) << rain.pixelColor(inPhoto).name().toStdString();
    // The gallery, 860 pixels wide as described, opens fitted to the 800 x
    // 800 screen of the offscreen platform; maximised, the photo is fitted to
    // the narrower space and centred in its taller one.
    EXPECT_EQ(first.size(), QSize(800, 640));
    EXPECT_EQ(zoomed.size(), QSize(800, 800));
    EXPECT_EQ(zoomed.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_TRUE(IsRainSky(zoomed.pixelColor(300, 300))) << zoomed.pixelColor(300, 300).name().toStdString();
}

}  // namespace
}  // namespace lectern::test
