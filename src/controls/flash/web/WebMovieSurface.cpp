/*
 * Shows the player page in a web view and steers it by running script functions, while MovieBridge
 * passes the page's own calls on to the owner's events. A load is kept as a pending script until
 * the page reports ready. When the render process ends, readiness is cleared and the next Load
 * starts the page again.
 */
#include "controls/flash/web/WebMovieSurface.h"

#include "controls/flash/web/MovieSchemeHandler.h"

#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace lectern {
namespace {

// The page stays on the player page: no navigation, no new windows, no
// modal boxes of its own.
class PlayerPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Frames inside the page may navigate; the main frame is held to the exact address that
    // StartPage loads.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url == QUrl(QString::fromLatin1(MovieSchemeHandler::kPlayerPage));
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    // The emulator's own log is for its developers, not for the pupil.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// Makes a script string literal: the JSON writer escapes the text inside a one-element array, then
// the brackets are cut off. The text a"b becomes ["a\"b"] and then "a\"b".
QString Quoted(const QString& text)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

}  // namespace

void MovieBridge::ready()
{
    // Set before the callback, because onReady ends in Run, which drops scripts while the bridge
    // is not ready.
    ready_ = true;
    if (onReady)
        onReady();
}

void MovieBridge::loaded(int frames, double frameRate)
{
    if (events_.loaded)
        events_.loaded(frames, frameRate);
}

void MovieBridge::command(const QString& command, const QString& arguments)
{
    if (events_.command)
        events_.command(command, arguments);
}

void MovieBridge::failed(const QString& reason)
{
    if (events_.failed)
        events_.failed(reason);
}

// The bridge is given the events_ member, which is declared first and so already filled when the
// bridge takes its reference.
WebMovieSurface::WebMovieSurface(QWidget& parent, const QString& playerFolder, MovieEvents events)
    : events_(std::move(events)),
      profile_(new QWebEngineProfile(this)),
      handler_(new MovieSchemeHandler(playerFolder, this)),
      view_(new QWebEngineView(&parent)),
      channel_(new QWebChannel(this)),
      bridge_(new MovieBridge(events_, this))
{
    profile_->installUrlSchemeHandler(MovieSchemeHandler::kScheme, handler_);
    // The page must use this profile, since the scheme handler is installed on it alone.
    auto* page = new PlayerPage(profile_, view_);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Lets a movie start with sound before the user has clicked in the page.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page->setBackgroundColor(Qt::transparent);
    channel_->registerObject(QStringLiteral("bridge"), bridge_);
    page->setWebChannel(channel_);
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    bridge_->onReady = [this] { RunPendingLoad(); };
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // With both flags cleared, the next Load starts a new page instead of waiting for
                // a dead one. The running movie is not loaded again by itself.
                bridge_->Reset();
                pageStarted_ = false;
                if (status != QWebEnginePage::NormalTerminationStatus && events_.failed)
                    events_.failed(QStringLiteral("the movie player stopped"));
            });
    StartPage();
}

// The page is a child of the view, while the profile is a child of this object and would go only
// in the QObject destructor.
WebMovieSurface::~WebMovieSurface()
{
    // The page must go before its profile.
    delete view_;
}

QWidget& WebMovieSurface::View()
{
    return *view_;
}

void WebMovieSurface::StartPage()
{
    // Set before the page is ready, so that a Load arriving in between waits rather than starting
    // the page twice.
    pageStarted_ = true;
    view_->page()->load(QUrl(QString::fromLatin1(MovieSchemeHandler::kPlayerPage)));
}

// A second Load before the page is ready replaces the first script, so only the latest movie is
// started.
void WebMovieSurface::Load(const MovieData& movie, bool play)
{
    const QString address = handler_->SetMovie(movie);
    // Both values go into one arg call: the address has percent signs of its own, which a chained
    // second call would search for place markers.
    pendingLoad_ = QStringLiteral("lecternLoad(%1, %2)").arg(Quoted(address), play ? "true" : "false");
    if (bridge_->IsReady())
        RunPendingLoad();
    else if (!pageStarted_)
        StartPage();
}

// Call only when the bridge is ready: Run would otherwise drop the script, and the reset would
// lose it.
void WebMovieSurface::RunPendingLoad()
{
    if (!pendingLoad_)
        return;
    Run(*pendingLoad_);
    // Cleared so that a page started again later does not repeat an old load.
    pendingLoad_.reset();
}

void WebMovieSurface::Play()
{
    Run(QStringLiteral("lecternPlay()"));
}

void WebMovieSurface::Pause()
{
    Run(QStringLiteral("lecternPause()"));
}

// Scripts are dropped, not queued, before the page is ready; a Play or Pause given that early has
// no effect.
void WebMovieSurface::Run(const QString& script)
{
    if (bridge_->IsReady())
        view_->page()->runJavaScript(script);
}

}  // namespace lectern
