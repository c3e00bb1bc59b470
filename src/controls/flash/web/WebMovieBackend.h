// The plugin that plays Flash movies: Ruffle inside the web engine. The
// player loads it only when a course shows a movie, so that a course without
// one never loads the web engine.
#pragma once

#include "controls/flash/MovieBackend.h"

#include <QObject>

namespace lectern {

class WebMovieBackend final : public QObject, public MovieBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LECTERN_MOVIE_BACKEND_IID)
    Q_INTERFACES(lectern::MovieBackend)
public:
    WebMovieBackend();

    std::unique_ptr<MovieSurface> CreateSurface(QWidget& parent, const QString& playerFolder,
                                                MovieEvents events) override;
};

}  // namespace lectern
