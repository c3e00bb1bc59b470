/*
 * Puts a Flash player into a window of its own with a play or pause button, a stop button and a
 * linked track bar. OpenMovieWindow finds or builds the window, Open loads the movie, then sizes
 * and shows the window, and keys and buttons act on the player. The buttons hold no state of their
 * own: a timer and each user action lead to UpdateButtons, which asks the player whether it is
 * playing.
 */
#include "controls/MovieWindow.h"

#include "controls/FlashPlayer.h"
#include "controls/TrackBar.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/WindowPlacement.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace lectern {
namespace {

// Lower limit for the movie area, applied to each side by itself: an 800 by 100 movie gets 800 by
// 240.
constexpr QSize kSmallest(320, 240);

}  // namespace

MovieWindow::MovieWindow(DescriptionEngine& engine, std::shared_ptr<MovieBackendSource> source)
    : QWidget(&engine.Window(), Qt::Window),
      player_(new FlashPlayer(engine, *this, "flash", std::move(source))),
      playButton_(new QToolButton(this))
{
    // Closing destroys the window, so the next movie link finds none and builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    player_->SetActionHandler([&engine](const ActionRecord& record) { engine.DoAction(record); });
    auto* stopButton = new QToolButton(this);
    stopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stopButton->setToolTip(QStringLiteral("Стоп"));
    auto* bar = new TrackBar(engine, *this, "track_bar");
    player_->LinkTrackBar(bar);

    auto* controls = new QHBoxLayout;
    controls->addWidget(playButton_);
    controls->addWidget(stopButton);
    controls->addWidget(bar, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(player_, 1);
    layout->addLayout(controls);

    connect(playButton_, &QToolButton::clicked, this, &MovieWindow::TogglePause);
    connect(stopButton, &QToolButton::clicked, this, [this] {
        player_->Rewind();
        UpdateButtons();
    });
    // Polling keeps the play button right when playback changes without a click here, for example
    // through the track bar.
    auto* refresh = new QTimer(this);
    refresh->setInterval(FlashPlayer::kFrameTimerInterval);
    connect(refresh, &QTimer::timeout, this, &MovieWindow::UpdateButtons);
    refresh->start();
    UpdateButtons();
}

void MovieWindow::Open(const std::string& file)
{
    player_->LoadMovie(file);
    // Returning before show() leaves a new window hidden, which is how OpenMovieWindow recognises
    // a failed load.
    if (player_->MovieName().empty())
        return;
    setWindowTitle(ToQString(FileNameOf(player_->MovieName())));
    // The screen limit comes last and wins over the minimum. With a work area of 1000 by 700 the
    // limit is 800 by 560, so a 1200 by 200 movie first becomes 1200 by 240, then 800 by 240.
    const QSize size = player_->MovieSize().expandedTo(kSmallest).boundedTo(WorkAreaOf(*this).size() * 4 / 5);
    resize(size.width(), size.height() + playButton_->sizeHint().height() + 8);
    // Over the window whose page opened it, as every dialog opens.
    if (isVisible())
        KeepOnScreen(*this);
    else
        PlaceOnScreen(*this, false);
    show();
    raise();
    activateWindow();
    UpdateButtons();
}

void MovieWindow::TogglePause()
{
    player_->PauseOrStepBack();
    UpdateButtons();
}

void MovieWindow::UpdateButtons()
{
    const bool playing = player_->Playing();
    playButton_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playButton_->setToolTip(playing ? QStringLiteral("Пауза") : QStringLiteral("Пуск"));
}

void MovieWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        TogglePause();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OpenMovieWindow(DescriptionEngine& engine, std::shared_ptr<MovieBackendSource> source,
                     const std::string& file)
{
    // A reused window keeps the player and source it was built with; the source passed in serves
    // only a new one.
    auto* window = engine.Window().findChild<MovieWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr)
        window = new MovieWindow(engine, std::move(source));
    window->Open(file);
    // A window that was never shown will not be closed either, so delete-on-close cannot remove
    // it.
    if (window->Player().MovieName().empty() && !window->isVisible())
        window->deleteLater();
}

}  // namespace lectern
