/*
 * Gathers what the player's programs share at start-up and supplies the script lines that act on
 * pages. The handlers for "@form", "@page" and "@link" reach the active window's HTML view through
 * one lookup, while "@print" needs the window to be the print preview. Each handler returns 0, so
 * the script goes on without a delay, and a line that finds no target leaves the window as it was.
 */
#include "app/Player.h"

#include "app/ScriptRunner.h"
#include "controls/CourseMessageSink.h"
#include "controls/HtmlView.h"
#include "controls/StandardControls.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "engine/EngineVerbs.h"
#include "platform/MessageSink.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/PrintServices.h"
#include "resources/TextCodec.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace lectern {

void RegisterPlayer(EngineContext& context, PrintServices& printing)
{
    RegisterEngineVerbs(context);
    RegisterStandardControls(context);
    printing.Register(context);
}

void SpeakRussian(QCoreApplication& application)
{
    // The application owns the translator, because installing one does not hand over ownership and
    // it must outlive this function. If loading fails it is deleted at once instead of lingering
    // until the application ends.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

std::unique_ptr<MessageSink> MakeCourseMessageSink(const EngineContext& context)
{
    return std::make_unique<CourseMessageSink>(context);
}

namespace {

// Null when the window has no engine or the engine yields no view under "html", so callers test
// the result first.
HtmlView* ViewOf(DescribedWindow& window)
{
    DescriptionEngine* engine = window.Engine();
    if (engine == nullptr)
        return nullptr;
    return engine->Get<HtmlView>("html");
}

// "@form ID VALUE": a radio button selected (1) or not (0), a text field's
// text, a drop-down list's entry with that text.
int SetFormControl(DescribedWindow& window, const QString& argument)
{
    HtmlView* view = ViewOf(window);
    if (view == nullptr)
        return 0;
    // Only the first blank divides, so a text value may hold blanks itself: "name two words" gives
    // the id "name" and the value "two words". Without a blank the value is empty, which clears a
    // text field and unchecks a button.
    const qsizetype blank = argument.indexOf(QLatin1Char(' '));
    const std::string id = FromQString(blank < 0 ? argument : argument.left(blank));
    const std::string value = FromQString(blank < 0 ? QString() : argument.mid(blank + 1));
    for (HtmlFormControl* control : view->Renderer().FormControls()) {
        if (control->Attribute("id") != id)
            continue;
        switch (control->Kind()) {
        case FormControlKind::Radio:
        case FormControlKind::CheckBox:
            // Anything but exactly "1" unchecks, so "true" counts as 0.
            control->SetChecked(value == "1");
            break;
        case FormControlKind::Text:
        case FormControlKind::Select:
            control->SetText(value);
            break;
        case FormControlKind::Other:
            break;
        }
        // Only the first control with the id is set; one of the kind Other ends the search as
        // well, unchanged and without a note.
        return 0;
    }
    std::fprintf(stderr, "lectern: no form control with the id %s\n", qPrintable(ToQString(id)));
    return 0;
}

// "@page PATH": the HTML text that the view shows, in UTF-8.
int WritePage(DescribedWindow& window, const QString& path)
{
    HtmlView* view = ViewOf(window);
    if (view == nullptr)
        return 0;
    QFile file(path);
    // An existing file is overwritten. Text mode is not asked for, so line ends reach the file
    // exactly as the page has them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "lectern: cannot write the page %s\n", qPrintable(path));
        return 0;
    }
    const std::string html = view->Renderer().PageSource().html;
    file.write(html.data(), static_cast<qint64>(html.size()));
    return 0;
}

// "@link TARGET": a click on the page's link with that target.
int ClickLink(DescribedWindow& window, const QString& target)
{
    HtmlView* view = ViewOf(window);
    HtmlDocument* page = view != nullptr ? view->Renderer().Document() : nullptr;
    const std::string href = FromQString(target);
    if (page != nullptr) {
        for (const HtmlLink& link : page->Links()) {
            // The target must equal the link's href as the page holds it; a click is passed on
            // only for a link that is really there.
            if (link.href == href) {
                // Leaving the loop right after the click matters: following a link can replace the
                // page, and with it the links being walked through.
                view->Renderer().ClickLink(href);
                return 0;
            }
        }
    }
    // A window without a view or a page ends here too, with the same note as a missing link.
    std::fprintf(stderr, "lectern: no link to %s on the page\n", qPrintable(target));
    return 0;
}

// "@print": the print command of the print preview, as its button gives it.
int PressPrint(DescribedWindow& window, const QString&)
{
    auto* preview = dynamic_cast<PrintPreviewWindow*>(&window);
    if (preview == nullptr) {
        std::fprintf(stderr, "lectern: @print needs an open print preview\n");
        return 0;
    }
    preview->Engine().RunAction("print");
    return 0;
}

}  // namespace

void RegisterScriptCommands(ScriptRunner& runner)
{
    // Added as course window commands, so the runner refuses them while a dialog of the player's
    // own is open. They must be added before their lines run, or the runner reports the lines as
    // unknown and goes on.
    runner.AddCommand(QStringLiteral("form"), SetFormControl);
    runner.AddCommand(QStringLiteral("page"), WritePage);
    runner.AddCommand(QStringLiteral("link"), ClickLink);
    runner.AddCommand(QStringLiteral("print"), PressPrint);
}

void LeaveOutTheDesktop(EngineContext& context)
{
    // Call this after whatever else fills these members, since a later assignment would bring the
    // desktop back. The file questions answer with an empty name at once, and previewPrint becomes
    // null rather than an empty function, so its users have to test it before a call.
    context.headless = true;
    context.checkOnly = true;
    context.askOpenFileName = [](const std::string&) { return std::string(); };
    context.askSaveFileName = [](const std::string&, const std::string&) { return std::string(); };
    context.shellStart = [](const ShellRequest&) {};
    context.showHelp = [](const std::string&, const std::string&) {};
    context.setWallpaper = [](const std::string&) {};
    context.previewPrint = nullptr;
    context.quit = [] {};
}

}  // namespace lectern
