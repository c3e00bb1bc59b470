#include "support/TestSupport.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace lectern::test {

TempFolder::TempFolder() = default;

std::string TempFolder::Path() const
{
    return IncludeSlash(FromQString(dir_.path()));
}

std::string TempFolder::Write(std::string_view relativeName, std::string_view bytes) const
{
    const std::string full = Path() + std::string(relativeName);
    const QString path = QString::fromStdString(ToFsPath(full).string());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return full;
}

void TempFolder::CopyFrom(const std::string& folder) const
{
    std::filesystem::copy(ToFsPath(folder), ToFsPath(Path()),
                          std::filesystem::copy_options::recursive
                              | std::filesystem::copy_options::overwrite_existing);
}

void CopyCourse(const TempFolder& target, std::string_view optionsUtf8)
{
    target.CopyFrom(LECTERN_FIXTURES "/course");
    std::string options;
    for (const std::string& line : SplitLines(Utf8ToCp1251(optionsUtf8)))
        options += line + "\r\n";
    target.Write("options.txt", options);
}

std::vector<std::string> MessageRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const QString& message : sink_.Messages())
        texts.push_back(FromQString(message));
    return texts;
}

std::vector<std::string> MessageRecorder::Utf8() const
{
    std::vector<std::string> texts;
    for (const QString& message : sink_.Messages())
        texts.push_back(message.toStdString());
    return texts;
}

ScopedCourse::ScopedCourse(const std::string& folder) : previous_(ProgramFolder())
{
    ClosePack();
    SetProgramFolder(folder);
    // As at start-up, names resolve against the course folder until an
    // archive elsewhere is opened.
    CurrentArchive().archiveFolder = ProgramFolder();
}

ScopedCourse::~ScopedCourse()
{
    ClosePack();
    SetProgramFolder(previous_);
    CurrentArchive().archiveFolder = ProgramFolder();
}

}  // namespace lectern::test
