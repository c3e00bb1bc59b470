// A small writer of Flash movies for test fixtures and the demo course: a
// header, filled shapes, buttons, frames that move them, and frame actions
// that send commands to the player (GetURL "FSCommand:...").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lectern::swf {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

enum class Compression { None, Zlib, Lzma };

// An action of a frame or a button.
struct MovieAction {
    enum class Kind { Stop, Play, Command } kind = Kind::Stop;
    std::string command;
    std::string arguments;
};
MovieAction StopAction();
MovieAction CommandAction(std::string command, std::string arguments);

class SwfWriter {
public:
    // Sizes in pixels; the frame rate in frames a second (8.8 fixed point).
    SwfWriter(int width, int height, double frameRate, int version = 8);

    void SetBackground(Colour colour);
    // A filled rectangle or a regular polygon (a round enough "circle" with
    // many sides) centred on its origin; yields its character id.
    int DefineRectangle(int width, int height, Colour fill);
    int DefinePolygon(int radius, int sides, Colour fill);
    // A button drawn by a shape that runs the actions when released over it.
    int DefineButton(int shapeId, const std::vector<MovieAction>& onRelease);

    // Puts a character at a depth, or moves what stands at the depth.
    void Place(int characterId, int depth, int x, int y);
    void Move(int depth, int x, int y);
    void AddActions(const std::vector<MovieAction>& actions);
    // Ends the current frame.
    void ShowFrame();

    int FrameCount() const { return frames_; }
    // The whole file; compressed files carry the signature CWS or ZWS.
    std::string Finish(Compression compression = Compression::None) const;

    // Writes bytes to a file; false when it cannot be written.
    static bool WriteFile(const std::string& path, const std::string& bytes);

private:
    void Tag(int code, const std::string& body);
    int NextId() { return nextId_++; }

    int width_;
    int height_;
    double frameRate_;
    int version_;
    int frames_ = 0;
    int nextId_ = 1;
    std::string tags_;
};

}  // namespace lectern::swf
