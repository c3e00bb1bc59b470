// Serves the pages of the movie player from the address scheme "lectern":
// the player page and its scripts from the plugin's resources, the Flash
// emulator's files from its folder, and the movie with the files beside it
// (never a file outside the movie's folder).
#pragma once

#include "controls/flash/MovieBackend.h"

#include <QWebEngineUrlSchemeHandler>

namespace lectern {

class MovieSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    static constexpr const char* kScheme = "lectern";
    static constexpr const char* kPlayerPage = "lectern://player/player.html";

    MovieSchemeHandler(QString playerFolder, QObject* parent);

    // Registers the scheme with the web engine; before its first profile.
    static void RegisterScheme();

    // Serves this movie (and the files beside it) from now on; yields the
    // movie's address, new for every call.
    QString SetMovie(const MovieData& movie);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString playerFolder_;
    MovieData movie_;
    QString moviePrefix_;
    int generation_ = 0;
};

}  // namespace lectern
