/*
 * Covers a picture control from the arithmetic of fitting up to saving, printing and wallpaper.
 * The first tests call the sizing function alone; the others build a form with the image in a
 * panel, load a JPEG into it and resize the panel. The control keeps a shown picture, often
 * scaled, apart from the file it came from, and the tests check that refitting and output start
 * from the whole file. Failures are read from the message list, and the desktop's dialogs are
 * replaced by a recorder.
 */
#include "controls/ImageView.h"
#include "ControlWindow.h"
#include "controls/HtmlView.h"
#include "controls/Panel.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/PictureBytes.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <sys/mount.h>

#include <cmath>
#include <random>

namespace lectern::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FitPictureSizeTest, WidthFirstThenHeightWithinTheLimits)
{
    struct Case {
        QSize picture;
        QSize container;
        ScaleLimits limits;
        QSize fitted;
        double scale;
    };
    // The container loses 2 pixels each way and a limit of 0 means none: 402 leaves 400, and 400 /
    // 800 gives 0.5. When the height forces a second step, the scale reported is that step's
    // alone, 150 / 200 = 0.75, and not the total of 0.375.
    const Case cases[] = {
        {{800, 400}, {402, 302}, {}, {400, 200}, 0.5},
        // Too tall at half size: shrunk again by 150 / 200.
        {{800, 400}, {402, 152}, {}, {300, 150}, 0.75},
        {{200, 100}, {402, 302}, {}, {400, 200}, 2.0},
        {{200, 100}, {402, 302}, {0, 1.0}, {200, 100}, 1.0},
        // The minimum scale makes it wider than the container.
        {{1000, 100}, {402, 302}, {0.8, 0}, {800, 80}, 0.8},
        {{333, 333}, {302, 102}, {}, {100, 100}, 100.0 / 300.0},
    };
    for (const Case& c : cases) {
        const PictureFit fit = FitPictureSize(c.picture, c.container, c.limits);
        EXPECT_EQ(fit.size, c.fitted) << c.picture.width() << "x" << c.picture.height();
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(FitPictureSizeTest, NoRoomOrNoPictureGivesNoFit)
{
    // A side of 2 leaves nothing once the 2 pixels are taken off, so it counts as no room, just
    // like zero or a negative size.
    const std::pair<QSize, QSize> cases[] = {
        {{800, 400}, {2, 302}},   {{800, 400}, {402, 2}}, {{800, 400}, {0, 0}},
        {{800, 400}, {-5, 300}}, {{0, 0}, {402, 302}},    {{0, 100}, {402, 302}},
    };
    for (const auto& [picture, container] : cases)
        EXPECT_FALSE(FitPictureSize(picture, container, {}).Valid()) << container.width() << "x" << container.height();
    // A negative maximum scale leaves nothing to draw.
    EXPECT_FALSE(FitPictureSize({800, 400}, {402, 302}, {0, -0.5}).Valid());
}

TEST(FitPictureSizeTest, AnEnormousMinimumScaleStaysWithinWhatCanBeDrawn)
{
    // Taken literally the scale would ask for 100,000,000 pixels across. The result has to stay
    // within the pixel limit and 32767 a side while keeping the 10 to 1 shape.
    const PictureFit fit = FitPictureSize({1000, 100}, {402, 302}, {100000, 0});
    ASSERT_TRUE(fit.Valid());
    EXPECT_LE(static_cast<std::int64_t>(fit.size.width()) * fit.size.height(), kMaxPicturePixels);
    EXPECT_LE(fit.size.width(), 32767);
    EXPECT_NEAR(static_cast<double>(fit.size.width()) / fit.size.height(), 10.0, 0.01);
}

const std::string kForm = "[main]\ntype=form\nwidth=900\nheight=700\n";

// The panel that serves as the image's container. Tests pass sizes 2 pixels over a round number,
// so the room for the picture comes out even.
std::string Box(QSize size)
{
    return "[box]\ntype=panel\nwidth=" + std::to_string(size.width()) + "\nheight=" + std::to_string(size.height())
        + "\n";
}

// The image names the panel as its master, so resizing the panel is what makes the image fit
// itself again.
class ImageViewTest : public ControlWindowTest {
protected:
    // An image in a panel of that size, with a JPEG "pics/photo.jpg" of the
    // picture size beside it.
    ImageView& BuildImage(QSize box, const std::string& keys, QSize picture = {800, 400},
                          const std::vector<std::pair<std::string, std::string>>& more = {})
    {
        std::vector<std::pair<std::string, std::string>> files{
            {"pics/photo.jpg", PictureBytes(picture, QColor(200, 30, 30), "JPEG")}};
        files.insert(files.end(), more.begin(), more.end());
        // The keys come last and so fall into the [img] section. Extra files go in beside the
        // photo before the form loads.
        Build(kForm + Box(box) + "[img]\ntype=image\nmaster=box\n" + keys, files);
        Window().show();
        return Get<ImageView>("img");
    }

    Panel& Container() { return Get<Panel>("box"); }

    void ResizeContainer(QSize size)
    {
        // Sets the bounds at the panel's present position, then runs the pending events so that a
        // refit left in the queue is done before the test looks.
        Container().SetBounds(QRect(Container().pos(), size));
        QCoreApplication::processEvents();
    }
};

TEST_F(ImageViewTest, AFittedPictureIsScaledIntoItsContainerAndCentred)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    EXPECT_EQ(image.NaturalSize(), QSize(800, 400));
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    EXPECT_EQ(image.size(), QSize(400, 200));
    // Centred in the panel: (402 - 400) / 2 = 1 across and (302 - 200) / 2 = 51 down.
    EXPECT_EQ(image.pos(), QPoint(1, 51));
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(ImageViewTest, AMaximumScaleKeepsASmallPictureAtItsSize)
{
    // In the form file the limit is a percentage: 100 stops the 200 x 100 picture at its own size,
    // where it would otherwise grow to 400 x 200.
    ImageView& image = BuildImage({402, 302}, "scale=true\nmax_scale=100\nload=pics\\photo.jpg\n", {200, 100});
    EXPECT_EQ(image.Shown().size(), QSize(200, 100));
    QImage copy = image.Shown();
    // The copy already has its fitted size, so fitting it again answers false and leaves the
    // control as it was.
    EXPECT_FALSE(image.FitPicture(copy, true));
    EXPECT_EQ(image.size(), QSize(200, 100));
}

TEST_F(ImageViewTest, WithoutFittingThePictureKeepsItsSizeAndTheControlItsOwn)
{
    ImageView& image = BuildImage({402, 302}, "width=300\nheight=100\nload=pics\\photo.jpg\n");
    EXPECT_EQ(image.Shown().size(), QSize(800, 400));
    // The control may be smaller than the picture: without fitting, neither takes its size from
    // the other.
    EXPECT_EQ(image.size(), QSize(300, 100));
    // Switching fitting on fits the picture shown.
    image.SetFit(true);
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    EXPECT_EQ(image.size(), QSize(400, 200));
}

TEST_F(ImageViewTest, TheSameNameTwiceDoesNothingEvenWhenTheFileChanged)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    // Puts a picture of another size under the same name, so the natural size shows whether the
    // file was read again.
    Folder().Write("pics/photo.jpg", PictureBytes({100, 100}, Qt::blue, "JPEG"));
    Engine().RunAction("img_load*img*pics\\photo.jpg");
    EXPECT_EQ(image.NaturalSize(), QSize(800, 400));
    // The comparison with the present name minds capitals while the search for the file does not,
    // so another spelling of the same file forces a new load.
    Engine().RunAction("img_load*img*pics\\PHOTO.jpg");
    EXPECT_EQ(image.NaturalSize(), QSize(100, 100));
    EXPECT_EQ(image.PictureName(), "pics\\PHOTO.jpg");
}

TEST_F(ImageViewTest, AGrowingOrShrinkingContainerRefitsFromTheFile)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    ResizeContainer({802, 602});
    // A room of 800 x 600 gives scale 1 and the full 800 x 400, at (602 - 400) / 2 = 101 down. The
    // smaller panel below gives 200 x 100, at 26.
    EXPECT_EQ(image.Shown().size(), QSize(800, 400));
    EXPECT_EQ(image.pos(), QPoint(1, 101));
    ResizeContainer({202, 152});
    EXPECT_EQ(image.Shown().size(), QSize(200, 100));
    EXPECT_EQ(image.pos(), QPoint(1, 26));
}

