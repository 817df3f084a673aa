#pragma once
// The catalogue windows the administration window opens, by the caption of its button.

#include "catalogue/az_tab.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::documents {

struct OpisKataloga {
    std::string dugme;     // the administration window's button
    std::string naslov;    // the window's caption
    std::string tabela;    // the company table behind it
    std::string prvoPolje; // focused when a row is added or corrected
};

const std::vector<OpisKataloga>& katalozi();
const OpisKataloga* katalogZaDugme(const std::string& dugme);

// The window's logic over the company module's shared data set of its table; nothing when
// that table cannot be reached (the reason has been shown).
std::unique_ptr<catalogue::TFormAzTab> napraviKatalog(const OpisKataloga& opis, TDataModule1& dm1,
                                                      Prompt& prompt);

} // namespace velmora::documents
