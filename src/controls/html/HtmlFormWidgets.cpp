#include "controls/html/HtmlFormWidgets.h"

#include "resources/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace lectern {
namespace {

// Buttons and lists have no read-only state of their own: they stop taking
// the mouse and the keyboard.
void SetInert(QWidget& widget, bool inert)
{
    widget.setAttribute(Qt::WA_TransparentForMouseEvents, inert);
    widget.setFocusPolicy(inert ? Qt::NoFocus : Qt::StrongFocus);
}

}  // namespace

HtmlFormWidgets::~HtmlFormWidgets()
{
    Attach(nullptr);
}

void HtmlFormWidgets::Attach(HtmlForm* form)
{
    if (form_) {
        for (const auto& field : form_->Fields())
            field->SetListener(nullptr);
    }
    for (auto& [field, widget] : widgets_)
        delete widget.data();
    widgets_.clear();
    form_ = form;
}

QWidget* HtmlFormWidgets::WidgetOf(const HtmlFormField& field) const
{
    const auto it = widgets_.find(&field);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void HtmlFormWidgets::Place(QPoint scroll)
{
    if (!form_)
        return;
    const QRect visible = host_.rect();
    // Tab goes from the page's links on through its fields in page order.
    QWidget* previous = &host_;
    for (const auto& owned : form_->Fields()) {
        HtmlFormField& field = *owned;
        const QRect box = field.Box().translated(-scroll);
        QWidget* widget = WidgetOf(field);
        const bool shown = !field.Box().isEmpty() && box.intersects(visible)
            && field.Look() != HtmlFieldLook::Hidden;
        if (!shown) {
            if (widget) {
                widget->hide();
                previous = widget;
            }
            continue;
        }
        if (!widget) {
            widget = Create(field);
            QWidget::setTabOrder(previous, widget);
        }
        widget->setGeometry(box);
        widget->show();
        previous = widget;
    }
}

QWidget* HtmlFormWidgets::Create(HtmlFormField& field)
{
    QWidget* widget = nullptr;
    switch (field.Look()) {
    case HtmlFieldLook::Radio: {
        auto* radio = new QRadioButton(&host_);
        radio->setAutoExclusive(false);
        // A click always checks; the field unchecks the others of its name.
        QObject::connect(radio, &QRadioButton::clicked, radio, [&field, radio] {
            field.SetChecked(true);
            Show(field, *radio);
        });
        widget = radio;
        break;
    }
    case HtmlFieldLook::CheckBox: {
        auto* box = new QCheckBox(&host_);
        QObject::connect(box, &QCheckBox::clicked, box,
                         [&field](bool checked) { field.SetChecked(checked); });
        widget = box;
        break;
    }
    case HtmlFieldLook::Line:
    case HtmlFieldLook::Password: {
        auto* line = new QLineEdit(&host_);
        if (field.Look() == HtmlFieldLook::Password)
            line->setEchoMode(QLineEdit::Password);
        if (field.MaxLength() > 0)
            line->setMaxLength(field.MaxLength());
        QObject::connect(line, &QLineEdit::textEdited, line,
                         [&field](const QString& text) { field.SetText(FromQString(text)); });
        widget = line;
        break;
    }
    case HtmlFieldLook::Area: {
        auto* area = new QPlainTextEdit(&host_);
        QObject::connect(area, &QPlainTextEdit::textChanged, area,
                         [&field, area] { field.SetText(FromQString(area->toPlainText())); });
        widget = area;
        break;
    }
    case HtmlFieldLook::List: {
        auto* list = new QComboBox(&host_);
        for (const std::string& option : field.Options())
            list->addItem(ToQString(option));
        QObject::connect(list, &QComboBox::activated, list,
                         [&field](int index) { field.SetSelectedIndex(index); });
        widget = list;
        break;
    }
    case HtmlFieldLook::Button:
    case HtmlFieldLook::Hidden:
        widget = new QPushButton(&host_);
        break;
    }
    widget->setFont(field.Font());
    widgets_[&field] = widget;
    field.SetListener([&field, widget] { Show(field, *widget); });
    Show(field, *widget);
    return widget;
}

void HtmlFormWidgets::Show(const HtmlFormField& field, QWidget& widget)
{
    const QSignalBlocker blocker(widget);
    widget.setEnabled(field.Enabled());
    switch (field.Look()) {
    case HtmlFieldLook::Radio:
    case HtmlFieldLook::CheckBox: {
        auto& button = static_cast<QAbstractButton&>(widget);
        button.setChecked(field.Checked());
        SetInert(button, field.ReadOnly());
        break;
    }
    case HtmlFieldLook::Line:
    case HtmlFieldLook::Password: {
        auto& line = static_cast<QLineEdit&>(widget);
        if (FromQString(line.text()) != field.Text())
            line.setText(ToQString(field.Text()));
        line.setReadOnly(field.ReadOnly());
        break;
    }
    case HtmlFieldLook::Area: {
        auto& area = static_cast<QPlainTextEdit&>(widget);
        if (FromQString(area.toPlainText()) != field.Text())
            area.setPlainText(ToQString(field.Text()));
        area.setReadOnly(field.ReadOnly());
        break;
    }
    case HtmlFieldLook::List: {
        auto& list = static_cast<QComboBox&>(widget);
        list.setCurrentIndex(field.SelectedIndex());
        SetInert(list, field.ReadOnly());
        break;
    }
    case HtmlFieldLook::Button:
    case HtmlFieldLook::Hidden:
        static_cast<QPushButton&>(widget).setText(ToQString(field.Text()));
        break;
    }
}

}  // namespace lectern
