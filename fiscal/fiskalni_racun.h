#pragma once
// The fiscal receipt made from a stored document: its article items summed per tax group,
// the customer, the payment and whether it is a refund. Service items never reach a device.

#include "core/db/connection.h"
#include "core/izvori_tabela.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal {

// The document kinds that the fiscal settings name (`faktura_ID`, `reklamacija_ID`).
struct VrsteDokumenata {
    int faktura = 1;
    int reklamacija = 5;
};

// What the company's settings say about its receipts: which document kinds are receipts and
// refunds, and whose partners and articles the documents name.
struct PostavkeRacuna {
    VrsteDokumenata vrste;
    IzvoriTabela izvori;
};

// One receipt line: the total of one tax group, with the sign it is sent with (negative
// on a refund).
struct StavkaRacuna {
    int grupa = 0; // 2: 17 % (label "E"), 4: 0 % (label "K")
    double iznos = 0;
};

struct FiskalniRacun {
    int dokumentId = 0;
    int vdokid = 0;
    std::string extbrojdok;
    bool povrat = false; // a complaint: a refund receipt
    double uiznos = 0;   // the document total, services included
    int fracbr = 0;      // a complaint: the number of the receipt being refunded
    std::string partnerNaziv, partnerAdresa, partnerMjesto, partnerPTTbroj, partnerPorBroj, partnerIDbroj;
    std::optional<std::string> placKasaId; // the payment's cash-register code
    int placanjeId = 0;                    // the document's payment (`placanjeid`)
    // Group totals as stored, indexed 1 to 4 (index 0 unused).
    std::array<double, 5> grupe{};
    int brojStavkiArtikala = 0;
    // The service items' total as stored: it stays off the receipt, and the user is told so.
    double iznosUsluga = 0;
    // The tables the customer and the articles are read from: the company's own, or those of
    // the company whose partners or article catalogue it uses.
    std::string tabelaPartnera = "partner", tabelaArtikala = "artikal";

    // The lines in group order, zero groups left out; refund lines negative whatever sign
    // the complaint was stored with.
    std::vector<StavkaRacuna> stavke() const;
    // What the customer pays (or gets back): the sum of the lines.
    double placanje() const;
    // The customer's number as the device takes it: the VAT number, else the
    // identification number; twelve characters get the prefix "4".
    std::string idBrojKupca() const;
};

// The receipt of a stored document, or the message that says why it cannot be printed.
struct PripremaRacuna {
    std::optional<FiskalniRacun> racun;
    std::string poruka;
};

// Reads document `dokumentId` and its items from the company database the connection is
// on, the customer and the articles from the tables the settings' sources name (the own ones
// when they name none), and checks that it may be printed.
PripremaRacuna pripremiRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke);

// The tax group of a VAT rate: 0 % -> 4, 17 % -> 2, any other rate -> 3.
int poreznaGrupa(double stopaPDV);

} // namespace velmora::fiscal
