#include "documents/katalozi.h"

#include "core/data_module.h"
#include "documents/az_partner.h"

namespace velmora {

const std::vector<OpisKataloga>& katalozi() {
    static const std::vector<OpisKataloga> opisi = {
        {"PLAĆANJE", "AŽURIRANJE PLAĆANJA", "placanje", "opis"},
        {"PARTNER", TFormAzPartner::naslovProzora, "partner", "naziv"},
        {"Vrste izlaznih faktura", "VRSTE IZLAZNIH FAKTURA", "vif", "opis"},
        {"Tipovi akciznih markica", "Ažuriranje tipova akciznih markica", "tipakmar", "opis"},
        {"USLUGA", "AŽURIRANJE USLUGA", "usluga", "barkod"},
    };
    return opisi;
}

const OpisKataloga* katalogZaDugme(const std::string& dugme) {
    for (const OpisKataloga& opis : katalozi())
        if (opis.dugme == dugme) return &opis;
    return nullptr;
}

std::unique_ptr<TFormAzTab> napraviKatalog(const OpisKataloga& opis, TDataModule1& dm1, Prompt& prompt) {
    db::DataSet& podaci = dm1.tabela(opis.tabela);
    if (opis.tabela == "partner") return std::make_unique<TFormAzPartner>(podaci, dm1.konekcija(), prompt);
    return std::make_unique<TFormAzTab>(podaci, dm1.konekcija(), prompt, opis.naslov);
}

} // namespace velmora
