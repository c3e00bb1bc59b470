// The course chooser of a player started without a course, and the list of
// recent courses it offers.
#include "app/CourseChooser.h"
#include "app/RecentCourses.h"
#include "platform/SettingsStore.h"
#include "PlayerRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// Drops a closing slash and doubled separators, so that the path compares equal as text to the
// folders the chooser and the recent list give back.
QString Clean(const TempFolder& folder)
{
    return QDir::cleanPath(QString::fromStdString(folder.Path()));
}

// A folder holding a (not playable) course archive.
struct CourseFolder {
    // An empty interface.dat is enough for a folder to count as a course here. Tests that need a
    // folder without a course use a plain TempFolder.
    CourseFolder() { folder.Write("interface.dat", ""); }
    QString Path() const { return Clean(folder); }
    TempFolder folder;
};

// Takes the first line of each item, as an item's text may go on after a line feed.
QStringList Captions(const QListWidget& list)
{
    QStringList captions;
    for (int i = 0; i < list.count(); ++i)
        captions << list.item(i)->text().section(QLatin1Char('\n'), 0, 0);
    return captions;
}

// Sends the press straight to the widget, with no release. sendEvent returns after the event is
// handled, so the result can be checked at once, and the widget needs neither the focus nor a
// visible window.
void Press(QWidget& widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &down);
}

TEST(CourseChooser, OffersTheRecentCoursesThenTheDemoAndEnterPlaysTheSelectedOne)
{
    const CourseFolder physics;
    const CourseFolder demo;
    CourseChooser chooser({physics.Path()}, demo.Path());
    // A recent course goes by its folder's name, the demo by a fixed title although its folder has
    // a name too.
    EXPECT_EQ(Captions(chooser.List()),
              (QStringList{QDir(physics.Path()).dirName(), QStringLiteral("Демонстрационный курс")}));
    EXPECT_EQ(chooser.List().currentRow(), 0);
    chooser.List().setCurrentRow(1);
    Press(chooser.List(), Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.ChosenFolder(), demo.Path());
}

// The demo is passed both as a recent course and as the demo, yet must give one entry, under its
// title.
TEST(CourseChooser, TheDemoPlayedBeforeKeepsItsNameAndStandsOnce)
{
    const CourseFolder demo;
    CourseChooser chooser({demo.Path()}, demo.Path());
    EXPECT_EQ(Captions(chooser.List()), QStringList{QStringLiteral("Демонстрационный курс")});
}

TEST(CourseChooser, AnotherFolderMustHoldACourse)
{
    MessageRecorder messages;
    const TempFolder empty;
    const CourseFolder course;
    QString answer = Clean(empty);
    // The function takes the place of the folder dialog. It holds answer by reference, so each
    // later click can pick another folder.
    CourseChooser chooser({}, {}, [&answer](QWidget*) { return answer; });
    chooser.show();
    chooser.OpenOtherButton().click();
    // A refused folder leaves the choice empty and the chooser open for another try.
    EXPECT_TRUE(chooser.ChosenFolder().isEmpty());
    EXPECT_TRUE(chooser.isVisible());
    ASSERT_EQ(messages.Utf8().size(), 1u);
    EXPECT_NE(messages.Utf8()[0].find("нет курса"), std::string::npos) << messages.Utf8()[0];

    answer.clear();
    chooser.OpenOtherButton().click();
    EXPECT_TRUE(chooser.isVisible()) << "a cancelled folder dialog keeps the chooser";

    answer = course.Path();
    chooser.OpenOtherButton().click();
    EXPECT_EQ(chooser.ChosenFolder(), course.Path());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST(CourseChooser, ACoursesArchiveDroppedFromTheFileManagerChoosesItsFolder)
{
    const CourseFolder course;
    CourseChooser chooser({}, {});
    QMimeData data;
    // The URL names the archive, while the folder around it is what must be chosen.
    data.setUrls({QUrl::fromLocalFile(course.Path() + QStringLiteral("/interface.dat"))});
    // The events are built by hand and only point to the data, which must therefore outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chooser, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chooser, &drop);
    EXPECT_EQ(chooser.ChosenFolder(), course.Path());

    const TempFolder other;
    QMimeData notACourse;
    notACourse.setUrls({QUrl::fromLocalFile(QString::fromStdString(other.Write("page.htm", "x")))});
    // A file from a folder without a course is turned down as the drag enters, before any drop.
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &notACourse, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chooser, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST(RecentCourses, KeepTheNewestFirstOnceEachAndOnlyWhatStillHoldsACourse)
{
    SettingsStore settings;
    RecentCourses recent(settings);
    // Ten courses played in turn, then the ninth again.
    std::vector<std::unique_ptr<CourseFolder>> courses;
    for (int i = 0; i < 10; ++i) {
        courses.push_back(std::make_unique<CourseFolder>());
        recent.Add(courses.back()->Path());
    }
    // The added slash must not make a second entry: the folder moves to the front.
    recent.Add(courses[8]->Path() + QStringLiteral("/"));
    QStringList expected{courses[8]->Path(), courses[9]->Path()};
    // Ten additions leave the order 9, 8, 7 down to 0; adding 8 again gives 8, 9, 7 down to 2.
    // That makes eight entries, and courses 1 and 0 have dropped out.
    for (int i = 7; i >= 2; --i)
        expected << courses[static_cast<std::size_t>(i)]->Path();
    ASSERT_EQ(expected.size(), RecentCourses::kLimit);
    EXPECT_EQ(recent.Folders(), expected);

    // The folder stays but its archive goes. Nothing is added in between, so the list must leave
    // out course 9, at index 1, when it is read.
    QFile::remove(courses[9]->Path() + QStringLiteral("/interface.dat"));
    expected.removeAt(1);
    EXPECT_EQ(recent.Folders(), expected);
}

TEST(Player, WithoutACourseTheChooserOpensAndPlaysTheDemo)
{
    PlayerHome home;
    static QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("chooser.txt"));
    const QString page = folder.filePath(QStringLiteral("start.html"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With a new home there are no recent courses, so Enter falls on the demo; @page then stores
    // the page shown for the check below.
    file.write(QStringLiteral("@key Enter\n@page %1\n").arg(page).toUtf8());
    // Closing writes out the buffered script before the player reads it.
    file.close();
    const PlayerRun run = Player({QStringLiteral("--script"), script}, &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadText(page).contains(QStringLiteral("Круговорот воды"))) << ReadText(page).toStdString();

    // The demo is remembered for the next start.
    QFile settings(home.Path() + QStringLiteral("/config/lectern/lectern.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("recent_courses=")) << "no recent courses stored";
}

}  // namespace
}  // namespace lectern::test
