#include "course/Journal.h"

#include "course/PageText.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <unistd.h>

#include <algorithm>

namespace lectern {
namespace {

constexpr std::string_view kArrowPicture = "img src=\"img/arrow-read.gif\"";

QString DiskName(const std::string& path)
{
    return QString::fromStdString(ToFsPath(path).string());
}

// Replaces the file only once the new bytes are on the disk whole. Written
// unbuffered, so that a full disk fails the write itself: a buffered QSaveFile
// finds the failure only while committing and renames the cut file anyway.
bool ReplaceFile(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    const bool whole = file.write(bytes.data(), size) == size && file.flush()
        && file.error() == QFileDevice::NoError && file.size() == size && ::fsync(file.handle()) == 0;
    if (!whole) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A player stopped between making the new journal's temporary file and
// putting it in place leaves the file behind ("Journal.htm." and six letters
// or digits). One older than any write takes is such a leftover.
void RemoveStaleTemporaries(const QString& folder, const QString& fileName)
{
    constexpr int kSuffixLength = 6;
    constexpr qint64 kStaleSeconds = 60;
    const QDir dir(folder);
    const QString pattern = fileName + QLatin1Char('.') + QString(kSuffixLength, QLatin1Char('?'));
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-kStaleSeconds);
    for (const QFileInfo& entry : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden)) {
        const QString suffix = entry.fileName().right(kSuffixLength);
        const bool generated = std::all_of(suffix.begin(), suffix.end(),
                                           [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        if (generated && entry.lastModified() < stale)
            QFile::remove(entry.filePath());
    }
}

void ShowFailure(const std::string& text)
{
    Messages().Show(ToQString(text), MessageKind::Error);
}

}  // namespace

// The journal's folder stays inside the application-data folder whatever the
// course writes: "..", "." and empty parts of the name are left out.
std::string JournalFolderName(std::string_view dirJournal)
{
    std::string rest(dirJournal);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    std::string name;
    while (!rest.empty()) {
        const std::string part = CutToken(rest, "/");
        if (part.empty() || part == "." || part == "..")
            continue;
        name += part + "/";
    }
    return name;
}

Journal::Journal(std::string_view dirJournal)
{
    folder_ = IncludeSlash(SpecialFolderPath(SpecialFolder::ApplicationData)) + JournalFolderName(dirJournal);
    file_ = folder_ + std::string(kJournalFileName);
}

bool Journal::Exists() const
{
    return !file_.empty() && FileExists(file_);
}

bool Journal::Write(const std::vector<std::string>& lines, const std::string& failure) const
{
    const std::string message = failure + ":\r\n"_cp + file_;
    if (!QDir().mkpath(DiskName(folder_))) {
        ShowFailure(message);
        return false;
    }
    RemoveStaleTemporaries(DiskName(folder_), ToQString(kJournalFileName));
    if (!ReplaceFile(DiskName(file_), JoinLines(lines))) {
        ShowFailure(message);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> Journal::Template(const std::string& failure) const
{
    if (!PackFileExists(kJournalTemplate)) {
        ShowFailure(failure + ":\r\n"_cp + file_ + "\r\nНе найден шаблон журнала "_cp + std::string(kJournalTemplate));
        return std::nullopt;
    }
    return LoadPackStrings(kJournalTemplate);
}

bool Journal::AppendRow(std::string_view row) const
{
    if (file_.empty())
        return false;
    const std::string failure = "Не удалось записать результат теста в журнал"_cp;
    std::optional<std::vector<std::string>> lines;
    if (Exists()) {
        if (const auto bytes = ReadDiskFile(file_))
            lines = SplitLines(DecodeTextFile(*bytes));
        else
            ShowFailure(failure + ":\r\n"_cp + file_);
    } else {
        lines = Template(failure);
    }
    if (!lines)
        return false;
    std::string text = JoinLines(*lines);
    // Without the marker the row would go nowhere: the pupil is told and the
    // journal keeps what it holds.
    if (text.find(kJournalMarker) == std::string::npos) {
        ShowFailure(failure + ":\r\n"_cp + file_ + "\r\nВ журнале нет метки "_cp + std::string(kJournalMarker)
                    + ", на место которой записываются результаты"_cp);
        return false;
    }
    ReplaceAll(text, kJournalMarker, row);
    return Write(SplitLines(text), failure);
}

bool Journal::Clear() const
{
    if (file_.empty())
        return false;
    const std::string failure = "Не удалось очистить журнал"_cp;
    const auto lines = Template(failure);
    return lines && Write(*lines, failure);
}

std::vector<std::string> Journal::PageLines() const
{
    std::vector<std::string> lines;
    if (const auto bytes = Exists() ? ReadDiskFile(file_) : std::nullopt)
        lines = SplitLines(DecodeTextFile(*bytes));
    else
        lines = LoadPackStrings(kJournalTemplate);
    std::string text = JoinLines(lines);
    if (const std::size_t at = text.find(kArrowPicture); at != std::string::npos)
        text.replace(at, kArrowPicture.size(), "img src=\"" + ProgramFolder() + "Content/img/arrow-read.gif\"");
    return SplitLines(text);
}

}  // namespace lectern
