/*
 * Completes file names, writes picture bytes through a temporary file, and turns an image into a
 * wallpaper file. MakeWallpaper relies on SavePictureFile for the writing and for the message on
 * failure.
 */
#include "controls/PictureFiles.h"

#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QBuffer>
#include <QSaveFile>

namespace lectern {

std::string WithDefaultExtension(const std::string& chosen, std::string_view extension)
{
    // "photo" with either "jpg" or ".jpg" gives "photo.jpg". An empty name stays empty, so callers
    // can still tell that nothing was chosen.
    if (chosen.empty() || !ExtensionOf(chosen).empty() || extension.empty())
        return chosen;
    return chosen + (extension.starts_with('.') ? "" : ".") + std::string(extension);
}

bool SavePictureFile(const std::string& file, const QByteArray& bytes)
{
    // A full disk shows only when the data are flushed: QSaveFile's commit
    // would still put the cut file in place.
    QSaveFile out(QString::fromStdString(ToFsPath(file).string()));
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush()
        && out.error() == QFileDevice::NoError;
    if (!written)
        out.cancelWriting();
    if (!written || !out.commit()) {
        Messages().Show(ToQString("Не удалось сохранить рисунок:\r\n"_cp + file), MessageKind::Information);
        return false;
    }
    return true;
}

void MakeWallpaper(const EngineContext& context, const QImage& picture, std::string_view fileName)
{
    if (picture.isNull())
        return;
    // Encoding in memory first means that a failed conversion never touches the existing file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return;
    const std::string target = WindowsFolder() + std::string(fileName);
    // The wallpaper changes only after the file is in place.
    if (SavePictureFile(target, bytes))
        context.setWallpaper(target);
}

}  // namespace lectern
