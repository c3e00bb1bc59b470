/*
 * Runs a top-level window whose look and behaviour come from description keys, together with the
 * stacked pages that carry its controls. One table of key handlers stores the settings, and
 * UpdateFrame turns those about frame and size into Qt window flags and limits. Qt events then
 * flow through the overrides: key presses seen by an application-wide filter go to HandleKey,
 * while resizes and state changes go on to the current engine, which may be null. Placement
 * happens once, in PlaceBeforeShow or at the first show. A modal run ends when closeEvent quits
 * its local event loop.
 */
#include "engine/DescribedWindow.h"

#include "engine/DescriptionEngine.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "engine/Skin.h"
#include "engine/WindowPlacement.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace lectern {
namespace {

std::vector<std::string> NameList(std::string_view text)
{
    // CutToken shortens rest on each pass, which is what ends the loop, and pieces that are blank
    // after trimming are dropped. The text " Ok ; ;Close" gives "ok" and "close".
    std::vector<std::string> names;
    std::string rest(text);
    while (!rest.empty()) {
        std::string name = Trim(CutToken(rest, ";"));
        if (!name.empty())
            names.push_back(LowerCase(name));
    }
    return names;
}

// Show effects by name; names the player does not know show none.
bool IsFadeEffect(std::string_view name)
{
    static const std::string_view kFades[] = {"fade", "blend", "alpha", "dissolve", "appear"};
    const std::string lowered = LowerCase(name);
    return std::find(std::begin(kFades), std::end(kFades), lowered) != std::end(kFades);
}

// A window is placed by its own size keys; docking and anchors are for
// controls.
bool IgnoredCommonKey(std::string_view key)
{
    return key == "align" || key == "anchor";
}

}  // namespace

WindowPage::WindowPage(QWidget& parent, std::string name)
    : QWidget(&parent), DescribedControl(*this, std::move(name)), host_(new DockingHost(*this))
{
}

void WindowPage::mousePressEvent(QMouseEvent* event)
{
    if (auto* form = qobject_cast<DescribedWindow*>(window()))
        form->DragHandler(event->button());
    QWidget::mousePressEvent(event);
}

PageContainer::PageContainer(QWidget& parent)
    : QWidget(&parent), DescribedControl(*this, "pages"), host_(new DockingHost(*this))
{
}

// Docks the new page to fill the container and shows it only when its index equals current_. With
// current_ still 0, the first page has index 1 - 1 = 0 and is shown, while a second has index 1
// and stays hidden until SetCurrentIndex picks it.
WindowPage& PageContainer::AddPage(std::string name)
{
    auto* page = new WindowPage(*this, std::move(name));
    pages_.push_back(page);
    host_->Add(*page);
    page->SetAlign(Docking::Client);
    page->SetShown(static_cast<int>(pages_.size()) - 1 == current_);
    return *page;
}

void PageContainer::SetCurrentIndex(int index)
{
    // CurrentPage indexes pages_ with current_ unchecked, so an index outside 0 to PageCount() - 1
    // is ignored here rather than stored. An empty container accepts no index, and CurrentPage
    // must not be called on it.
    if (index < 0 || index >= PageCount())
        return;
    current_ = index;
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->SetShown(i == current_);
}

DescribedWindow::DescribedWindow(QWidget* owner, std::string windowName)
    : QWidget(owner, Qt::Window), DescribedControl(*this, std::move(windowName))
{
    new DockingHost(*this);
    // A closed window has to stay alive, because ShowModal still reads modalResult_ after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
    UpdateFrame();
}

DescribedWindow::~DescribedWindow()
{
    qApp->removeEventFilter(this);
}

DockingHost* DescribedWindow::ChildHost()
{
    return HostOf(this);
}

PageContainer& DescribedWindow::EnsurePages()
{
    if (pages_ == nullptr) {
        pages_ = new PageContainer(*this);
        HostOf(this)->Add(*pages_);
        pages_->SetAlign(Docking::Client);
    }
    return *pages_;
}

