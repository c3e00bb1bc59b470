/*
 * Holds the tables that map type words and verbs to their handlers, and the calls that reach the
 * desktop: file dialogs, shell start, help and quit. The constructor fills those calls with
 * working defaults, while the Add methods fill the tables that the Find methods read.
 */
#include "engine/skContext.h"

#include "platform/Shell.h"
#include "resources/uCodec.h"

#include <QApplication>
#include <QFileDialog>

namespace lectern {

TEngineContext::TEngineContext()
    : askOpenFileName(AskOpenFileName),
      askSaveFileName([](const std::string& proposedName, const std::string& extension) {
          const QString suffix = ToQString(extension);
          // ".txt" gives the filter "*.txt"; an empty extension gives no filter.
          const QString filter = suffix.isEmpty() ? QString() : QStringLiteral("*") + suffix;
          return FromQString(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                                          ToQString(proposedName), filter));
      }),
      shellStart([](const TShellRequest& request) {
          ShellStart(ToQString(request.file), ToQString(request.parameters),
                     ToQString(request.verb), ToQString(request.folder));
      }),
      showHelp([](const std::string& file, const std::string&) {
          ShellStart(ToQString(file), QString(), QStringLiteral("open"));
      }),
      quit([] { QCoreApplication::exit(0); })
{
}

void TEngineContext::AddControlType(std::string_view word, TControlType type)
{
    // Adding a word again replaces its row. The word is stored as given, so it must be in lower
    // case to be found by a lower-case lookup.
    controlTypes_[std::string(word)] = std::move(type);
}

void TEngineContext::AddVerb(std::string_view verb, TVerbHandler handler)
{
    verbs_[std::string(verb)] = std::move(handler);
}

const TControlType* TEngineContext::FindControlType(std::string_view lowerWord) const
{
    const auto it = controlTypes_.find(std::string(lowerWord));
    return it == controlTypes_.end() ? nullptr : &it->second;
}

const TVerbHandler* TEngineContext::FindVerb(std::string_view lowerVerb) const
{
    // The case is not folded here; an unknown verb gives null.
    const auto it = verbs_.find(std::string(lowerVerb));
    return it == verbs_.end() ? nullptr : &it->second;
}

}  // namespace lectern
