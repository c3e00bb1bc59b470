#include "platform/SettingsStore.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// The user's configuration folder of the store while it lives.
class SettingsFolder {
public:
    explicit SettingsFolder(const std::string& folder) : before_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
    }
    ~SettingsFolder() { qputenv("XDG_CONFIG_HOME", before_); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

private:
    QByteArray before_;
};

const QString kCourse = QStringLiteral("Software\\School\\Course");

QByteArray FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The file is Qt's INI: settings kept by earlier versions are read, and
// what is written is that form.
TEST(SettingsStore, TheFileIsQtsIniBothWays)
{
    const TempFolder home;
    home.Write("old/lectern/lectern.ini",
               "[Lectern]\nrecent_courses=/a, \"/b, c\"\n\n[Software]\nSchool\\Course\\pos_frmMain=1 2 3 4\n");
    const SettingsFolder scoped(home.Path() + "old");
    SettingsStore store;
    EXPECT_EQ(store.Read(kCourse, QStringLiteral("pos_frmMain")).toString(), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(store.Read(QStringLiteral("Lectern"), QStringLiteral("recent_courses")).toStringList(),
              (QStringList{QStringLiteral("/a"), QStringLiteral("/b, c")}));

    const SettingsFolder fresh(home.Path() + "new");
    SettingsStore written;
    written.Write(kCourse, QStringLiteral("favorite_1"), QStringLiteral("lesson1.htm"));
    written.Write(QStringLiteral("Lectern"), QStringLiteral("count"), 5);
    written.Sync();
    EXPECT_EQ(FileBytes(home.Path() + "new/lectern/lectern.ini"),
              QByteArray("[Lectern]\ncount=5\n\n[Software]\nSchool\\Course\\favorite_1=lesson1.htm\n"));
}

// The user's one file is the registry: neither a file of the organisation
// beside the folder nor the system's (as Qt's scopes would add) is read.
TEST(SettingsStore, OnlyTheUsersOwnFileIsRead)
{
    const TempFolder home;
    home.Write("config/lectern.ini", "[Software]\nSchool\\Course\\pos_frmMain=9 9 9 9\n");
    home.Write("config/lectern/lectern.ini", "[Software]\nSchool\\Course\\favorite_1=a.htm\n");
    const SettingsFolder scoped(home.Path() + "config");
    const SettingsStore store;
    EXPECT_EQ(store.Read(kCourse, QStringLiteral("favorite_1")).toString(), QStringLiteral("a.htm"));
    EXPECT_FALSE(store.Contains(kCourse, QStringLiteral("pos_frmMain")));
}

// Writing the values the file holds already leaves the file untouched (the
// player writes its recent courses and window places at every run); a value
// that differs is written.
TEST(SettingsStore, ValuesKeptAlreadyAreNotWrittenAgain)
{
    const TempFolder home;
    home.Write("config/lectern/lectern.ini",
               "[Lectern]\nrecent_courses=/a\n\n[Software]\nSchool\\Course\\pos_frmMain=1 2 3 4\n");
    const SettingsFolder scoped(home.Path() + "config");
    const QString path = QString::fromStdString(home.Path() + "config/lectern/lectern.ini");
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QByteArray before = FileBytes(home.Path() + "config/lectern/lectern.ini");
    {
        SettingsStore store;
        store.Write(QStringLiteral("Lectern"), QStringLiteral("recent_courses"), QStringList{QStringLiteral("/a")});
        store.Write(kCourse, QStringLiteral("pos_frmMain"), QStringLiteral("1 2 3 4"));
        store.Sync();
    }
    EXPECT_EQ(QFileInfo(path).lastModified(), past);
    EXPECT_EQ(FileBytes(home.Path() + "config/lectern/lectern.ini"), before);
    {
        SettingsStore store;
        store.Write(QStringLiteral("Lectern"), QStringLiteral("recent_courses"),
                    QStringList{QStringLiteral("/b"), QStringLiteral("/a")});
        store.Write(kCourse, QStringLiteral("pos_frmMain"), QStringLiteral("1 2 3 4"));
    }
    EXPECT_EQ(FileBytes(home.Path() + "config/lectern/lectern.ini"),
              QByteArray("[Lectern]\nrecent_courses=/b, /a\n\n[Software]\nSchool\\Course\\pos_frmMain=1 2 3 4\n"));
}

// A full disk fails the new file: the old one stays as it was (Qt's own
// writing put an empty file in its place).
TEST(SettingsStore, AFullDiskKeepsTheSettingsFileAsItWas)
{
    const TempFolder home;
    const std::string folder = home.Path() + "config";
    const SmallDisk disk(folder, 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const SettingsFolder scoped(folder);
    const std::string file = folder + "/lectern/lectern.ini";
    {
        SettingsStore store;
        for (int i = 0; i < 60; ++i)
            store.Write(kCourse, QStringLiteral("favorite_%1").arg(i), QString(100, QLatin1Char('x')));
        store.Sync();
    }
    const QByteArray before = FileBytes(file);
    ASSERT_GT(before.size(), 6000);
    for (const std::size_t free : {4096u, 0u}) {
        disk.Fill(free);
        SettingsStore store;
        store.Write(QStringLiteral("Lectern"), QStringLiteral("recent_courses"), QStringList{QStringLiteral("/a")});
        store.Sync();
        EXPECT_EQ(FileBytes(file), before) << free << " bytes free";
    }
}

}  // namespace
}  // namespace lectern::test
