// Writing the pictures that the user asks for: a picture saved under a name
// of the user's choice, and a picture made the desktop wallpaper. The picture
// window and the image control share them.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>

namespace lectern {

struct EngineContext;

// The name the user chose, with the default extension when it has none.
std::string WithDefaultExtension(const std::string& chosen, std::string_view extension);
// Writes the bytes to the file, replacing what was there only when every byte
// reached the disk; otherwise the file stays as it was and the user is told.
bool SavePictureFile(const std::string& file, const QByteArray& bytes);
// Writes the picture as a Windows bitmap under that name in the user's data
// folder and makes that file the desktop wallpaper.
void MakeWallpaper(const EngineContext& context, const QImage& picture, std::string_view fileName);

}  // namespace lectern
