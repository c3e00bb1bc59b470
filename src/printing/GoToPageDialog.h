// The go-to-page dialog ("Перейти на страницу"): a page number in a spin edit
// kept between 1 and the last page, confirmed with "Ok" or Enter, cancelled
// with "Отмена" or Escape.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace lectern {

class SpinEdit;

class GoToPageDialog final : public QDialog {
    Q_OBJECT
public:
    GoToPageDialog(QWidget* owner, int highestPage, int startPage);

    QLabel& Prompt() const { return *prompt_; }
    SpinEdit& PageField() const { return *pageField_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }
    // The page number in the field.
    int Page() const;

private:
    QLabel* prompt_;
    SpinEdit* pageField_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog modally over owner, its prompt in the owner's font; the
// number chosen, or nullopt when cancelled.
std::optional<int> AskPageNumber(QWidget& owner, int highestPage, int startPage);

}  // namespace lectern