TEST_F(ImageViewTest, APictureShownAtItsNaturalSizeStaysSoWhileItFits)
{
    ImageView& image = BuildImage({402, 202}, "scale=true\nload=pics\\photo.jpg\n", {400, 200});
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    ResizeContainer({802, 602});
    // At 400 x 200 the picture started at scale 1. Although the larger panel would allow 800 x
    // 400, it is only moved: (802 - 400) / 2 = 201 both across and down.
    EXPECT_FALSE(image.NeedsRefit());
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    EXPECT_EQ(image.pos(), QPoint(201, 201));
}

TEST_F(ImageViewTest, AnEnlargedPictureShrinksWithItsContainer)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n", {200, 100});
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    ResizeContainer({302, 202});
    // The new room is 300 x 200, so the width decides: 300 / 200 = 1.5 gives 300 x 150.
    EXPECT_EQ(image.Shown().size(), QSize(300, 150));
    EXPECT_LE(image.width(), Container().width());
}

TEST_F(ImageViewTest, FittingIsHeldWhileTheWindowChangesAndResumedAfter)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    image.SuspendFit();
    EXPECT_TRUE(image.FitSuspended());
    ResizeContainer({802, 602});
    // The panel has grown, but the picture stays at its old size until fitting is resumed.
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    image.ResumeFit();
    EXPECT_FALSE(image.FitSuspended());
    EXPECT_TRUE(image.Fit());
    EXPECT_EQ(image.Shown().size(), QSize(800, 400));
    // Fitted from the file, not blown up from the smaller copy that was shown.
    EXPECT_EQ(image.Shown(), LoadPackBitmap("pics\\photo.jpg"));
    // A second suspension before the resumption forgets that fitting was on.
    image.SuspendFit();
    image.SuspendFit();
    image.ResumeFit();
    EXPECT_FALSE(image.Fit());
    image.ResumeFit();
    EXPECT_FALSE(image.Fit());
}

