#pragma once
// Numbers as settings and the user write them: a decimal comma ("0,05", "1,10"). A decimal
// point is read as well, since older rows and hand edits use it. Never locale-dependent.

#include <optional>
#include <string>

namespace velmora {

std::optional<double> procitajBroj(const std::string& text);
// Fixed decimals with a decimal comma: napisiBroj(1.05, 2) == "1,05".
std::string napisiBroj(double value, int decimals);

} // namespace velmora
