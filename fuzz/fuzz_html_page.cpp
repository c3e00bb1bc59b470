// Any bytes as a lesson page in the HTML renderer of the demo course: the
// page filter, the layout engine and the painting, at the top of the page and
// scrolled to its end, then the selection of everything on it.
#include "FuzzSupport.h"

#include "controls/html/HtmlRenderer.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    lectern::fuzz::UseCourse(course);

    lectern::HtmlRenderer renderer;
    renderer.resize(320, 240);
    renderer.LoadBuffer(lectern::fuzz::AsText(data, size), course + "content/");
    renderer.EnsureLayout();
    QImage picture(renderer.size(), QImage::Format_RGB32);
    renderer.render(&picture);
    renderer.SetVertPosition(renderer.VertMaxPosition());
    renderer.SetHorzPosition(renderer.HorzMaxPosition());
    renderer.render(&picture);
    (void)renderer.Title();
    renderer.SelectAll();
    (void)renderer.SelectedText();
    (void)renderer.SelectedHtml();
    for (lectern::HtmlFormControl* control : renderer.FormControls())
        (void)control->Text();
    return 0;
}
