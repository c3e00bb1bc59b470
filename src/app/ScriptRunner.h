// Drives the player from a script: one line after the other has finished, in
// whatever window is active (a modal window's nested loop runs the script
// on). A line is an action text for the active window's engine, or one of
// the "@" commands.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <map>

namespace lectern {

class TSkForm;

class TScriptRunner final : public QObject {
public:
    // Handles the rest of an "@" line in the active window; yields the delay
    // in milliseconds before the next line.
    using TCommand = std::function<int(TSkForm& window, const QString& argument)>;

    TScriptRunner(QStringList lines, TSkForm& mainWindow);

    void AddCommand(const QString& name, TCommand command);
    void Start();

    // The window a line acts on: the modal one, else the active one, else
    // the main window.
    TSkForm& ActiveWindow() const;

private:
    void Step();
    int Execute(const QString& line);

    QStringList lines_;
    TSkForm& mainWindow_;
    std::map<QString, TCommand> commands_;
    qsizetype next_ = 0;
    bool executing_ = false;
    int executingLevel_ = 0;
};

}  // namespace lectern
