#pragma once
// The fiscal journal's entries of one document and kind, as the fiscal tests compare them.

#include "fiscal/fiskalni_dnevnik.h"

#include <string>
#include <vector>

namespace velmora::fiscal::testing {

// Oldest first, each as "outcome/receipt number".
inline std::vector<std::string> outcomes(const FiskalniDnevnik& journal, int id, const std::string& kind) {
    std::vector<std::string> list;
    for (const ZapisDnevnika& z : journal.zapisi(id, kind))
        list.push_back(z.ishod + "/" + std::to_string(z.brojRacuna));
    return list;
}

} // namespace velmora::fiscal::testing
