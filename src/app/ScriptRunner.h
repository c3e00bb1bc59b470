// Drives the player from a script: one line after the other has finished, in
// whatever window is active (a modal window's nested loop runs the script
// on). A line is an action text for the active window's engine, or one of
// the "@" commands. While a dialog of the player's own is open (the print
// dialog, the go-to-page dialog), only the commands that work on any window
// are taken, and they go to that dialog.
#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

namespace lectern {

class DescribedWindow;
class RecordingSink;

// Plays a shortcut text as description files write it ("Ctrl+Down", "Enter")
// as a key press and release on the window's focus widget (or the window);
// false, after a note on standard error, for a text that names no key.
bool PressShortcut(QWidget& window, const QString& shortcut);

class ScriptRunner final : public QObject {
public:
    // Handles the rest of an "@" line in the active window; yields the delay
    // in milliseconds before the next line.
    using ScriptCommand = std::function<int(DescribedWindow& window, const QString& argument)>;
    // The same for any window, a dialog of the player's own too.
    using WindowCommand = std::function<int(QWidget& window, const QString& argument)>;

    // The messages of the run go to messages; "@answer yes" or "@answer no"
    // sets what its questions are answered from then on.
    ScriptRunner(QStringList lines, DescribedWindow& mainWindow, RecordingSink& messages);

    void AddCommand(const QString& name, ScriptCommand command);
    void AddWindowCommand(const QString& name, WindowCommand command);
    void Start();

    // The window a line acts on: the modal one, else the active one, else
    // the main window.
    DescribedWindow& ActiveWindow() const;
    // The modal dialog of the player's own that is open, if any.
    QWidget* PlayersDialog() const;

private:
    void Step();
    int Execute(const QString& line);

    QStringList lines_;
    DescribedWindow& mainWindow_;
    struct Command {
        ScriptCommand courseWindow;
        WindowCommand anyWindow;
    };
    std::map<QString, Command> commands_;
    qsizetype next_ = 0;
    bool executing_ = false;
    int executingLevel_ = 0;
};

}  // namespace lectern
