#pragma once
// The amount in words as documents print it: Bosnian cardinal words written together,
// the cents as "56/100" ("jednahiljadadvjestotridesetčetiri i 56/100").

#include <string>

namespace velmora::reports {

// A negative amount is written as its absolute value preceded by "minus " (a credit note's
// total), so the words never lose the sign the figures show.
std::string iznosSlovima(double iznos);

} // namespace velmora::reports
