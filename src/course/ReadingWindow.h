// The reading window: a plain described window from "struct_read.txt" whose
// view "html" shows a text, widened until the page fits.
#pragma once

#include "engine/DialogWindow.h"

#include <memory>
#include <string>

namespace lectern {

class DescriptionEngine;
struct EngineContext;

class ReadingWindow {
public:
    // Builds the window and loads the page; Loaded() tells whether it could.
    ReadingWindow(QWidget* owner, const EngineContext& context, const std::string& page);
    ~ReadingWindow();

    bool Loaded() const { return loaded_; }
    DialogWindow& Window() { return window_; }

private:
    void FitWidth();

    DialogWindow window_;
    std::unique_ptr<DescriptionEngine> engine_;
    bool loaded_ = false;
};

}  // namespace lectern