int DescribedWindow::CurrentPageIndex() const
{
    return pages_ == nullptr ? -1 : pages_->CurrentIndex();
}

void DescribedWindow::ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    if (key == "visible") {
        // The owner shows the window once it is built.
        wantsVisible_ = TextToBool(value, true);
        return;
    }
    if (IgnoredCommonKey(key))
        return;
    if (key == "top" || key == "left")
        placed_ = true;
    DescribedControl::ApplyCommonKey(key, value, engine);
}

// Built on the first call and shared by all described windows. The string_view keys point at
// literals, which live as long as the program. Some handlers reach beyond their window: title, ico
// and the hint colours change application-wide Qt settings, while save_pos, reg_dat and others
// hand the value to the engine.
const KeyTable<DescribedWindow>& DescribedWindow::FormKeys()
{
    static const KeyTable<DescribedWindow> kFormKeys = {
        {"caption", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) { f.setWindowTitle(ToQString(v)); }},
        {"title", [](DescribedWindow&, const std::string& v, DescriptionEngine&) {
             QGuiApplication::setApplicationDisplayName(ToQString(v));
         }},
        {"but_help", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             f.helpButton_ = true;
             f.helpAction_ = v;
         }},
        {"save_pos", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) {
             e.SetKeepPosition(TextToBool(v, false));
         }},
        {"min_width", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             f.minimumFrame_.setWidth(TextToPixels(v));
         }},
        {"min_height", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             f.minimumFrame_.setHeight(TextToPixels(v));
         }},
        {"action_resize", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) {
             e.SetActionOnResize(TextToBool(v, false));
         }},
        {"dialog", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             // This key sets escClose_ too, and type keys are applied from the first line to the
             // last, so the later line wins. A dialog line followed by esc_close off leaves Esc
             // not closing the window; in the reverse order dialog turns it back on.
             f.dialog_ = TextToBool(v, false);
             f.escClose_ = f.dialog_;
         }},
        {"splash", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) { e.ShowSplash(v); }},
        {"action", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) { f.windowAction_ = v; }},
        {"reg_dat", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) { e.SetRegistryPath(v); }},
        {"size", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) { f.sizeable_ = TextToBool(v, true); }},
        {"moving", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) { f.movable_ = TextToBool(v, false); }},
        {"esc_close", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             f.escClose_ = TextToBool(v, false);
         }},
        {"splash_close_auto", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) {
             e.SetCloseSplashAuto(TextToBool(v, true));
         }},
        {"hint_color", [](DescribedWindow&, const std::string& v, DescriptionEngine&) {
             QPalette palette = QToolTip::palette();
             palette.setColor(QPalette::ToolTipBase, ToQColor(TextToColor(v)));
             QToolTip::setPalette(palette);
         }},
        {"hint_font_color", [](DescribedWindow&, const std::string& v, DescriptionEngine&) {
             QPalette palette = QToolTip::palette();
             palette.setColor(QPalette::ToolTipText, ToQColor(TextToColor(v)));
             QToolTip::setPalette(palette);
         }},
        {"message_font", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             FontSpec font{f.messageFont_, 0};
             f.messageFont_ = ApplyFontText(font, v).font;
         }},
        {"help_id", [](DescribedWindow&, const std::string& v, DescriptionEngine& e) { e.SetHelpContext(v); }},
        {"effect", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) { f.showEffect_ = v; }},
        {"but_max", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             for (std::string& name : NameList(NthField(v, 1)))
                 f.maximisedButtons_.push_back(std::move(name));
             for (std::string& name : NameList(NthField(v, 2)))
                 f.normalButtons_.push_back(std::move(name));
         }},
        {"hide_caption", [](DescribedWindow& f, const std::string& v, DescriptionEngine&) {
             f.hideCaption_ = TextToBool(v, true);
         }},
        {"skin", [](DescribedWindow& f, const std::string& v, DescriptionEngine& e) {
             ApplyWindowSkin(f, v, e.Skins());
         }},
        {"ico", [](DescribedWindow&, const std::string& v, DescriptionEngine&) {
             const auto path = FindOnDisk(ProgramFilePath(v));
             if (path)
                 QApplication::setWindowIcon(QIcon(QString::fromStdString(path->string())));
         }},
    };
    return kFormKeys;
}