TEST_F(ImageViewTest, FormCloseAndFormMaxiSuspendAndResumeEveryImage)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    Engine().RunAction("form_maxi");
    // Maximising suspends and resumes within the one action, so nothing is left held afterwards.
    EXPECT_FALSE(image.FitSuspended());
    EXPECT_TRUE(image.Fit());
    Engine().RunAction("form_maxi");
    Engine().RunAction("form_close*1");
    // Closing suspends without a resumption, and while suspended the image reports fitting as off.
    EXPECT_TRUE(image.FitSuspended());
    EXPECT_FALSE(image.Fit());
}

TEST_F(ImageViewTest, PicturesThatCannotBeShownSayWhyAndTheOldOneStays)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // empty: the archive's own message
    };
    const std::string jpeg = PictureBytes({300, 200}, Qt::green, "JPEG");
    // The extension decides how the bytes are read, so a sound PNG named .jpg is refused. huge.jpg
    // claims 900,000,000 pixels in its header and gets a message of its own about size.
    const Case cases[] = {
        {"text.jpg", "this is no picture", "Рисунок не может быть показан: text.jpg"},
        {"cut.jpg", jpeg.substr(0, 60), "Рисунок не может быть показан: cut.jpg"},
        {"png.jpg", PictureBytes({10, 10}, Qt::green, "PNG"), "Рисунок не может быть показан: png.jpg"},
        {"huge.jpg", JpegClaiming({30000, 30000}), "Рисунок слишком велик: huge.jpg"},
        // A bitmap's header that claims more pixels than its data hold.
        {"huge.bmp", BitmapClaiming({30000, 30000}), "Рисунок не может быть показан: huge.bmp"},
        {"empty.bmp", BitmapClaiming({0, 0}), "Рисунок не может быть показан: empty.bmp"},
        {"missing.jpg", "", ""},
    };
    for (const Case& c : cases) {
        // Builds the form anew for each case, so each one starts from the good photo at 400 x 200.
        ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
        // An empty entry writes no file at all; that is how missing.jpg comes to be missing.
        if (!c.bytes.empty())
            Folder().Write(c.name, c.bytes);
        Messages().Clear();
        Engine().RunAction(std::string("img_load*img*") + c.name);
        ASSERT_EQ(Messages().Utf8().size(), 1u) << c.name;
        if (*c.message != '\0')
            EXPECT_EQ(Messages().Utf8().front(), c.message);
        else
            EXPECT_NE(Messages().Utf8().front().find("Не найден файл"), std::string::npos);
        EXPECT_EQ(image.Shown().size(), QSize(400, 200)) << c.name;
        // The name changes even though the load failed, so from here on the name and the picture
        // shown no longer belong together.
        EXPECT_EQ(image.PictureName(), c.name);
        // With no file behind it, the picture shown is no longer refitted.
        ResizeContainer({802, 602});
        EXPECT_EQ(image.Shown().size(), QSize(400, 200)) << c.name;
        // Still one message: the resize must not try the failed file again and report it twice.
        EXPECT_EQ(Messages().Utf8().size(), 1u) << c.name;
    }
}

