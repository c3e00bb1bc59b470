/*
 * Gives a new context its default desktop services and keeps the tables that map words to control
 * types and verbs to handlers. The services are replaceable function members; the two printing
 * functions start empty and must be set from outside. Lookups compare the exact text, so callers
 * pass words in the same lower case in which they were added.
 */
#include "engine/EngineContext.h"

#include "engine/DescribedControl.h"
#include "platform/Shell.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QFileDialog>

namespace lectern {

EngineContext::EngineContext()
    : askOpenFileName(AskOpenFileName),
      askSaveFileName([](const std::string& proposedName, const std::string& extension) {
          // An extension of ".bmp" gives the filter "*.bmp"; an empty one gives no filter at all.
          const QString suffix = ToQString(extension);
          const QString filter = suffix.isEmpty() ? QString() : QStringLiteral("*") + suffix;
          return FromQString(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                                          ToQString(proposedName), filter));
      }),
      shellStart([](const ShellRequest& request) {
          ShellStart(ToQString(request.file), ToQString(request.parameters),
                     ToQString(request.verb), ToQString(request.folder));
      }),
      showHelp([](const std::string& file, const std::string&) {
          ShellStart(ToQString(file), QString(), QStringLiteral("open"));
      }),
      setWallpaper([](const std::string& picture) { SetWallpaper(picture, false); }),
      quit([] { QCoreApplication::exit(0); })
{
}

void EngineContext::AddControlType(std::string_view word, ControlType type)
{
    // Adding a word a second time replaces its earlier entry.
    controlTypes_[std::string(word)] = std::move(type);
}

void EngineContext::AddVerb(std::string_view verb, VerbHandler handler)
{
    verbs_[std::string(verb)] = std::move(handler);
}

const ControlType* EngineContext::FindControlType(std::string_view lowerWord) const
{
    // The returned pointer survives later additions, because unordered_map does not move its
    // elements when it rehashes.
    const auto it = controlTypes_.find(std::string(lowerWord));
    return it == controlTypes_.end() ? nullptr : &it->second;
}

const VerbHandler* EngineContext::FindVerb(std::string_view lowerVerb) const
{
    const auto it = verbs_.find(std::string(lowerVerb));
    return it == verbs_.end() ? nullptr : &it->second;
}

std::vector<std::string_view> EngineContext::ControlTypeWords() const
{
    return NamesOf(controlTypes_);
}

std::vector<std::string_view> EngineContext::VerbNames() const
{
    return NamesOf(verbs_);
}

}  // namespace lectern
