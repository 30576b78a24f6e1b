// Korvo::LocalizeQuery: whether the platform language has a language table of
// its own, for the services that pick a per-language section of their files
// (the share text, the promoted-app list). The UI toolkit's localisation
// decides this once it is built; the services sit below it and ask through this
// query instead, which the application points at the localisation object.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Korvo {
namespace LocalizeQuery {

// True when the tables of the platform language are in use. Without a query
// set, true when the platform language (CEnviroment::GetLanguage) is "en" or
// names a non-empty language table (its code followed by ".xml", read under
// its ".cpt" name), the rule the localisation object applies.
bool IsLocalize();

// Replaces the query (null restores the built-in rule).
void Set(std::function<bool()> query);

// The built-in rule for a language code.
bool HasOwnTable(const std::string& language);

}  // namespace LocalizeQuery
}  // namespace Korvo
