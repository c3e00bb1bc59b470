// What a Flash control shows where movies cannot play (the plugin is not
// built in, or the course is only checked): a plain panel with the movie's
// name and its frame count from the file's header.
#pragma once

#include "controls/flash/MovieBackend.h"

#include <QWidget>

namespace lectern {

class MoviePlaceholder final : public QWidget, public MovieSurface {
public:
    explicit MoviePlaceholder(QWidget& parent);

    QWidget& View() override { return *this; }
    void Load(const MovieData& movie, bool play) override;
    void Play() override {}
    void Pause() override {}

    // The text shown: empty before a movie, else its name and frame count.
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace lectern