void DescribedWindow::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(FormKeys(), *this, key, value, engine);
}

std::vector<std::string_view> DescribedWindow::KeyNames()
{
    std::vector<std::string_view> names = KeyNamesOf(FormKeys());
    for (std::string_view common : CommonKeyNames()) {
        if (!IgnoredCommonKey(common))
            names.push_back(common);
    }
    // The engine reads the page colour itself.
    names.push_back("color");
    return SortedNames(std::move(names));
}

void DescribedWindow::KeysApplied(DescriptionEngine&)
{
    UpdateFrame();
}

void DescribedWindow::AddWindowFlags(Qt::WindowFlags flags)
{
    // The flags are kept in a member because UpdateFrame builds the whole flag set anew on each
    // call and would otherwise lose them.
    extraFlags_ |= flags;
    UpdateFrame();
}

void DescribedWindow::UpdateFrame()
{
    Qt::WindowFlags flags = Qt::Window | extraFlags_;
    if (hideCaption_) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!dialog_)
            flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog_ && sizeable_)
            flags |= Qt::WindowMaximizeButtonHint;
        if (helpButton_)
            flags |= Qt::WindowContextHelpButtonHint;
    }
    // setWindowFlags hides a visible widget, so the state is read first and the window is shown
    // again at the end. Without that, a flag change on an open window would make it vanish.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (dialog_ || !sizeable_) {
        // Minimum and maximum both become the size the window has at this moment. The other branch
        // must therefore lift the maximum again, or a window once fixed could not grow.
        setFixedSize(size());
    } else {
        // minimumFrame_ starts as QSize(), which is -1 by -1. With only min_width given as 300 it
        // is 300 by -1, and expandedTo raises that to 300 by 0.
        setMinimumSize(minimumFrame_.expandedTo(QSize(0, 0)));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (shown)
        show();
}

// Blocks in a local event loop until closeEvent quits it. The result is reset to 0 first, so a
// close that does not go through CloseWithResult, such as Esc, returns 0. While the loop runs, the
// thread's loop level is one higher, so actions started inside count their nesting apart from the
// one that opened the window. modalLoop_ is cleared afterwards because loop is a local object that
// a later close must not reach.
int DescribedWindow::ShowModal()
{
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
    return modalResult_;
}

void DescribedWindow::CloseWithResult(int result)
{
    // Both values are set before close(), which leads to closeEvent and ends ShowModal's loop.
    // tag_ still holds the result when the next ShowModal resets modalResult_ to 0.
    modalResult_ = result;
    tag_ = result;
    close();
}

void DescribedWindow::DragHandler(Qt::MouseButton button)
{
    if (!movable_ || isMaximized() || button != Qt::LeftButton)
        return;
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
}

