/*
 * Spells an amount in words, joined without spaces. The whole part is split into three-digit
 * groups from the lowest. `rijeci` spells each group with the gender and scale word its position
 * needs, and the cents follow as a fraction over 100.
 */
#include "reports/iznos_slovima.h"

#include "core/money.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace velmora::reports {
namespace {

enum class Rod { muski, zenski };

// Only 1 and 2 change with gender. 0 gives an empty word, so 20 ends in "dvadeset" alone.
std::string jedinica(int u, Rod rod) {
    static const std::array<const char*, 10> rijeci = {"",     "jedan", "dva",   "tri",  "četiri",
                                                       "pet",  "šest",  "sedam", "osam", "devet"};
    if (u == 1) return rod == Rod::zenski ? "jedna" : "jedan";
    if (u == 2) return rod == Rod::zenski ? "dvije" : "dva";
    return rijeci[static_cast<std::size_t>(u)];
}

std::string rijeci(int g, Rod rod) {
    static const std::array<const char*, 10> stotine = {"",       "sto",     "dvjesto",  "tristo",  "četiristo",
                                                        "petsto", "šesto",   "sedamsto", "osamsto", "devetsto"};
    static const std::array<const char*, 10> desetice = {"",        "",          "dvadeset",  "trideset",  "četrdeset",
                                                         "pedeset", "šezdeset", "sedamdeset", "osamdeset", "devedeset"};
    static const std::array<const char*, 10> naest = {"deset",    "jedanaest",  "dvanaest",   "trinaest",
                                                      "četrnaest", "petnaest",  "šesnaest",   "sedamnaest",
                                                      "osamnaest", "devetnaest"};
    // `t` is the tens digit and `u` the ones digit. Numbers from 10 to 19 take their own words
    // from `naest`.
    const int t = g % 100 / 10, u = g % 10;
    std::string r = stotine[static_cast<std::size_t>(g / 100)];
    if (t >= 2) r += std::string(desetice[static_cast<std::size_t>(t)]) + jedinica(u, rod);
    else if (t == 1) r += naest[static_cast<std::size_t>(u)];
    else r += jedinica(u, rod);
    return r;
}

// 2, 3 or 4 at the end, but not 12, 13 or 14.
bool dvaDoCetiri(int g) { return g % 10 >= 2 && g % 10 <= 4 && !(g % 100 >= 12 && g % 100 <= 14); }

std::string grupa(int g, int red) {
    switch (red) {
    case 0: return rijeci(g, Rod::zenski);
    case 1: return rijeci(g, Rod::zenski) + (dvaDoCetiri(g) ? "hiljade" : "hiljada");
    case 2: return rijeci(g, Rod::muski) + (g % 10 == 1 ? "milion" : "miliona");
    case 3:
        return rijeci(g, Rod::zenski) +
               (g % 10 == 1 && g % 100 != 11 ? "milijarda" : dvaDoCetiri(g) ? "milijarde" : "milijardi");
    default: return rijeci(g, Rod::muski) + (g % 10 == 1 ? "bilion" : "biliona");
    }
}

} // namespace

std::string iznosSlovima(double iznos) {
    if (iznos < 0) return "minus " + iznosSlovima(-iznos);
    const double cijeli = std::trunc(iznos);
    std::string rep;
    if (iznos != cijeli) {
        const auto centi = static_cast<std::int64_t>(zaokruzi(iznos * 100, 0)) % 100;
        // The joining " i " is left out unless the amount is above 1, so 0.5 reads "50/100".
        // 2021.50 reads "dvijehiljadedvadesetjedna i 50/100".
        rep = (iznos > 1 ? " i " : "") + std::to_string(centi) + "/100";
    }
    auto n = static_cast<std::int64_t>(cijeli);
    std::string tekst;
    // At most five groups are read, and a zero group adds nothing, so 0 gives an empty text.
    for (int red = 0; red < 5 && n > 0; ++red, n /= 1000) {
        const int g = static_cast<int>(n % 1000);
        if (g != 0) tekst = grupa(g, red) + tekst;
    }
    return tekst + rep;
}

} // namespace velmora::reports
