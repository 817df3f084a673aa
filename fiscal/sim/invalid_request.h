#pragma once
// What the simulated device services share in checking a request strictly.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fiscal::sim {

// A request that breaks the format: the simulator answers it with an error.
struct InvalidRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines of an XML request after its declaration line `head`, each ended by CR LF; a
// request that does not start with the declaration or whose lines are not so ended is an
// InvalidRequest.
std::vector<std::string> linesAfterDeclaration(const std::string& bytes, std::string_view head);

// A number of a request that matched its pattern, read with a decimal point whatever the
// process locale; text that is no such number is an InvalidRequest.
double numberOf(std::string_view text);

// Bytes in code page 1250 as UTF-8; a byte the code page does not define is an InvalidRequest.
std::string cp1250ToUtf8(std::string_view bytes);

} // namespace velmora::fiscal::sim
