/*
 * Builds a fiscal receipt from a stored invoice or complaint. pripremiRacun reads the header with
 * its partner and payment, checks that the document may be printed, and sums its article items by
 * VAT group. Each refusal returns an empty receipt with a Bosnian message. FiskalniRacun then
 * derives the receipt lines per group, the total paid and the customer's id number from that
 * state.
 */
#include "fiscal/fiskalni_racun.h"

#include "core/format_broja.h"
#include "core/money.h"

#include <cmath>
#include <string>

namespace velmora::fiscal {

namespace {

std::string tekst(const db::ResultSet& rs, std::string_view kolona) {
    const db::Value& v = rs.at(0, kolona);
    return v.isNull() ? std::string() : v.asString();
}

std::string brojStope(double stopa) {
    return brojKratko(zaokruzi(stopa, 2));
}

} // namespace

// Only 0% and 17% map to groups 4 and 2; any other rate gives 3, which pripremiRacun refuses.
int poreznaGrupa(double stopaPDV) {
    if (stopaPDV == 0) return 4;
    if (stopaPDV == 17) return 2;
    return 3;
}

std::vector<StavkaRacuna> FiskalniRacun::stavke() const {
    std::vector<StavkaRacuna> linije;
    // Groups 1 to 4 in order, each rounded to two decimals and left out when that gives 0. A
    // refund prints negative amounts: a group summing 25.004 gives -25.00.
    for (int g = 1; g <= 4; ++g) {
        double iznos = zaokruzi(grupe[static_cast<std::size_t>(g)], 2);
        if (iznos == 0) continue;
        linije.push_back({g, povrat ? -std::fabs(iznos) : iznos});
    }
    return linije;
}

double FiskalniRacun::placanje() const {
    double ukupno = 0;
    for (const StavkaRacuna& s : stavke())
        ukupno += s.iznos;
    // The lines are already rounded; the sum is rounded again to drop the noise from adding
    // doubles.
    return zaokruzi(ukupno, 2);
}

std::string FiskalniRacun::idBrojKupca() const {
    // The tax number wins over the id number, and a 12-character number gets a leading "4", so
    // "123456789012" becomes "4123456789012".
    std::string broj = partnerPorBroj.empty() ? partnerIDbroj : partnerPorBroj;
    if (broj.size() == 12) broj = "4" + broj;
    return broj;
}

PripremaRacuna pripremiRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke) {
    const std::string id = std::to_string(dokumentId);
    const VrsteDokumenata& vrste = postavke.vrste;
    const IzvoriTabela& izvori = postavke.izvori;
    // Empty table names from the settings fall back to "partner" and "artikal".
    const std::string partneri = izvori.partner.empty() ? "partner" : izvori.partner;
    const std::string artikli = izvori.artikal.empty() ? "artikal" : izvori.artikal;
    // The left joins keep the header when the partner or payment is missing; their fields then
    // read as empty or 0.
    db::ResultSet d = prodaja.query(
        "select d.id, d.vdokid, d.placanjeid, d.extbrojdok, d.uiznos, d.fracbr, p.naziv, p.ulica, p.mjesto, "
        "p.pttbroj, p.porbroj, p.identbroj, pl.id2 as plac_kasa_id from dokument d left join " +
        partneri +
        " p on p.id = d.partnerid "
        "left join placanje pl on pl.id = d.placanjeid where d.id = " +
        id);
    if (d.empty()) return {{}, "Dokument " + id + " nije pronađen!"};
    FiskalniRacun r;
    r.dokumentId = dokumentId;
    r.tabelaPartnera = partneri;
    r.tabelaArtikala = artikli;
    r.vdokid = static_cast<int>(d.at(0, "vdokid").asInt());
    if (r.vdokid != vrste.faktura && r.vdokid != vrste.reklamacija)
        return {{}, "Fiskalni isječak se štampa samo za FAKTURU i REKLAMACIJU!"};
    r.povrat = r.vdokid == vrste.reklamacija;
    // An invoice's fracbr must still be 0, since nothing has been printed for it; a complaint's
    // fracbr must hold the number of the receipt being reclaimed.
    r.fracbr = d.at(0, "fracbr").isNull() ? 0 : static_cast<int>(d.at(0, "fracbr").asInt());
    if (!r.povrat && r.fracbr != 0) return {{}, "Fiskalni isječak za ovu fakturu je već odštampan!"};
    if (r.povrat && r.fracbr <= 0)
        return {{}, "Upišite broj fiskalnog isječka koji se reklamira (polje broja fiskalnog računa)!"};
    r.extbrojdok = tekst(d, "extbrojdok");
    r.uiznos = d.at(0, "uiznos").isNull() ? 0 : d.at(0, "uiznos").asDouble();
    r.partnerNaziv = tekst(d, "naziv");
    r.partnerAdresa = tekst(d, "ulica");
    r.partnerMjesto = tekst(d, "mjesto");
    r.partnerPTTbroj = tekst(d, "pttbroj");
    r.partnerPorBroj = tekst(d, "porbroj");
    r.partnerIDbroj = tekst(d, "identbroj");
    r.placanjeId = d.at(0, "placanjeid").isNull() ? 0 : static_cast<int>(d.at(0, "placanjeid").asInt());
    if (!d.at(0, "plac_kasa_id").isNull()) r.placKasaId = d.at(0, "plac_kasa_id").asString();

    db::ResultSet stavke =
        prodaja.query("select a.iznos, s.porez as stopa, ar.naziv from artdok a left join " + artikli +
                      " ar on ar.id = a.artikalid "
                      "left join asortiman s on s.id = ar.asortimanid where a.dokumentid = " +
                      id + " order by a.id");
    // The count includes every article row, even one whose amount is 0.
    r.brojStavkiArtikala = static_cast<int>(stavke.size());
    if (stavke.empty())
        return {{}, "Dokument nema stavki artikala: fiskalni isječak nosi samo artikle, usluge se ne šalju!"};
    for (std::size_t i = 0; i < stavke.size(); ++i) {
        const db::Value& stopa = stavke.at(i, "stopa");
        const db::Value& naziv = stavke.at(i, "naziv");
        std::string ime = naziv.isNull() ? "(nepoznat artikal)" : naziv.asString();
        // Every item needs a known rate of 0 or 17 percent; the first item without one, or with
        // another rate, stops the receipt and is named in the message.
        if (stopa.isNull())
            return {{}, "Artikal " + ime + " nema poznatu PDV stopu: fiskalni isječak se ne može štampati!"};
        int grupa = poreznaGrupa(stopa.asDouble());
        if (grupa == 3)
            return {{},
                    "Greška? Pojavila se PDV stopa koja nije ni 0% ni 17% ! Artikal " + ime + " ima stopu " +
                        brojStope(stopa.asDouble()) + " %: fiskalni isječak se ne može štampati."};
        const db::Value& iznos = stavke.at(i, "iznos");
        r.grupe[static_cast<std::size_t>(grupa)] += iznos.isNull() ? 0 : iznos.asDouble();
    }
    // Items whose groups all round to 0 leave no line to print.
    if (r.stavke().empty())
        return {{}, "Stavke artikala ovog dokumenta iznose 0: fiskalni isječak nema šta štampati!"};
    // Services are not printed; only their total is kept, rounded to two decimals.
    r.iznosUsluga = zaokruzi(prodaja.query("select sum(iznos) as iznos from usldok where dokumentid = " + id)
                                 .at(0, "iznos")
                                 .asDouble(),
                             2);
    return {r, {}};
}

} // namespace velmora::fiscal