TEST_F(ImageViewTest, SaveAsWritesTheWholePictureAsJpeg)
{
    ImageView& image = BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    // Given without an extension; the file is looked for below as "saved.jpg", so the save has to
    // add it.
    const std::string target = Folder().Path() + "saved";
    context_.Desktop().savePath = target;
    Engine().RunAction("img_save_as*img");
    ASSERT_EQ(context_.Desktop().askedSaves.size(), 1u);
    // The dialog is offered the file name without its folder, along with the extension.
    EXPECT_EQ(context_.Desktop().askedSaves.front(), std::make_pair(std::string("photo.jpg"), std::string(".jpg")));
    QImageReader reader(QString::fromStdString(ToFsPath(target + ".jpg").string()));
    EXPECT_EQ(reader.format(), "jpeg");
    // The saved file has the natural 800 x 400 although only 400 x 200 is on screen.
    EXPECT_EQ(reader.size(), QSize(800, 400));
    EXPECT_EQ(image.Shown().size(), QSize(400, 200));
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

// A real file system of 64 KB, mounted while it lives (root only).
class SmallDisk {
public:
    SmallDisk() : mounted_(::mount("tmpfs", Path().c_str(), "tmpfs", 0, "size=64k") == 0) {}
    ~SmallDisk()
    {
        // Runs before the members are destroyed, so the temporary folder is removed after the disk
        // is off it. MNT_DETACH lets the unmount go through even if something still has a file
        // open there.
        if (mounted_)
            ::umount2(Path().c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    std::string Path() const { return folder_.path().toStdString(); }

private:
    // Must stay declared before mounted_: members are initialised in this order, and the mount
    // needs the folder's path.
    QTemporaryDir folder_;
    bool mounted_;
};

std::string NoiseJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Noise hardly compresses, so the JPEG outgrows the 64 KB disk. The fixed seed makes the same
    // picture in each run.
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes.toStdString();
}

TEST_F(ImageViewTest, ASaveThatDoesNotFitOnTheDiskKeepsTheOldFile)
{
    const SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    // The keys have no load, since the noise picture and not the usual photo is the one to be
    // saved.
    ImageView& image = BuildImage({402, 302}, "scale=true\n", {800, 400}, {{"pics/noise.jpg", NoiseJpeg({400, 300})}});
    image.LoadPicture("pics\\noise.jpg");
    const std::string target = disk.Path() + "/saved.jpg";
    // The earlier file is small enough to fit, so the disk can hold it but not the new picture
    // beside it.
    const std::string old(6000, 'x');
    {
        // The block closes the file at its end, so the old bytes are written out before the save
        // begins.
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old.data(), static_cast<qint64>(old.size()));
    }
    context_.Desktop().savePath = target;
    Messages().Clear();
    Engine().RunAction("img_save_as*img");
    EXPECT_THAT(Messages().Utf8(), ElementsAre("Не удалось сохранить рисунок:\r\n" + target));
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), old);
    // Hidden files are counted too: a failed save must not leave a half-written file beside the
    // old one.
    EXPECT_EQ(QDir(QString::fromStdString(disk.Path())).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ImageViewTest, ACancelledSaveOrAnEmptyImageWritesNothing)
{
    BuildImage({402, 302}, "scale=true\n");
    // With no picture loaded, all three verbs must do nothing: no dialog, no wallpaper and no
    // message.
    Engine().RunAction("img_save_as*img//img_wallpaper*img//img_print*img");
    EXPECT_THAT(context_.Desktop().askedSaves, IsEmpty());
    EXPECT_THAT(context_.Desktop().wallpapers, IsEmpty());
    // Now there is a picture, so the dialog is asked for once. The test sets no path for it to
    // return, and that must pass without a message.
    Engine().RunAction("img_load*img*pics\\photo.jpg//img_save_as*img");
    EXPECT_EQ(context_.Desktop().askedSaves.size(), 1u);
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(ImageViewTest, TheWallpaperIsTheWholePictureAsAWindowsBitmap)
{
    BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    Engine().RunAction("img_wallpaper*img");
    const std::string wallpaper = WindowsFolder() + "wallp.bmp";
    EXPECT_THAT(context_.Desktop().wallpapers, ElementsAre(wallpaper));
    // Reads the file back to see that it really is a bitmap of the natural size and not a JPEG
    // under another name.
    QImageReader reader(QString::fromStdString(ToFsPath(wallpaper).string()));
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.size(), QSize(800, 400));
}

