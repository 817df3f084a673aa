#pragma once
// SQL scripts: files of statements separated by ";". The splitter knows string literals
// ('…', "…", `…` with backslash escapes and doubled quotes) and comments (-- …, # …, /* … */),
// so a ";" inside a value or a comment never ends a statement. Comments are dropped,
// except the server's executable /*! … */ form, which stays in its statement.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::db {

class Connection;

std::vector<std::string> splitStatements(std::string_view script);

// Runs every statement in order; stops at the first failure (DbError names the statement's
// server message). Answers the number of statements run.
std::size_t runScript(Connection& connection, std::string_view script);

} // namespace velmora::db
