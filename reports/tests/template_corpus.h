#pragma once
// Generated PDF page templates that attack the template reader: malformed and looping page
// trees, deep nesting, huge dictionaries and arrays, broken cross-reference tables and
// streams, and byte-level mutations of valid templates. Each case says what the writer must
// do with it; a mutation may go either way but must never crash or run away.

#include <string>
#include <vector>

namespace velmora::pdf::testing {

enum class Expected {
    Opens,   // the template is used and the document written
    Refused, // PdfError with the user's message
    Either,  // a mutation: opens or is refused
};

struct CorpusCase {
    std::string name;
    std::string bytes;
    Expected expected;
};

std::vector<CorpusCase> TemplateCorpus();

// Uses the template as a report does: writes on its first page, adds a page from the model,
// saves. Answers "" when the document was written, else the message of the PdfError.
std::string UseTemplate(const std::string& templateFile, const std::string& outputFile);

} // namespace velmora::pdf::testing