TEST_F(ImageViewTest, PrintingPreviewsAPageOfThePictureFromTheCourseFolder)
{
    BuildImage({402, 302}, "scale=true\nload=pics\\photo.jpg\n");
    std::string shownPage;
    QWidget* owner = nullptr;
    // Takes the place of the print preview. The page's text is copied out during the call, so the
    // checks after it do not depend on the view still existing. The cast to a reference throws if
    // the view is of another type.
    context_.Get().previewPrint = [&](QWidget& from, QWidget& view) {
        owner = &from;
        shownPage = dynamic_cast<HtmlView&>(view).Renderer().PageSource().html;
        EXPECT_TRUE(view.isHidden());
    };
    Engine().RunAction("img_print*img");
    // The preview belongs to the panel that holds the image, not to the image itself.
    EXPECT_EQ(owner, &Container());
    EXPECT_NE(shownPage.find(ToQString(ProgramFolder() + "pics/photo.jpg").toStdString()), std::string::npos)
        << shownPage;
}

TEST_F(ImageViewTest, VisibleVerbAndClickAction)
{
    ImageView& image = BuildImage({402, 302}, "action=test*clicked*image\nload=pics\\photo.jpg\n");
    Engine().RunAction("img_visible*img*0");
    EXPECT_TRUE(image.isHidden());
    // Without a value the verb shows the image; "0" hides it.
    Engine().RunAction("img_visible*img");
    EXPECT_FALSE(image.isHidden());
    Mouse(image, QEvent::MouseButtonPress, {5, 5});
    Mouse(image, QEvent::MouseButtonRelease, {5, 5});
    // The "test" verb leaves the rest of its action as a message, so one message means one click.
    EXPECT_THAT(Messages().Utf8(), ElementsAre("clicked*image"));
}

// The look is the behaviour: where the picture stands in its control.
TEST_F(ImageViewTest, CentreDrawsThePictureInTheMiddleOfTheControl)
{
    const QColor red(200, 30, 30);
    for (const bool centred : {false, true}) {
        // The 100 x 50 picture in the 200 x 200 control covers 0 to 99 by 0 to 49 when not
        // centred, and 50 to 149 by 75 to 124 when centred. The points below are chosen so that
        // each lies in just one of these areas or, like (160, 160), in neither.
        ImageView& image = BuildImage({402, 302},
                                      std::string("width=200\nheight=200\ncenter=") + (centred ? "true" : "false")
                                          + "\nload=pics\\photo.jpg\n",
                                      {100, 50});
        const QImage shot = image.grab().toImage();
        const auto isRed = [&](QPoint at) {
            const QColor pixel = shot.pixelColor(at);
            // JPEG does not keep colours exactly, so the test for red allows some distance.
            return std::abs(pixel.red() - red.red()) < 30 && pixel.green() < 80;
        };
        EXPECT_EQ(isRed({5, 5}), !centred);
        EXPECT_EQ(isRed({100, 100}), centred);
        EXPECT_EQ(isRed({60, 80}), centred);
        EXPECT_FALSE(isRed({160, 160}));
    }
}

}  // namespace
}  // namespace lectern::test
