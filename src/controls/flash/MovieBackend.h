// The seam between the Flash control and what really plays movies: a plugin
// (loaded only when a course shows a movie) implements MovieBackend and
// gives each control a MovieSurface. Header only, so that the plugin shares
// no code, only this contract, with the player.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace lectern {

// A movie as it is handed to a player: its bytes (already checked and
// prepared) and the folder its relative requests are resolved in.
struct MovieData {
    QByteArray bytes;
    QString fileName;  // the file's own name, for the address of the movie
    QString folder;    // absolute, ends in "/"
};

// What a surface reports; each may be empty. Called on the UI thread, never
// from inside a call of the control.
struct MovieEvents {
    // The player has read the movie: frame count and frames a second.
    std::function<void(int frames, double frameRate)> loaded;
    // The movie sent a command (FSCommand).
    std::function<void(const QString& command, const QString& arguments)> command;
    // The movie cannot go on (a broken movie, a player that stopped).
    std::function<void(const QString& reason)> failed;
};

// One movie player inside a control.
class MovieSurface {
public:
    virtual ~MovieSurface() = default;
    // The widget that shows the movie, a child of the control.
    virtual QWidget& View() = 0;
    // Replaces the movie shown; it starts playing when play is true and
    // waits at its first frame otherwise.
    virtual void Load(const MovieData& movie, bool play) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
};

class MovieBackend {
public:
    virtual ~MovieBackend() = default;
    // A surface inside parent; playerFolder holds the emulator's files.
    virtual std::unique_ptr<MovieSurface> CreateSurface(QWidget& parent, const QString& playerFolder,
                                                        MovieEvents events) = 0;
};

}  // namespace lectern

#define LECTERN_MOVIE_BACKEND_IID "org.lectern.MovieBackend/1"
Q_DECLARE_INTERFACE(lectern::MovieBackend, LECTERN_MOVIE_BACKEND_IID)
