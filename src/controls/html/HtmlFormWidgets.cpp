/*
 * Connects the fields of a form to native Qt widgets. Attach binds a form, and Place, run after
 * each layout or scroll, creates, moves or hides the widgets. User input travels from a widget's
 * signal to the field's setter; a change in the field comes back through its listener to Show,
 * which blocks the widget's signals so that the update does not return to the field. Attach and
 * the destructor visit the fields of the old form, so that form must still exist when they run.
 */
#include "controls/html/HtmlFormWidgets.h"

#include "resources/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace lectern {
namespace {

// Buttons and lists have no read-only state of their own: they stop taking
// the mouse and the keyboard.
void SetInert(QWidget& widget, bool inert)
{
    widget.setAttribute(Qt::WA_TransparentForMouseEvents, inert);
    widget.setFocusPolicy(inert ? Qt::NoFocus : Qt::StrongFocus);
}

// A radio button of the page: the arrow keys step through its group.
class PageRadio final : public QRadioButton {
public:
    PageRadio(QWidget& host, std::function<void(int)> step) : QRadioButton(&host), step_(std::move(step)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Arrow keys are used up here, so Qt's own arrow navigation between buttons does not run.
        // Other keys go to the base class, which decides itself whether to accept them.
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step_(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step_(1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
            return;
        }
        event->accept();
    }

private:
    std::function<void(int)> step_;
};

}  // namespace

HtmlFormWidgets::~HtmlFormWidgets()
{
    Attach(nullptr);
}

void HtmlFormWidgets::Attach(HtmlForm* form)
{
    // Listeners hold plain widget pointers, so they are removed before the widgets are deleted;
    // otherwise a later change to a field would reach a destroyed widget. A widget that Qt has
    // already destroyed reads as null in the map, and deleting null does nothing.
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
        // Boxes are in document coordinates: one at y 500 with the page scrolled by 450 stands at
        // y 50 in the host.
        const QRect box = field.Box().translated(-scroll);
        QWidget* widget = WidgetOf(field);
        const bool shown = !field.Box().isEmpty() && box.intersects(visible)
            && field.Look() != HtmlFieldLook::Hidden;
        if (!shown) {
            // A widget out of view is hidden but kept, and it still counts as a link in the tab
            // order.
            if (widget) {
                widget->hide();
                previous = widget;
            }
            continue;
        }
        if (!widget) {
            widget = Create(field);
            // The new widget goes directly behind the previous one. If A and C have widgets and B
            // between them comes into view, the order becomes A, B, C.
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
        auto* radio = new PageRadio(host_, [this, &field](int direction) { StepRadio(field, direction); });
        // All radio buttons share the host as parent, so Qt would otherwise allow a single checked
        // button across all names on the page.
        radio->setAutoExclusive(false);
        // A click always checks; the field unchecks the others of its name.
        QObject::connect(radio, &QRadioButton::clicked, radio, [&field, radio] {
            // Without auto-exclusion, a click on a checked button clears its mark. The field stays
            // checked, and Show puts the mark back.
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
        // textEdited reports typing only, not text set by the program.
        QObject::connect(line, &QLineEdit::textEdited, line,
                         [&field](const QString& text) { field.SetText(FromQString(text)); });
        widget = line;
        break;
    }
    case HtmlFieldLook::Area: {
        auto* area = new QPlainTextEdit(&host_);
        // Unlike textEdited, textChanged also fires when the program sets the text, so this
        // connection relies on the signal blocker in Show.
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
    // Place does not create widgets for hidden fields; the shared case gives every look a widget
    // for the lines below.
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

void HtmlFormWidgets::StepRadio(const HtmlFormField& from, int direction)
{
    const std::string name = from.Attribute("name");
    if (form_ == nullptr || name.empty())
        return;
    // The starting button joins the group even when disabled or read-only, since its position is
    // needed to find its neighbour. Other such buttons are skipped.
    std::vector<HtmlFormField*> group;
    for (const auto& owned : form_->Fields()) {
        HtmlFormField& field = *owned;
        if (field.Look() == HtmlFieldLook::Radio && field.Attribute("name") == name
            && ((field.Enabled() && !field.ReadOnly()) || &field == &from))
            group.push_back(&field);
    }
    const auto at = std::find(group.begin(), group.end(), &from);
    const int count = static_cast<int>(group.size());
    if (at == group.end() || count < 2)
        return;
    // Adding count keeps the remainder from going negative. In a group of three, stepping back
    // from 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives (2 + 1 + 3) % 3 = 0.
    const int index = (static_cast<int>(at - group.begin()) + direction + count) % count;
    HtmlFormField& to = *group[static_cast<std::size_t>(index)];
    to.SetChecked(true);
    // A button that has not yet been in view has no widget. Revealing its box comes first, so that
    // a Place run by the scroll can create the widget that takes the focus.
    if (reveal_)
        reveal_(to.Box());
    if (QWidget* widget = WidgetOf(to))
        widget->setFocus(Qt::TabFocusReason);
}

// The casts rely on Create having made the widget that matches the field's look, so both switches
// must change together.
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
        // While the user types, the field can call back with the text the line already shows.
        // Setting it again would move the cursor to the end, so only a different text is written.
        if (FromQString(line.text()) != field.Text())
            line.setText(ToQString(field.Text()));
        line.setReadOnly(field.ReadOnly());
        break;
    }
    case HtmlFieldLook::Area: {
        auto& area = static_cast<QPlainTextEdit&>(widget);
        // Replacing the text also resets the cursor and the undo history, so equal text is left
        // alone.
        if (FromQString(area.toPlainText()) != field.Text())
            area.setPlainText(ToQString(field.Text()));
        area.setReadOnly(field.ReadOnly());
        break;
    }
    case HtmlFieldLook::List: {
        auto& list = static_cast<QComboBox&>(widget);
        // An index of -1 leaves the list with no entry chosen.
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
