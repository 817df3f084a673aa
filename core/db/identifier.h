#pragma once
// Database, table and column names that come from settings, from `baza` or from other
// stored data are checked before they are pasted into a statement: only letters, digits,
// "_" and "$" may form a name, and a qualified name has at most one dot.

#include <string>
#include <string_view>

namespace velmora::db {

bool isIdentifier(std::string_view name);
bool isQualifiedIdentifier(std::string_view name); // "name" or "database.name"

// Returns the name unchanged or throws DbError with a Bosnian message naming it.
const std::string& checkedIdentifier(const std::string& name);
const std::string& checkedQualifiedIdentifier(const std::string& name);

} // namespace velmora::db
