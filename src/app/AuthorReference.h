// The course authors' reference: every type word with the keys it takes and
// every verb with its arguments, made from the player's own tables (what
// "lectern --reference" prints and the authors' guide holds).
#pragma once

#include <string>

namespace lectern {

struct EngineContext;

// Markdown, UTF-8; context holds the player's registrations.
std::string AuthorReference(const EngineContext& context);

}  // namespace lectern
