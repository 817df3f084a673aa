#pragma once
// Breaking a long value into the lines of a multi-line item, and centring a line in the
// item's width. Widths count characters, not bytes.

#include <string>
#include <vector>

namespace velmora::reports {

// Lines of at most `sirina` characters, broken after a tab, blank, ",", "-" or "." where
// one falls inside the line, else inside the word. Every line is kept, however many.
std::vector<std::string> prelomiTekst(const std::string& tekst, int sirina);

// The trimmed line with half the free space (rounded down) on the left and the rest on the
// right; a longer line keeps its last `sirina` characters.
std::string centrirajRed(const std::string& red, int sirina);

} // namespace velmora::reports
