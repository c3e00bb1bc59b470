// The reading window: a plain described window from "struct_read.txt" whose
// view "html" shows a text, widened until the page fits.
#pragma once

#include "engine/uFORM.h"

#include <memory>
#include <string>

namespace lectern {

class TSkStract;
struct TEngineContext;

class TReadingWindow {
public:
    // Builds the window and loads the page; Loaded() tells whether it could.
    TReadingWindow(QWidget* owner, const TEngineContext& context, const std::string& page);
    ~TReadingWindow();

    bool Loaded() const { return loaded_; }
    TfrmFORM& Window() { return window_; }

private:
    void FitWidth();

    TfrmFORM window_;
    std::unique_ptr<TSkStract> engine_;
    bool loaded_ = false;
};

}  // namespace lectern
