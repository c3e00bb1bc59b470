// A movie surface on the web engine: a web view whose page runs the Flash
// emulator (Ruffle) and talks to the player through a web channel. The page
// is made once; every movie gets a fresh emulator instance in it.
#pragma once

#include "controls/flash/MovieBackend.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace lectern {

class MovieSchemeHandler;

// The object the page's script calls.
class MovieBridge final : public QObject {
    Q_OBJECT
public:
    explicit MovieBridge(MovieEvents& events, QObject* parent) : QObject(parent), events_(events) {}

    Q_INVOKABLE void ready();
    Q_INVOKABLE void loaded(int frames, double frameRate);
    Q_INVOKABLE void command(const QString& command, const QString& arguments);
    Q_INVOKABLE void failed(const QString& reason);

    bool IsReady() const { return ready_; }
    void Reset() { ready_ = false; }
    std::function<void()> onReady;

private:
    MovieEvents& events_;
    bool ready_ = false;
};

class WebMovieSurface final : public QObject, public MovieSurface {
    Q_OBJECT
public:
    WebMovieSurface(QWidget& parent, const QString& playerFolder, MovieEvents events);
    ~WebMovieSurface() override;

    QWidget& View() override;
    void Load(const MovieData& movie, bool play) override;
    void Play() override;
    void Pause() override;

private:
    void StartPage();
    void Run(const QString& script);
    void RunPendingLoad();

    MovieEvents events_;
    QWebEngineProfile* profile_;
    MovieSchemeHandler* handler_;
    QWebEngineView* view_;
    QWebChannel* channel_;
    MovieBridge* bridge_;
    std::optional<QString> pendingLoad_;
    bool pageStarted_ = false;
};

}  // namespace lectern
