// lectern-demo-movies OUTDIR: writes the demo course's Flash movies, an
// animation of the water cycle and a diagram whose parts open lessons.
#include "swf/SwfWriter.h"

#include <cstdio>
#include <string>

namespace lectern::swf {
namespace {

constexpr Colour kSky{214, 236, 250};
constexpr Colour kSea{40, 110, 190};
constexpr Colour kSun{250, 200, 40};
constexpr Colour kCloud{245, 245, 250};
constexpr Colour kVapour{150, 200, 240};
constexpr Colour kRain{30, 80, 170};
constexpr Colour kHill{90, 160, 80};

// Vapour rises from the sea, drifts into a cloud, and falls back as rain.
std::string WaterCycle()
{
    // At 12 frames a second, the 36 frames below last three seconds.
    SwfWriter movie(400, 300, 12);
    movie.SetBackground(kSky);
    const int sea = movie.DefineRectangle(260, 70, kSea);
    const int hill = movie.DefinePolygon(110, 6, kHill);
    const int sun = movie.DefinePolygon(32, 16, kSun);
    const int cloud = movie.DefinePolygon(40, 12, kCloud);
    const int vapour = movie.DefinePolygon(7, 8, kVapour);
    const int drop = movie.DefineRectangle(4, 12, kRain);
    // Depth sets the stacking, with higher numbers drawn in front, so the sea covers the foot of
    // the hill. Move finds an object by this depth, so the numbers in the loop must match these.
    movie.Place(sun, 1, 60, 55);
    movie.Place(hill, 2, 350, 330);
    movie.Place(sea, 3, 130, 265);
    movie.Place(cloud, 4, 120, 70);
    movie.Place(cloud, 5, 150, 80);
    movie.Place(vapour, 6, 110, 230);
    movie.Place(vapour, 7, 160, 240);
    // The drops wait outside the top left corner, out of sight, until the second half of the loop
    // moves them.
    movie.Place(drop, 8, -20, -20);
    movie.Place(drop, 9, -20, -20);
    constexpr int kFrames = 36;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Each puff climbs 5 pixels a frame and starts again from the sea after 150, which the
        // first reaches at frame 30.
        const int rise = (frame * 5) % 150;
        movie.Move(6, 110 + frame, 230 - rise);
        // The 60 pixel head start keeps the puffs out of step: this one wraps at frame 18, where
        // rise is 90.
        movie.Move(7, 160 + frame, 240 - (rise + 60) % 150);
        const int drift = frame * 4;
        movie.Move(4, 120 + drift, 70);
        movie.Move(5, 150 + drift, 80);
        if (frame >= kFrames / 2) {
            // Counting from the halfway frame starts the fall at 0; by frame 35 it is 17 * 9 =
            // 153, which takes the first drop from y 110 to 263.
            const int fall = (frame - kFrames / 2) * 9;
            movie.Move(8, 250 + drift / 2, 110 + fall);
            movie.Move(9, 275 + drift / 2, 120 + fall);
        }
        movie.ShowFrame();
    }
    return movie.Finish(Compression::Zlib);
}

// Three parts of the cycle; a click on one loads its lesson into the page.
std::string CycleDiagram()
{
    SwfWriter movie(400, 200, 12);
    movie.SetBackground(kSky);
    struct Part {
        Colour colour;
        const char* page;
    };
    const Part parts[] = {
        {kSea, "html*content\\lesson04.htm"},
        {kCloud, "html*content\\lesson05.htm"},
        {kRain, "html*content\\lesson06.htm"},
    };
    int depth = 1;
    for (const Part& part : parts) {
        const int shape = movie.DefinePolygon(50, 20, part.colour);
        const int button = movie.DefineButton(shape, {CommandAction("html_load", part.page)});
        // Depth also serves as the column number, giving centres at x 70, 200 and 330; with a
        // radius of 50 that leaves 30 pixels between circles.
        movie.Place(button, depth, 70 + (depth - 1) * 130, 100);
        ++depth;
    }
    // Holds the movie on its only frame while it waits for clicks.
    movie.AddActions({StopAction()});
    movie.ShowFrame();
    return movie.Finish(Compression::Zlib);
}

}  // namespace
}  // namespace lectern::swf

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: lectern-demo-movies OUTDIR\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    using lectern::swf::SwfWriter;
    // The diagram is not built if the first write fails; if only the second fails, cycle.swf stays
    // in the folder.
    if (!SwfWriter::WriteFile(folder + "cycle.swf", lectern::swf::WaterCycle()) ||
        !SwfWriter::WriteFile(folder + "diagram.swf", lectern::swf::CycleDiagram())) {
        std::fprintf(stderr, "lectern-demo-movies: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
