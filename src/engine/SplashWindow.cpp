#include "engine/SplashWindow.h"

#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include <optional>

namespace lectern {
namespace {

QPixmap SplashPicture(const std::string& name)
{
    // Splash pictures come from the disk, not from the archive.
    const bool jpeg = LowerCase(name).ends_with(".jpg");
    const auto path = FindOnDisk(jpeg ? name : ProgramFilePath(name));
    if (!path)
        return {};
    QImageReader reader(QString::fromStdString(path->string()), jpeg ? "jpeg" : QByteArray());
    return QPixmap::fromImage(reader.read());
}

std::optional<int> NextNumber(std::string& rest)
{
    if (rest.empty())
        return std::nullopt;
    const std::string field = CutToken(rest, "*");
    try {
        // Places and sizes of the bar; its step never needs more either.
        return TextToPixels(field);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

SplashWindow::SplashWindow(std::string_view text)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    std::string rest(text);
    picture_ = SplashPicture(CutToken(rest, "*"));
    resize(picture_.isNull() ? QSize(1, 1) : picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (rest.empty())
        return;
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    // Step, left, top, width, height; reading stops at the first part that
    // is not a number and the rest keep their defaults.
    int values[] = {step_, 0, height() - 12, width(), 12};
    for (int& value : values) {
        const auto number = NextNumber(rest);
        if (!number)
            break;
        value = *number;
    }
    step_ = values[0];
    bar_->setGeometry(values[1], values[2], values[3], values[4]);
}

void SplashWindow::Advance()
{
    if (bar_ == nullptr)
        return;
    const int next = bar_->value() + step_;
    bar_->setValue(next > 100 ? step_ : next);
}

void SplashWindow::MoveToEnd()
{
    if (bar_ != nullptr)
        bar_->setValue(100);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace lectern
