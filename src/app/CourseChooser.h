// The window a player started without a course shows (from the desktop's
// menu): the courses played lately, the demo course, and "Открыть курс…" for
// any other folder. A course folder, or its interface.dat, dropped on it from
// the file manager is chosen too.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace lectern {

class CourseChooser final : public QDialog {
public:
    // Asks for a folder; empty when cancelled.
    using FolderQuestion = std::function<QString(QWidget* parent)>;

    CourseChooser(const QStringList& recentFolders, const QString& demoFolder,
                  FolderQuestion askFolder = {});

    // The course chosen once the window was accepted; empty otherwise.
    const QString& ChosenFolder() const { return chosen_; }
    QListWidget& List() const { return *list_; }
    QPushButton& OpenOtherButton() const { return *openOther_; }

    // Chooses the folder when it holds a course (a folder or its
    // interface.dat); otherwise tells the user and keeps the window open.
    bool Choose(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AddCourse(const QString& caption, const QString& folder);
    void PlaySelected();
    void OpenOther();

    FolderQuestion askFolder_;
    QListWidget* list_;
    QPushButton* play_;
    QPushButton* openOther_;
    QString chosen_;
};

// Plays the script lines that stand before the first line for the course
// ("@key", "@wait", "@screenshot") into the chooser while it is open, and
// removes them from lines; the rest is left for the course's own windows.
// lines must live while the chooser is open.
void PlayChooserScript(CourseChooser& chooser, QStringList& lines);

// The folder of a dropped or named course: the folder itself, or the folder
// of an interface.dat; empty when the path names neither a course folder nor
// a course's archive.
QString CourseFolderOf(const QString& path);

}  // namespace lectern
