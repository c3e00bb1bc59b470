#include "app/ScriptRunner.h"

#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/HotKeyTable.h"
#include "engine/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace lectern {
namespace {

int PressKey(QWidget& window, const QString& shortcut)
{
    PressShortcut(window, shortcut);
    return 0;
}

// The widget that takes the window's keys now: its focused control, or the
// window itself.
QWidget& KeyTarget(QWidget& window)
{
    return window.focusWidget() != nullptr ? *window.focusWidget() : window;
}

// A key pressed and released as the window system delivers them: each to
// whatever has the focus at that moment. The press may replace the control
// that took it (a hot key that hands in the test replaces the page and its
// fields) or close the window.
void SendKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    const QPointer<QWidget> alive(&window);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&KeyTarget(window), &down);
    if (!alive)
        return;
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&KeyTarget(window), &up);
}

// "@type TEXT": the characters typed one by one into the focused control.
int TypeText(QWidget& window, const QString& text)
{
    const QPointer<QWidget> alive(&window);
    for (const QChar c : text) {
        if (!alive)
            break;
        SendKey(window, 0, Qt::NoModifier, c);
    }
    return 0;
}

// "@focus NAME": the control NAME takes the keys that follow.
int Focus(DescribedWindow& window, const QString& name)
{
    if (DescriptionEngine* engine = window.Engine()) {
        if (DescribedControl* control = engine->GetControl(FromQString(name)))
            control->Widget().setFocus();
    }
    return 0;
}

int Click(DescribedWindow& window, const QString& name)
{
    if (DescriptionEngine* engine = window.Engine()) {
        if (DescribedControl* control = engine->GetControl(FromQString(name)))
            engine->ControlClick(*control);
    }
    return 0;
}

int Wait(QWidget&, const QString& milliseconds)
{
    bool ok = false;
    const int delay = milliseconds.toInt(&ok);
    return ok && delay > 0 ? delay : 0;
}

int Screenshot(QWidget& window, const QString& path)
{
    if (!window.grab().save(path))
        std::fprintf(stderr, "lectern: cannot write the screenshot %s\n", qPrintable(path));
    return 0;
}

// The whole screen as the window system shows it.
int ScreenScreenshot(QWidget& window, const QString& path)
{
    QScreen* screen = window.screen();
    if (screen == nullptr || !screen->grabWindow(0).save(path))
        std::fprintf(stderr, "lectern: cannot write the screenshot %s\n", qPrintable(path));
    return 0;
}

// "geometry: L T W H in L T W H": the window's frame and the work area of
// its screen.
int PrintGeometry(QWidget& window, const QString&)
{
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    std::printf("geometry: %s in %s\n", qPrintable(text(window.frameGeometry())), qPrintable(text(WorkAreaOf(window))));
    std::fflush(stdout);
    return 0;
}

}  // namespace

bool PressShortcut(QWidget& window, const QString& shortcut)
{
    const QtKeyPress press = QtKeyFromShortCut(TextToShortCut(FromQString(shortcut)));
    if (press.key == Qt::Key_unknown) {
        std::fprintf(stderr, "lectern: no such key in the script: %s\n", qPrintable(shortcut));
        return false;
    }
    SendKey(window, press.key, press.modifiers);
    return true;
}

ScriptRunner::ScriptRunner(QStringList lines, DescribedWindow& mainWindow, RecordingSink& messages)
    : lines_(std::move(lines)), mainWindow_(mainWindow)
{
    AddWindowCommand(QStringLiteral("answer"), [&messages](QWidget&, const QString& answer) {
        if (answer == QLatin1String("yes") || answer == QLatin1String("no"))
            messages.SetAnswer(answer == QLatin1String("yes"));
        else
            std::fprintf(stderr, "lectern: a question is answered yes or no, not %s\n", qPrintable(answer));
        return 0;
    });
    AddWindowCommand(QStringLiteral("key"), PressKey);
    AddWindowCommand(QStringLiteral("type"), TypeText);
    AddCommand(QStringLiteral("focus"), Focus);
    AddCommand(QStringLiteral("click"), Click);
    AddWindowCommand(QStringLiteral("wait"), Wait);
    AddWindowCommand(QStringLiteral("screenshot"), Screenshot);
    AddWindowCommand(QStringLiteral("screen"), ScreenScreenshot);
    AddWindowCommand(QStringLiteral("geometry"), PrintGeometry);
    AddWindowCommand(QStringLiteral("close"), [](QWidget& window, const QString&) {
        window.close();
        return 0;
    });
    AddWindowCommand(QStringLiteral("quit"), [this](QWidget&, const QString&) {
        next_ = lines_.size();
        QCoreApplication::exit(0);
        return 0;
    });
}

