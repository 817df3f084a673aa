#pragma once
// The one rounding door for amounts and prices.
//
// zaokruzi(value, d) rounds to the nearest multiple of 10^-d, an exact half going to the
// even multiple. The half is judged on the decimal value the user sees (the double written
// with 15 significant digits), not on its binary approximation: 1.005 is stored as
// 1.00499999999999989..., but it is a half and so rounds to 1.00 (even), while 1.015 rounds
// to 1.02 and -2.5 to -2. Formatting never depends on the user's locale.

namespace velmora {

double zaokruzi(double value, int decimals);

} // namespace velmora
