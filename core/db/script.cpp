#include "core/db/script.h"

#include "core/db/connection.h"

namespace velmora::db {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void finishStatement(std::string& current, std::vector<std::string>& statements) {
    auto first = current.find_first_not_of(" \t\r\n\f\v");
    if (first != std::string::npos) {
        auto last = current.find_last_not_of(" \t\r\n\f\v");
        statements.push_back(current.substr(first, last - first + 1));
    }
    current.clear();
}

} // namespace

std::vector<std::string> splitStatements(std::string_view script) {
    std::vector<std::string> statements;
    std::string current;
    std::size_t i = 0;
    const std::size_t n = script.size();
    while (i < n) {
        char c = script[i];
        // Quoted text is copied as it stands, so a ";" or comment marker inside it does not split;
        // backslash escapes do not apply between backticks.
        if (c == '\'' || c == '"' || c == '`') {
            std::size_t start = i++;
            while (i < n) {
                if (script[i] == '\\' && c != '`' && i + 1 < n) {
                    i += 2;
                } else if (script[i] == c) {
                    if (i + 1 < n && script[i + 1] == c) {
                        i += 2; // a doubled quote stands for one
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    ++i;
                }
            }
            current.append(script.substr(start, i - start));
        } else if (c == '#' || (c == '-' && i + 1 < n && script[i + 1] == '-' && (i + 2 >= n || isBlank(script[i + 2])))) {
            while (i < n && script[i] != '\n') ++i;
            // Only "#" or "--" followed by a blank or the end starts a comment, so "5--3" stays an
            // expression; the space keeps the words on either side apart.
            current += ' ';
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            bool executable = i + 2 < n && script[i + 2] == '!';
            auto end = script.find("*/", i + 2);
            std::size_t stop = end == std::string_view::npos ? n : end + 2;
            if (executable) current.append(script.substr(i, stop - i));
            else current += ' ';
            i = stop;
        } else if (c == ';') {
            // Statements holding only blanks are dropped by finishStatement, so ";;" adds nothing.
            finishStatement(current, statements);
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    // A last statement without a ";" is still kept.
    finishStatement(current, statements);
    return statements;
}

// Statements run in order; if one throws, the ones before it have already been executed and no
// count is returned.
std::size_t runScript(Connection& connection, std::string_view script) {
    std::size_t count = 0;
    for (const std::string& statement : splitStatements(script)) {
        connection.execute(statement);
        ++count;
    }
    return count;
}

} // namespace velmora::db
