/*
 * Describes the catalogue windows the administration window can open and builds their logic. Each
 * entry of one fixed table ties a button caption to a window caption, the company table behind it
 * and the field focused on entry. `katalogZaDugme` finds the entry for a pressed button, and
 * `napraviKatalog` turns that entry into a window. It chooses the window class by table name and
 * falls back to the generic `TFormAzTab` with the entry's caption.
 */
#include "documents/katalozi.h"

#include "core/data_module.h"
#include "documents/az_artikal.h"
#include "documents/az_asortiman.h"
#include "documents/az_konto.h"
#include "documents/az_parametar.h"
#include "documents/az_partner1.h"
#include "documents/az_tip_ak_mar.h"
#include "documents/az_txt_sablon.h"
#include "documents/az_vrsta_dok.h"
#include "documents/az_vuf.h"

namespace velmora::documents {

// The table is built once, on the first call. The references and pointers that this function and
// `katalogZaDugme` hand out stay valid for the rest of the program. Captions must match the
// buttons exactly, including case and letters such as "Ć" and "Š".
const std::vector<OpisKataloga>& katalozi() {
    static const std::vector<OpisKataloga> opisi = {
        {"ASORTIMAN", TFormAzAsortiman::naslovProzora, "asortiman", "opis"},
        {"ARTIKAL", TFormAzArtikal::naslovProzora, "artikal", "barkod"},
        {"PLAĆANJE", "AŽURIRANJE PLAĆANJA", "placanje", "opis"},
        {"PARAMETAR", TFormAzParametar::naslovProzora, "parametar", "value"},
        {"PARTNER", TFormAzPartner::naslovProzora, "partner", "naziv"},
        {"VRSTA DOKUMENTA", TFormAzVrstaDok::naslovProzora, "vrstadok", "opis"},
        {"Vrste ulaznih faktura", TFormAzVUF::naslovProzora, "vuf", "opis"},
        {"Šabloni teksta", TFormAzTxtSablon::naslovProzora, "txtsablon", "tekst"},
        {TFormAzKonto::kljucKataloga, TFormAzKonto::naslovProzora, "konto", "id"},
        {"Vrste izlaznih faktura", "VRSTE IZLAZNIH FAKTURA", "vif", "opis"},
        {"Tipovi akciznih markica", TFormAzTipAkMar::naslovProzora, "tipakmar", "opis"},
        {"USLUGA", "AŽURIRANJE USLUGA", "usluga", "barkod"},
    };
    return opisi;
}

// A linear search over the table, answering the first entry whose caption is equal to the
// button's. It answers nullptr for a caption that is in no entry.
const OpisKataloga* katalogZaDugme(const std::string& dugme) {
    for (const OpisKataloga& opis : katalozi())
        if (opis.dugme == dugme) return &opis;
    return nullptr;
}

std::unique_ptr<catalogue::TFormAzTab> napraviKatalog(const OpisKataloga& opis, TDataModule1& dm1,
                                                      Prompt& prompt) {
    // The konto window is checked and built before the shared data set is fetched. When `dostupan`
    // reports the table unreachable, the caller gets nullptr, which is the "nothing" the header
    // promises.
    if (opis.tabela == "konto") {
        db::DataSet& konta = dm1.konto();
        if (!TFormAzKonto::dostupan(dm1.konekcija(), konta.tableName(), prompt)) return nullptr;
        return std::make_unique<TFormAzKonto>(konta, dm1.konekcija(), prompt);
    }
    db::DataSet& podaci = dm1.tabela(opis.tabela);
    std::unique_ptr<catalogue::TFormAzTab> prozor;
    // The partner window is built from the module, not from `podaci`. The article window receives
    // the cash register connection only while it is open, and nullptr otherwise. Tables without a
    // window of their own (placanje, vif, usluga) get the generic window titled with the entry's
    // `naslov`.
    if (opis.tabela == "partner")
        prozor = napraviProzorPartnera(dm1, prompt);
    else if (opis.tabela == "parametar")
        prozor = std::make_unique<TFormAzParametar>(podaci, dm1, prompt);
    else if (opis.tabela == "vrstadok")
        prozor = std::make_unique<TFormAzVrstaDok>(podaci, dm1.konekcija(), prompt);
    else if (opis.tabela == "vuf")
        prozor = std::make_unique<TFormAzVUF>(podaci, dm1.konekcija(), prompt);
    else if (opis.tabela == "tipakmar")
        prozor = std::make_unique<TFormAzTipAkMar>(podaci, dm1.konekcija(), prompt);
    else if (opis.tabela == "txtsablon")
        prozor = std::make_unique<TFormAzTxtSablon>(podaci, dm1.konekcija(), prompt);
    else if (opis.tabela == "asortiman")
        prozor = std::make_unique<TFormAzAsortiman>(podaci, dm1.konekcija(), prompt);
    else if (opis.tabela == "artikal")
        prozor = std::make_unique<TFormAzArtikal>(
            podaci, dm1.konekcija(), prompt,
            OkolinaArtikala{dm1.distributer(), dm1.dbPr, dm1.dbMat, dm1.dbKasa,
                            dm1.konekcijaKasa().isOpen() ? &dm1.konekcijaKasa() : nullptr, dm1.godina});
    else
        prozor = std::make_unique<catalogue::TFormAzTab>(podaci, dm1.konekcija(), prompt, opis.naslov);
    // Every window built in the chain above gets the entry's first field.
    prozor->postaviPrvoPolje(opis.prvoPolje);
    return prozor;
}

} // namespace velmora::documents
