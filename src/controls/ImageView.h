// The image of descriptions ("image"): a picture read through the archive,
// fitted to its container with smooth scaling when fitting is on, within its
// scale limits, and fitted again when the container changes size. It loads
// other pictures, saves its picture as JPEG, makes it the wallpaper, prints it,
// and dispatches its action when clicked.
#pragma once

#include "engine/DescribedControl.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>

class QMenu;

namespace lectern {

// The limits of a fit's scale factor; 0 is no limit.
struct ScaleLimits {
    double minimum = 0;
    double maximum = 0;
};

// Where a fit lands: the picture's new size and the last factor applied. A
// container of 2 pixels or less either way leaves no room for a fit.
struct PictureFit {
    QSize size;
    double scale = 0;
    bool Valid() const { return scale > 0; }
};

// The picture takes the container's width less 2 pixels, kept within the
// limits, and shrinks further, proportions kept, when it is then taller than
// the container's height less 2 pixels. The result never holds more pixels
// than a picture may have when decoded.
PictureFit FitPictureSize(QSize picture, QSize container, ScaleLimits limits);

class ImageView final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "image";
    static std::vector<std::string_view> KeyNames();

    ImageView(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    bool BuildClickAction(ActionRecord& record) override;
    // Fitting is off while the window closes or changes between maximised and
    // normal; a second suspension before the resumption forgets the mode.
    void SuspendFit() override;
    void ResumeFit() override;

    // Shows the picture of that name; the same name again does nothing.
    void LoadPicture(const std::string& name);
    // Fits the picture, replaced by its resampled copy, into the container and
    // gives the control the fitted size; true when the picture changed size.
    // With check, only while fitting is on.
    bool FitPicture(QImage& picture, bool check);
    // Whether a fit now would give a size other than that of the picture shown.
    bool NeedsRefit() const;
    void SetFit(bool on);
    bool Fit() const { return fit_; }
    bool FitSuspended() const { return fitSuspended_; }

    // The verbs: the picture saved as JPEG where the user chooses, made the
    // desktop wallpaper, printed through the print preview.
    void SaveAs();
    void MakeWallpaper();
    void Print();

    const std::string& PictureName() const { return pictureName_; }
    QSize NaturalSize() const { return natural_; }
    const QImage& Shown() const { return shown_; }
    ScaleLimits Limits() const { return limits_; }
    bool Centred() const { return centred_; }
    const std::string& Action() const { return action_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend struct ImageViewKeys;

    // Runs whenever the control or its container changes size.
    void Resized();
    // A fit made outside the resize handler, which it would otherwise start.
    bool FitOutsideResize(QImage& picture);
    void FitAndShow(QImage picture);
    void Centre();
    void SetSize(QSize size);
    QSize ContainerSize() const;
    void Show(QImage picture);

    DescriptionEngine& engine_;
    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    std::string pictureName_;
    QImage shown_;
    QSize natural_{0, 0};
    ScaleLimits limits_;
    bool fit_ = false;
    bool fitSuspended_ = false;
    bool savedFit_ = false;
    bool resizing_ = false;
    bool centred_ = false;
    bool moveWindow_ = false;
    QPointer<QMenu> menu_;
};

}  // namespace lectern
