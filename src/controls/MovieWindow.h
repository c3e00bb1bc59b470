// The window a movie link of a page opens ("swf"): the movie with a play or
// pause button, a stop button and a track bar. The movie's commands go to
// the engine of the window that opened it, so a movie can load the next page
// into that window's view. One movie window per window: a second link loads
// its movie into the same one.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

class QToolButton;

namespace lectern {

class DescriptionEngine;
class FlashPlayer;
class MovieBackendSource;

class MovieWindow final : public QWidget {
    Q_OBJECT
public:
    MovieWindow(DescriptionEngine& engine, std::shared_ptr<MovieBackendSource> source);

    void Open(const std::string& file);
    FlashPlayer& Player() const { return *player_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TogglePause();
    void UpdateButtons();

    FlashPlayer* player_;
    QToolButton* playButton_;
};

// Opens (or reuses) the movie window of the engine's window for a movie file.
void OpenMovieWindow(DescriptionEngine& engine, std::shared_ptr<MovieBackendSource> source,
                     const std::string& file);

}  // namespace lectern
