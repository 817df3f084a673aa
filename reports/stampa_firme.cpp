/*
 * Prints for one company and year without a window. The global baza table gives the company's
 * database names by vbid, a connection is opened on the sales database, and settings are read
 * through TDistributerParametara over the global and sales connections. The request then takes one
 * of three paths: a document in the layout of its kind, a document in a given report, or a report
 * alone with p1, p2 and the caller's keys. BezIzbora answers for the chooser, so several layouts
 * end in a message instead of a print.
 */
#include "reports/stampa_firme.h"

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/db/identifier.h"
#include "core/firma.h"
#include "core/global_tables.h"
#include "core/izvori_tabela.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "reports/izbor_izgleda.h"
#include "reports/my_rep.h"
#include "reports/stampa_dokumenta.h"

namespace velmora::reports {

namespace {

// Without a window nobody can choose: the layouts are named so that one can be given.
class BezIzbora : public IzborIzgleda {
  public:
    explicit BezIzbora(Prompt& prompt) : prompt_(prompt) {}
    // Lists every layout on its own line as "id naziv" and returns false, so izvjestajVrste gives
    // nothing and no PDF is made.
    bool izaberi(db::DataSet& izgledi, const std::string&) override {
        std::string spisak;
        for (izgledi.first(); !izgledi.eof(); izgledi.next())
            spisak += "\r\n" + izgledi.field("id").asString() + " " + izgledi.field("naziv").asString();
        prompt_.message("Ova vrsta dokumenta ima više izgleda; izaberite jedan sa --report:" + spisak);
        return false;
    }

  private:
    Prompt& prompt_;
};

} // namespace

bool stampajZaFirmu(db::Connection& globalna, const ZahtjevStampe& z, Prompt& prompt) {
    const db::ResultSet baze =
        globalna.query("select vbid, naziv from " + globalTable("baza") +
                       " where fid=" + std::to_string(z.firma) + " and godina=" + std::to_string(z.godina));
    BazeIzvjestaja imena;
    // The rows are sorted by vbid into the four name fields; other vbid values are ignored, and a
    // later row with the same vbid overwrites an earlier one.
    for (std::size_t r = 0; r < baze.size(); ++r) {
        // The names replace placeholders of the report's query: checked here, where they are read.
        const std::string naziv = baze.at(r, "naziv").asString();
        // One bad name stops the whole print before the sales connection is opened.
        if (!db::isIdentifier(naziv)) {
            prompt.message("Neispravan naziv baze podataka u tabeli " + globalTable("baza") + ": \"" + naziv +
                           "\"");
            return false;
        }
        switch (baze.at(r, "vbid").asInt()) {
        case 1:
            imena.dbPr = naziv;
            break;
        case 2:
            imena.dbFin = naziv;
            break;
        case 3:
            imena.dbMat = naziv;
            break;
        case 4:
            imena.dbOp = naziv;
            break;
        default:
            break;
        }
    }
    // Only the sales database (vbid 1) is required; the others may stay empty.
    if (imena.dbPr.empty()) {
        prompt.message("Firma " + std::to_string(z.firma) + " za godinu " + std::to_string(z.godina) +
                       " ne postoji!");
        return false;
    }
    db::Connection prodaja;
    // The new connection takes the global one's settings and differs only in its database.
    prodaja.setSettings(globalna.settings());
    prodaja.setDatabase(imena.dbPr);
    prodaja.open();
    TDistributerParametara parametri(&globalna, &prodaja);
    // A company that reads articles, partners or accounts of another company prints them too.
    TFirma vlastita(z.firma, z.godina, std::string());
    vlastita.dbPr = imena.dbPr;
    vlastita.dbFin = imena.dbFin;
    postaviPrefikse(imena,
                    izvoriTabela(vlastita, parametri.izGlobPar("zajednickaTabelaArtikala_fid"),
                                 parametri.getParam("partneriFirmaBr"), parametri.getParam("kontaFirmaBr")));
    // Each call reads the setting through the distributor by its id.
    const Parametar parametar = [&](const std::string& id) { return parametri.getParam(id); };
    // A document without a report goes by its kind; stampajDokument checks that the document
    // exists itself.
    if (z.dokument && !z.izvjestaj) {
        BezIzbora izbor(prompt);
        return stampajDokument(prodaja, imena, parametar, prompt, izbor, *z.dokument, z.izlaz);
    }
    // With neither a report nor a document, the id looked up is 0.
    if (prodaja.query("select id from izvjestaj where id=" + std::to_string(z.izvjestaj.value_or(0)))
            .empty()) {
        prompt.message("Izvještaj " + std::to_string(z.izvjestaj.value_or(0)) + " ne postoji!");
        return false;
    }
    if (z.dokument) {
        // The document must exist even though its kind is not used here; vrstaDokumenta shows the
        // message.
        if (!vrstaDokumenta(prodaja, *z.dokument, prompt)) return false;
        return stampajUIzgledu(prodaja, imena, parametar, prompt, *z.izvjestaj, *z.dokument, z.izlaz);
    }
    TMyRep rep(prodaja, imena, prompt);
    rep.Reload(*z.izvjestaj);
    // Every report knows the company by name and the business year; the caller's keys may
    // replace them.
    const db::ResultSet firma =
        globalna.query("select naziv from " + globalTable("firma") + " where id=" + std::to_string(z.firma));
    // An unknown company id leaves p1 empty rather than stopping the print.
    rep.SetujKljuc("p1", firma.empty() ? std::string() : firma.at(0, "naziv").asString());
    rep.SetujKljuc("p2", std::to_string(z.godina));
    for (const auto& [ime, vrijednost] : z.kljucevi)
        if (!rep.SetujKljuc(ime, vrijednost)) return false;
    return rep.napraviPdf(z.izlaz);
}

} // namespace velmora::reports
