/*
 * Builds a small fixed-size dialog and runs it as one blocking question. AskPageNumber creates it
 * on the stack, adjusts the prompt's font and the position before exec(), and reads Page() only
 * after acceptance; the widgets inside belong to their Qt parents and go with the dialog.
 */
#include "printing/GoToPageDialog.h"

#include "controls/SpinEdit.h"
#include "engine/WindowPlacement.h"
#include "resources/TextCodec.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace lectern {

GoToPageDialog::GoToPageDialog(QWidget* owner, int highestPage, int startPage) : QDialog(owner)
{
    setObjectName(QStringLiteral("GoPageForm"));
    const QString caption = ToQString("Перейти на страницу"_cp);
    setWindowTitle(caption);
    setFixedSize(231, 138);
    QFont look(QStringLiteral("Tahoma"));
    // The size is in pixels, like the fixed geometry around it, so the text does not grow with the
    // screen's resolution.
    look.setPixelSize(11);
    look.setBold(true);
    setFont(look);

    prompt_ = new QLabel(caption, this);
    prompt_->setGeometry(8, 8, 217, 13);
    prompt_->setAlignment(Qt::AlignCenter);
    auto* frame = new QGroupBox(this);
    frame->setGeometry(8, 32, 217, 65);
    pageField_ = new SpinEdit(*frame, "PageNum");
    pageField_->setGeometry(72, 24, 81, 23);
    pageField_->SetMinimum(1);
    // With no pages, a highestPage of 0 still gives the valid range 1 to 1.
    pageField_->SetMaximum(std::max(1, highestPage));
    pageField_->setValue(startPage);

    // setFont() took its own copy, so the dialog stays bold and only the buttons get the plain
    // font.
    look.setBold(false);
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setGeometry(40, 104, 75, 25);
    ok_->setFont(look);
    ok_->setDefault(true);
    cancel_ = new QPushButton(ToQString("Отмена"_cp), this);
    cancel_->setGeometry(120, 104, 75, 25);
    cancel_->setFont(look);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    pageField_->setFocus();
    // With the number selected, the first digit typed replaces it.
    pageField_->selectAll();
}

int GoToPageDialog::Page() const
{
    return pageField_->value();
}

std::optional<int> AskPageNumber(QWidget& owner, int highestPage, int startPage)
{
    GoToPageDialog dialog(&owner, highestPage, startPage);
    // A font set on the label itself overrides the one it inherits from the dialog.
    dialog.Prompt().setFont(owner.font());
    PlaceOnScreen(dialog, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Page();
}

}  // namespace lectern
