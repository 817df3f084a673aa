/*
 * Extends the partner window with two tables, delivery places and special links to articles, both
 * limited to the current partner. prikaziMjestaIVeze loads the article list and limits both
 * tables, osnovniPodaci lifts the limit, and zatvori lifts it before the base window closes.
 * Entries are confirmed through potvrdiMjesto and potvrdiVezu, which check the current entry of
 * their table. napraviProzorPartnera takes all four tables from the data module.
 */
#include "documents/az_partner1.h"

#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/db/identifier.h"
#include "core/prompt.h"

#include <charconv>

namespace velmora::documents {

TFormAzPartner1::TFormAzPartner1(db::DataSet& partneri, db::DataSet& mjesta, db::DataSet& veze,
                                 std::string tabelaArtikala, db::Connection& konekcija, Prompt& prompt)
    : TFormAzPartner(partneri, konekcija, prompt),
      mjesta_(mjesta, {"mjesta isporuke", "Dodavanje novog mjesta isporuke", "Ispravka mjesta isporuke"}),
      veze_(veze, {"veza sa artiklima", "Dodavanje nove spec.veze partnera i artikla",
                   "Ispravka spec.veze partnera i artikla"}),
      tabelaArtikala_(std::move(tabelaArtikala)) {}

bool TFormAzPartner1::mjestaIVezeOmoguceno() {
    // Requires that the window is not in pick mode, that the tables are not already shown, that a
    // grid exists, and that there is a current partner.
    return !izbor() && !prikazana_ && kontrole().mreza && !podaci().isEmpty();
}

void TFormAzPartner1::prikaziMjestaIVeze() {
    if (!mjestaIVezeOmoguceno()) return;
    const std::int64_t partnerId = podaci().field("id").asInt();
    db::ResultSet redovi =
        konekcija().query("select id,naziv,cijenabp from " + db::checkedQualifiedIdentifier(tabelaArtikala_) +
                          " order by naziv");
    // Cleared so that each showing reloads the list instead of adding to it.
    artikli_.clear();
    for (std::size_t i = 0; i < redovi.size(); ++i)
        artikli_.push_back({redovi.at(i, "id").asString(), redovi.at(i, "naziv").asString(),
                            redovi.at(i, "cijenabp").asString()});
    mjesta_.ogranici(partnerId);
    veze_.ogranici(partnerId);
    prikazana_ = true;
}

void TFormAzPartner1::osnovniPodaci() {
    mjesta_.ukloniOgranicenje();
    veze_.ukloniOgranicenje();
    prikazana_ = false;
}

void TFormAzPartner1::potvrdiMjesto(const std::string& mjisporuke) {
    if (!mjesta_.uUnosu()) return;
    // An empty delivery place is stored as NULL, not as empty text.
    mjesta_.redovi().setField("mjisporuke", mjisporuke.empty() ? db::Value::null() : db::Value(mjisporuke));
    mjesta_.potvrdi();
}

bool TFormAzPartner1::potvrdiVezu(const std::string& artikalId, const std::string& cijenabp,
                                  const std::string& rabat) {
    if (!veze_.uUnosu()) return false;
    // The id must be among the articles loaded by prikaziMjestaIVeze; before that call the list is
    // empty and every id is refused.
    if (!artikal(artikalId)) {
        prompt().message("Ažuriranje nemoguće:\n\rNiste odabrali artikal!");
        return false;
    }
    std::vector<std::pair<const char*, db::Value>> brojevi;
    // An empty price or discount becomes NULL; any other text must parse as a number and is
    // written back in the shortest to_chars form, so 12.5 is stored as "12.5".
    for (const auto& [kolona, tekst] : {std::pair{"cijenabp", &cijenabp}, std::pair{"rabat", &rabat}}) {
        if (tekst->empty()) {
            brojevi.emplace_back(kolona, db::Value::null());
            continue;
        }
        const std::optional<double> broj = procitajBroj(*tekst);
        if (!broj) {
            prompt().message("Ažuriranje nemoguće:\n\rNeispravan broj: \"" + *tekst + "\"");
            // Both numbers are checked before any field is set, so a bad number leaves the entry
            // untouched.
            return false;
        }
        char znakovi[32];
        const auto kraj = std::to_chars(znakovi, znakovi + sizeof znakovi, *broj).ptr;
        brojevi.emplace_back(kolona, db::Value(std::string(znakovi, kraj)));
    }
    db::DataSet& red = veze_.redovi();
    red.setField("artikalid", artikalId);
    for (auto& [kolona, vrijednost] : brojevi)
        red.setField(kolona, std::move(vrijednost));
    veze_.potvrdi();
    return true;
}

const ArtikalVeze* TFormAzPartner1::artikal(const std::string& id) const {
    // A linear search over the articles loaded for the current partner.
    for (const ArtikalVeze& a : artikli_)
        if (a.id == id) return &a;
    return nullptr;
}

void TFormAzPartner1::zatvori() {
    // The limit is lifted first, so the tables handed in are not left limited to this partner.
    if (prikazana_) osnovniPodaci();
    TFormAzPartner::zatvori();
}

std::unique_ptr<TFormAzPartner1> napraviProzorPartnera(TDataModule1& dm1, Prompt& prompt) {
    // The article table is passed by the data module's source name, the other three as data sets.
    return std::make_unique<TFormAzPartner1>(dm1.tabela("partner"), dm1.tabela("parmi"), dm1.tabela("parart"),
                                             dm1.izvorTabele("artikal"), dm1.konekcija(), prompt);
}

} // namespace velmora::documents
