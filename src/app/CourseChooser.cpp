/*
 * Lets the user pick a course when none was given. The list, the folder question and a drop all
 * lead to Choose, the one place that sets chosen_ and accepts the dialog. CourseFolderOf decides
 * what counts as a course, both for Choose and for a drag that is still over the window. A script
 * can drive the same window: its lines run one by one from timers and are taken out of the
 * caller's list, which keeps the rest.
 */
#include "app/CourseChooser.h"

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "platform/MessageSink.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace lectern {
namespace {

QString AskFolderWithDialog(QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Открыть курс"), QDir::homePath());
}

// Looks at the first address of a drop and ignores further ones. One that is not a local file
// gives an empty path, which CourseFolderOf turns down.
QString DroppedPath(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl& url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

QString CourseFolderOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // Another file does not stand for its folder, even when it lies beside an interface.dat.
    if (!info.isDir() && info.fileName().compare(QLatin1String("interface.dat"), Qt::CaseInsensitive) != 0)
        return {};
    return HoldsCourse(folder) ? QDir::cleanPath(folder) : QString();
}

CourseChooser::CourseChooser(const QStringList& recentFolders, const QString& demoFolder,
                             FolderQuestion askFolder)
    : askFolder_(askFolder ? std::move(askFolder) : FolderQuestion(AskFolderWithDialog)),
      list_(new QListWidget(this)),
      play_(new QPushButton(QStringLiteral("&Играть"), this)),
      openOther_(new QPushButton(QStringLiteral("&Открыть курс…"), this))
{
    setWindowTitle(QStringLiteral("Lectern"));
    setAcceptDrops(true);

    auto* caption = new QLabel(QStringLiteral("Выберите &курс:"), this);
    caption->setBuddy(list_);
    // Cleaned so that it compares equal to the recent folders, which match when they have the form
    // Choose yields: "/opt/demo/" becomes "/opt/demo".
    const QString demo = demoFolder.isEmpty() ? QString() : QDir::cleanPath(demoFolder);
    const QString demoCaption = QStringLiteral("Демонстрационный курс");
    for (const QString& folder : recentFolders)
        AddCourse(folder == demo ? demoCaption : QDir(folder).dirName(), folder);
    // A demo course played lately is already in the list under its caption and is not added twice.
    if (!demo.isEmpty() && !recentFolders.contains(demo))
        AddCourse(demoCaption, demo);
    // With an empty list this selects nothing, and the play button is disabled below.
    list_->setCurrentRow(0);
    list_->setMinimumWidth(420);

    auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
    play_->setDefault(true);
    play_->setEnabled(list_->count() > 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openOther_);
    buttons->addStretch();
    buttons->addWidget(play_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(play_, &QPushButton::clicked, this, &CourseChooser::PlaySelected);
    connect(list_, &QListWidget::itemActivated, this, &CourseChooser::PlaySelected);
    connect(openOther_, &QPushButton::clicked, this, &CourseChooser::OpenOther);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    list_->setFocus();
}

void CourseChooser::AddCourse(const QString& caption, const QString& folder)
{
    // Giving list_ as the parent also puts the item into the list. The text is for reading;
    // PlaySelected takes the folder from the item's user data.
    auto* item = new QListWidgetItem(caption + QLatin1Char('\n') + QDir::toNativeSeparators(folder), list_);
    item->setData(Qt::UserRole, folder);
    item->setToolTip(folder);
}

bool CourseChooser::Choose(const QString& path)
{
    // Tested again even for a listed course, since its folder may have gone since the list was
    // made.
    const QString folder = CourseFolderOf(path);
    if (folder.isEmpty()) {
        Messages().Show(QStringLiteral("В папке %1 нет курса: в ней нет ни interface.dat, ни struct_main.txt.")
                            .arg(QDir::toNativeSeparators(path)),
                        MessageKind::Information);
        return false;
    }
    // Set before accept, so that whatever reacts to the closing already finds the folder.
    chosen_ = folder;
    accept();
    return true;
}

void CourseChooser::PlaySelected()
{
    if (const QListWidgetItem* item = list_->currentItem())
        Choose(item->data(Qt::UserRole).toString());
}

void CourseChooser::OpenOther()
{
    const QString folder = askFolder_(this);
    // An empty answer is a cancelled question and gets no message.
    if (!folder.isEmpty())
        Choose(folder);
}

void CourseChooser::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt delivers no drop, so a path that holds no course is refused while
    // it is still being dragged.
    if (!CourseFolderOf(DroppedPath(event->mimeData())).isEmpty())
        event->acceptProposedAction();
}

void CourseChooser::dropEvent(QDropEvent* event)
{
    if (Choose(DroppedPath(event->mimeData())))
        event->acceptProposedAction();
}

namespace {

// One chooser line after the other, each once the previous one has run.
void PlayNextChooserLine(CourseChooser* chooser, QStringList* lines)
{
    while (!lines->isEmpty() && lines->constFirst().trimmed().isEmpty())
        lines->removeFirst();
    // Once the chooser is closed, the lines left over stay in the list.
    if (!chooser->isVisible() || lines->isEmpty())
        return;
    const QString line = lines->constFirst().trimmed();
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // Without a blank, indexOf gives -1 and left(-1) yields the whole line: "@wait 200" splits
    // into "@wait" and "200", while "@key" has an empty argument.
    const QString name = line.left(blank);
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    int delay = 0;
    if (name == QLatin1String("@key")) {
        PressShortcut(*chooser, argument);
    } else if (name == QLatin1String("@wait")) {
        // Text that is not a number counts as 0, and a negative wait is raised to 0.
        delay = std::max(0, argument.toInt());
    } else if (name == QLatin1String("@screenshot")) {
        if (!chooser->grab().save(argument))
            std::fprintf(stderr, "lectern: cannot write the screenshot %s\n", qPrintable(argument));
    } else {
        // The first line of another kind ends the chooser's part and is not removed.
        return;
    }
    lines->removeFirst();
    // The next line runs from the event loop, so the window can handle what this one caused. The
    // chooser as context drops the timer when it is destroyed.
    QTimer::singleShot(delay, chooser, [chooser, lines] { PlayNextChooserLine(chooser, lines); });
}

}  // namespace

void PlayChooserScript(CourseChooser& chooser, QStringList& lines)
{
    // Put off until the event loop runs, because PlayNextChooserLine gives up at once when the
    // chooser is not yet visible.
    QTimer::singleShot(0, &chooser, [chooser = &chooser, lines = &lines] { PlayNextChooserLine(chooser, lines); });
}

}  // namespace lectern
