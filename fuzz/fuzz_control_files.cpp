// Any bytes as the file that the controls of a window load: the tree files
// of both trees, the lines of a list and a combo box, the cells of both
// grids, the stripes of a diagram, the pictures of a strip, an image and an
// animation, a page, and the skin of the window and of a button. The window
// is built and every action of it run, the tree walked by its buttons.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kDescription =
    "[w]\r\ntype=form\r\nwidth=640\r\nheight=480\r\nskin=fuzz.dat\r\n"
    "[html]\r\ntype=html\r\nalign=right\r\nwidth=200\r\nload=fuzz.dat\r\n"
    "[next]\r\ntype=sp_button\r\nleft=150\r\ntop=0\r\naction=tree_next*toc\r\n"
    "[prev]\r\ntype=sp_button\r\nleft=180\r\ntop=0\r\naction=tree_prev*toc\r\n"
    "[toc]\r\ntype=tree\r\nleft=0\r\ntop=0\r\nwidth=150\r\nheight=150\r\nload=fuzz.dat\r\naction=html_load*html\r\n"
    "link_html=html\r\nbut_next=next\r\nbut_prev=prev\r\n"
    "[contents]\r\ntype=tree_ex\r\nleft=0\r\ntop=150\r\nwidth=150\r\nheight=150\r\nload=fuzz.dat\r\n"
    "action=html_load*html\r\n"
    "[list]\r\ntype=list_box\r\nleft=150\r\ntop=30\r\nwidth=100\r\nheight=80\r\nload=fuzz.dat\r\n"
    "action=html_load*html\r\n"
    "[combo]\r\ntype=combo_box\r\nleft=150\r\ntop=120\r\nwidth=100\r\nload=fuzz.dat\r\naction=html_load*html*insert\r\n"
    "[grid]\r\ntype=grid\r\nleft=0\r\ntop=300\r\nwidth=200\r\nheight=100\r\nload=fuzz.dat\r\n"
    "[cells]\r\ntype=html_grid\r\nleft=200\r\ntop=300\r\nwidth=200\r\nheight=100\r\nload=fuzz.dat\r\n"
    "[chart]\r\ntype=diagram\r\nleft=250\r\ntop=30\r\nwidth=150\r\nheight=100\r\nload=fuzz.dat\r\n"
    "[photo]\r\ntype=image\r\nleft=250\r\ntop=150\r\nwidth=100\r\nheight=100\r\nload=fuzz.dat\r\n"
    "[strip]\r\ntype=list_img\r\nleft=0\r\ntop=400\r\nwidth=300\r\nheight=60\r\nload=fuzz.dat\r\n"
    "action=img_load*photo\r\n"
    "[moving]\r\ntype=gif\r\nleft=350\r\ntop=150\r\nwidth=50\r\nheight=50\r\nload=fuzz.dat\r\n"
    "[button]\r\ntype=button\r\nleft=350\r\ntop=220\r\nskin=default*fuzz.dat\r\naction=treeex_next*contents\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    static const std::string description = "struct_files.txt";
    lectern::fuzz::UseCourse(course);
    static const bool written = (lectern::fuzz::WriteFile(course + description, kDescription), true);
    (void)written;
    lectern::fuzz::WriteFile(course + "fuzz.dat", lectern::fuzz::AsText(data, size));
    lectern::fuzz::RunDialogDescription(description);
    return 0;
}