// Tries the derived window's own keys, then the hot keys for the current page, then Esc, F1 and
// two Ctrl+Alt combinations. A hot key does not end the search: if Esc is both a hot key and the
// closing key, its action runs and the window closes as well. acted carries the hot key's success
// to the later returns.
bool DescribedWindow::HandleKey(int keyCode, Qt::KeyboardModifiers modifiers)
{
    if (HandleOwnKey(keyCode, modifiers))
        return true;
    const VirtualKeyPress press = KeyPressFromQt(keyCode, modifiers);
    bool acted = false;
    if (engine_ != nullptr) {
        if (const HotKey* hotKey = HotKeys().FindHotKey(press.key, press.shift, CurrentPageIndex())) {
            ActionRecord record;
            record.action = hotKey->action;
            engine_->DoAction(record);
            acted = true;
        }
    }
    if (keyCode == Qt::Key_Escape && escClose_) {
        close();
        return true;
    }
    if (keyCode == Qt::Key_F1 && helpButton_ && engine_ != nullptr) {
        // The frame has no help button here: F1 stands for it.
        ActionRecord record;
        record.action = helpAction_;
        record.x = QCursor::pos().x();
        record.y = QCursor::pos().y();
        QApplication::processEvents();
        engine_->DoAction(record);
        return true;
    }
    const Qt::KeyboardModifiers exact = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (exact != (Qt::ControlModifier | Qt::AltModifier) || engine_ == nullptr)
        return acted;
    const EngineContext& context = engine_->Context();
    if (keyCode == Qt::Key_Q) {
        // The first argument is the program itself and is dropped, as the file is passed
        // separately. The others are put in quotes before joining, so that a name with a space,
        // such as my course.ini, stays one argument in the new process.
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeFirst();
        for (QString& argument : arguments)
            argument = QLatin1Char('"') + argument + QLatin1Char('"');
        context.shellStart({FromQString(QCoreApplication::applicationFilePath()),
                            FromQString(arguments.join(QLatin1Char(' '))), "open", {}});
        context.quit();
        return true;
    }
    if (keyCode == Qt::Key_E && ProgramDriveKind() != DriveKind::CdRom) {
        context.shellStart({ProgramFilePath(descriptionFile_), {}, "open", {}});
        return true;
    }
    return acted;
}

// Installed on the application, this also sees key presses meant for other windows. When the focus
// lies outside this window, first is the window itself, so a press delivered to another window's
// control matches nothing here.
bool DescribedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key travels up from the focused control to the window; the key
        // handler sees it once, where it arrives first.
        QWidget* first = QApplication::focusWidget();
        if (first == nullptr || first->window() != this)
            first = this;
        // A key the window acted on is used up: the focused control would
        // act on it a second time (Ctrl+Down in the table of contents).
        if (watched == first) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (HandleKey(key->key(), key->modifiers()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DescribedWindow::resizeEvent(QResizeEvent* event)
{
    // The boundaries are recorded before Realign and WindowResized, because those lay the controls
    // out again. spontaneous() is true only for events that come from the window system, so a
    // resize() made by the program skips that step.
    QWidget::resizeEvent(event);
    // A resize by the user keeps the boundaries moved inside the window.
    if (engine_ != nullptr && event->spontaneous())
        engine_->KeepBoundaries();
    if (DockingHost* host = HostOf(this))
        host->Realign();
    if (engine_ != nullptr)
        engine_->WindowResized(width(), height());
}

void DescribedWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && engine_ != nullptr)
        engine_->ApplyMaximiseButtons();
}

bool DescribedWindow::event(QEvent* event)
{
    // Only now does the window system know the frame: a title bar may have
    // pushed the window past the screen's edge.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        KeepOnScreen(*this);
    }
    return QWidget::event(event);
}

void DescribedWindow::PlaceBeforeShow()
{
    if (shownOnce_ || isVisible())
        return;
    // Setting the flag here keeps showEvent from placing the window a second time, so a move made
    // between this call and the show is kept.
    shownOnce_ = true;
    PlaceOnScreen(*this, placed_);
    // A hidden window has no resize event until it is shown.
    if (DockingHost* host = HostOf(this))
        host->Realign();
    if (engine_ != nullptr)
        engine_->SizePanels();
}

void DescribedWindow::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        PlaceOnScreen(*this, placed_);
    }
    QWidget::showEvent(event);
    // Window systems without translucent windows (the offscreen one) show
    // the window at once.
    if (!effectPlayed_ && IsFadeEffect(showEffect_)
        && QGuiApplication::platformName() != QLatin1String("offscreen"))
        PlayShowEffect();
}

// The flag makes the fade run once, however often the window is hidden and shown, including the
// second show() in UpdateFrame. The animation belongs to the window and deletes itself when its
// 500 ms are over.
void DescribedWindow::PlayShowEffect()
{
    effectPlayed_ = true;
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(500);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void DescribedWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
}

void DescribedWindow::mousePressEvent(QMouseEvent* event)
{
    DragHandler(event->button());
    QWidget::mousePressEvent(event);
}

}  // namespace lectern
