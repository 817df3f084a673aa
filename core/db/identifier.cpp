/*
 * Checks database, table and column names before they are pasted into statements. A name is 1 to
 * 64 ASCII letters, digits, "_" or "$", and a qualified name is two such names joined by one dot.
 * The checked forms throw DbError with code 0, or else return the same reference, so they can be
 * used inline.
 */
#include "core/db/identifier.h"

#include "core/db/error.h"

#include <algorithm>

namespace velmora::db {

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    });
}

// The name is split at its first dot, so in "a.b.c" the second part "b.c" fails and the whole name
// is refused.
bool isQualifiedIdentifier(std::string_view name) {
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return isIdentifier(name);
    return isIdentifier(name.substr(0, dot)) && isIdentifier(name.substr(dot + 1));
}

const std::string& checkedIdentifier(const std::string& name) {
    if (!isIdentifier(name)) throw DbError(0, "Neispravan naziv baze, tabele ili polja: \"" + name + "\"");
    return name;
}

const std::string& checkedQualifiedIdentifier(const std::string& name) {
    if (!isQualifiedIdentifier(name)) throw DbError(0, "Neispravan naziv baze, tabele ili polja: \"" + name + "\"");
    return name;
}

} // namespace velmora::db