void ScriptRunner::AddCommand(const QString& name, ScriptCommand command)
{
    commands_[name] = {std::move(command), {}};
}

void ScriptRunner::AddWindowCommand(const QString& name, WindowCommand command)
{
    commands_[name] = {{}, std::move(command)};
}

void ScriptRunner::Start()
{
    QTimer::singleShot(0, this, &ScriptRunner::Step);
}

QWidget* ScriptRunner::PlayersDialog() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return qobject_cast<DescribedWindow*>(modal) == nullptr ? modal : nullptr;
}

DescribedWindow& ScriptRunner::ActiveWindow() const
{
    if (auto* modal = qobject_cast<DescribedWindow*>(QApplication::activeModalWidget()))
        return *modal;
    if (auto* active = qobject_cast<DescribedWindow*>(QApplication::activeWindow()); active && active->isVisible())
        return *active;
    return mainWindow_;
}

void ScriptRunner::Step()
{
    // While a line runs, its own processing of pending events must not start
    // the next line; the nested loop of a modal window it opened may.
    if (executing_ && QThread::currentThread()->loopLevel() <= executingLevel_) {
        QTimer::singleShot(1, this, &ScriptRunner::Step);
        return;
    }
    if (next_ >= lines_.size()) {
        QCoreApplication::exit(0);
        return;
    }
    const QString line = lines_[next_++].trimmed();
    const bool waits = line.startsWith(QLatin1String("@wait"));
    // A line that opens a modal window returns only when the window closes;
    // the next line is already waiting and runs inside the window's loop.
    if (!waits)
        QTimer::singleShot(0, this, &ScriptRunner::Step);
    const bool wasExecuting = executing_;
    const int wasLevel = executingLevel_;
    executing_ = true;
    executingLevel_ = QThread::currentThread()->loopLevel();
    const int delay = Execute(line);
    executing_ = wasExecuting;
    executingLevel_ = wasLevel;
    if (waits)
        QTimer::singleShot(delay, this, &ScriptRunner::Step);
}

int ScriptRunner::Execute(const QString& line)
{
    if (line.isEmpty())
        return 0;
    QWidget* dialog = PlayersDialog();
    const auto refuse = [&line] {
        std::fprintf(stderr, "lectern: %s needs a window of the course; a dialog of the player is open\n",
                     qPrintable(line));
        return 0;
    };
    if (!line.startsWith(QLatin1Char('@'))) {
        if (dialog != nullptr)
            return refuse();
        if (DescriptionEngine* engine = ActiveWindow().Engine())
            engine->RunAction(FromQString(line));
        return 0;
    }
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QString name = line.mid(1, blank < 0 ? -1 : blank - 1);
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    const auto command = commands_.find(name);
    if (command == commands_.end()) {
        QStringList known;
        for (const auto& entry : commands_)
            known << QLatin1Char('@') + entry.first;
        std::fprintf(stderr, "lectern: unknown script line: %s (known: %s)\n", qPrintable(line),
                     qPrintable(known.join(QLatin1String(", "))));
        return 0;
    }
    if (command->second.anyWindow)
        return command->second.anyWindow(dialog != nullptr ? *dialog : ActiveWindow(), argument);
    if (dialog != nullptr)
        return refuse();
    return command->second.courseWindow(ActiveWindow(), argument);
}

}  // namespace lectern
