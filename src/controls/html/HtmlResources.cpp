/*
 * Turns references from a page into cp1251 names, fetches the bytes behind such names and brings
 * page text to UTF-8, with nullopt standing for a file that is not found.
 */
#include "controls/html/HtmlResources.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QFile>

// Resources of a static library are registered by hand.
static void RegisterHtmlResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside lectern.
    Q_INIT_RESOURCE(html);
}

namespace lectern {

std::string ResolveReference(std::string_view reference, std::string_view baseFolder)
{
    return ResolvePath(Utf8ToCp1251(reference), baseFolder);
}

std::optional<std::string> ReadReferencedFile(std::string_view name)
{
    if (name.empty() || !PackFileExists(name))
        return std::nullopt;
    ResourceFile pack(name);
    return pack.Bytes();
}

std::optional<StyleSheetFile> ReadStyleSheet(std::string_view name)
{
    if (auto bytes = ReadReferencedFile(name))
        return StyleSheetFile{std::string(name), std::move(*bytes)};
    const std::string fileName = FileNameOf(name);
    if (auto bytes = ReadReferencedFile(fileName))
        return StyleSheetFile{ProgramFilePath(fileName), std::move(*bytes)};
    return std::nullopt;
}

std::string DecodePageText(std::string_view bytes)
{
    // The byte order mark settles the encoding and is cut off, so it does not reach the page as a
    // character; the guess from the bytes is left for text without it.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom))
        return std::string(bytes.substr(kBom.size()));
    if (LooksLikeUtf8(bytes))
        return std::string(bytes);
    return Cp1251ToUtf8(bytes);
}

std::string MasterStyleSheet()
{
    RegisterHtmlResources();
    QFile file(QStringLiteral(":/lectern/html/master.css"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

}  // namespace lectern
