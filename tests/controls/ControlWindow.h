// A described window built with the standard controls, for the control tests.
#pragma once

#include "controls/StandardControls.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lectern::test {

// A mouse event whose screen position is given apart from the local one.
inline void MouseAt(QWidget& widget, QEvent::Type type, QPoint local, QPoint global,
                    Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A mouse event on the widget, at a point of its own.
inline void Mouse(QWidget& widget, QEvent::Type type, QPoint local,
                  Qt::MouseButton button = Qt::LeftButton)
{
    MouseAt(widget, type, local, widget.mapToGlobal(local), button);
}

// A key pressed and released on the widget, with the text it types.
inline void Press(QWidget& widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &release);
}

// The characters typed one by one.
inline void Type(QWidget& widget, const QString& text)
{
    for (const QChar c : text)
        Press(widget, 0, c);
}

// Left clicks on the middle of a row of an item view; a double click follows
// with the events the toolkit sends for the second press.
inline void ClickRow(QAbstractItemView& view, const QRect& row, bool doubleClick = false)
{
    QWidget& area = *view.viewport();
    const QPoint middle = row.center();
    Mouse(area, QEvent::MouseButtonPress, middle);
    Mouse(area, QEvent::MouseButtonRelease, middle);
    if (!doubleClick)
        return;
    Mouse(area, QEvent::MouseButtonDblClick, middle);
    Mouse(area, QEvent::MouseButtonRelease, middle);
}

class ControlWindowTest : public ::testing::Test {
protected:
    // Builds the window from a description; more files may stand beside it.
    void Build(const std::string& description,
               const std::vector<std::pair<std::string, std::string>>& more = {})
    {
        std::vector<std::pair<std::string, std::string>> files{{"struct_test.txt", description}};
        files.insert(files.end(), more.begin(), more.end());
        // One window at a time: each sets the course folder while it lives.
        window_.reset();
        handOvers_.clear();
        callbackSet_ = false;
        window_ = std::make_unique<TestWindow>(context_, files);
    }

    DescriptionEngine& Engine() { return window_->Engine(); }
    DialogWindow& Window() { return window_->Window(); }
    MessageRecorder& Messages() { return window_->Messages(); }
    const TempFolder& Folder() const { return window_->Folder(); }

    template <class Control>
    Control& Get(const std::string& name)
    {
        auto* control = Engine().Get<Control>(name);
        if (control == nullptr)
            throw std::runtime_error("no control " + name);
        return *control;
    }

    // The messages shown so far whose text holds the part (UTF-8).
    int MessagesWith(const std::string& part)
    {
        int count = 0;
        for (const std::string& text : Messages().Utf8())
            count += text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // The actions handed to the application.
    std::vector<ActionRecord>& HandOvers()
    {
        if (!callbackSet_) {
            Engine().SetAppCallback([this](const ActionRecord& record) { handOvers_.push_back(record); });
            callbackSet_ = true;
        }
        return handOvers_;
    }

    // The action texts handed to the application so far, then forgotten.
    std::vector<std::string> TakeActions()
    {
        std::vector<std::string> texts;
        for (const ActionRecord& record : HandOvers())
            texts.push_back(record.action);
        HandOvers().clear();
        return texts;
    }

    TestContext context_{RegisterStandardControls};

private:
    std::unique_ptr<TestWindow> window_;
    std::vector<ActionRecord> handOvers_;
    bool callbackSet_ = false;
};

}  // namespace lectern::test
