/*
 * Builds and sends a receipt for a stored document through the shared flow: stampaj prepares the
 * receipt, lets raniji settle the document's earlier journal entries, sends a cash deposit first
 * for refunds, then journals and sends the receipt request. The virtual hooks a device kind may
 * override default here to doing nothing: no leftover answer is found, nothing is prepared, no
 * cash step is taken and the cash step counts as done. Each request is journaled before it is
 * sent, and its answer is journaled afterwards, so an interrupted run leaves an entry that the
 * next call meets in raniji.
 */
#include "fiscal/stampa_racuna.h"

#include "core/fault_point.h"
#include "core/format_broja.h"

#include <cmath>

namespace velmora::fiscal {

// An empty uvodPitanja makes the question start with the device text, and krajPitanja begins with
// a full stop because it follows the sent time z.poslano.
const TekstoviStampe kratkiTekstovi{
    "",
    ". Da li je taj isječak odštampan?",
    "Isječak se ne štampa ponovo. Upišite u dokument broj isječka s trake fiskalnog uređaja.",
    "Neuspio unos novca u fiskalni uređaj!",
    "Štampanje isječka nije uspjelo!",
};

// The fields are filled by position, so they must stay in TekstoviStampe's declaration order; the
// embedded \n\r breaks the shown text after the warning.
const TekstoviStampe naglaseniTekstovi{
    "PAŽNJA! IZUZETNO VAŽNO JE DA TAČNO ODGOVORITE:\n\r ",
    ". Da li je račun ipak uredno odštampan?",
    "Račun neće biti ponovo štampan. Upišite u dokument broj isječka s trake fiskalnog uređaja.",
    "Neuspješan unos novca u fiskalni uređaj!\n\r Ako ne prođe štampa isječka za reklamaciju računa "
    "pokušajte ponovo ili zovite servis.",
    "Račun nije ažuriran!",
};

namespace {

// Both values are ints turned into text, so nothing needs quoting; every call shown writes a
// sale's number, never a refund's.
void upisiBroj(db::Connection& prodaja, int dokumentId, int broj) {
    prodaja.execute("update dokument set fracbr=" + std::to_string(broj) +
                    " where id=" + std::to_string(dokumentId));
}

// An earlier confirmed receipt: a sale gets its number into the document (a crash may have
// come between the answer and the document); a refund is not repeated.
bool vecPotvrdjen(db::Connection& prodaja, const FiskalniRacun& racun, int broj, Prompt& prompt) {
    // A refund already confirmed is never sent again, so false makes stampaj report failure.
    if (racun.povrat) {
        prompt.message("Ova reklamacija je već fiskalno vraćena isječkom broj " + std::to_string(broj) +
                       "; povrat se ne štampa ponovo!");
        return false;
    }
    // For a sale, true makes stampaj report success without sending anything new.
    upisiBroj(prodaja, racun.dokumentId, broj);
    prompt.message("Fiskalni isječak za ovu fakturu je već odštampan (broj " + std::to_string(broj) +
                   "); broj je upisan u dokument.");
    return true;
}

} // namespace

// With nothing found, raniji falls through to the unknown-number message or to the user's
// question.
std::optional<int> StampaRacuna::zatecenBroj(const FiskalniRacun&, const ZapisDnevnika&) {
    return std::nullopt;
}

void StampaRacuna::pripremi(db::Connection&, const FiskalniRacun&) {}

// No cash request means stampaj skips the deposit step for refunds entirely.
std::optional<ZahtjevDnevnika> StampaRacuna::zahtjevUnosaNovca(const FiskalniRacun&) {
    return std::nullopt;
}

bool StampaRacuna::unosNovca(const FiskalniRacun&) {
    return true;
}

// Entries are walked in the order dnevnik.zapisi returns them; the first confirmed, found, printed
// or user-confirmed entry ends the walk with false. Entries neither printed nor unsettled are
// skipped, so true comes only when no entry stopped the walk.
bool StampaRacuna::raniji(db::Connection& prodaja, const FiskalniRacun& racun, FiskalniDnevnik& dnevnik,
                          Prompt& prompt, bool& ishodStampe) {
    // Starts false so every early return that does not set it makes stampaj fail.
    ishodStampe = false;
    for (ZapisDnevnika& z : dnevnik.zapisi(racun.dokumentId, racun.povrat ? "povrat" : "racun")) {
        // A confirmed entry with a positive number settles the document before any rule is
        // consulted.
        if (z.ishod == ishod::potvrdjeno && z.brojRacuna > 0) {
            ishodStampe = vecPotvrdjen(prodaja, racun, z.brojRacuna, prompt);
            return false;
        }
        // With the default rules an entry confirmed with number 0 counts as printed; with
        // potvrdjenBezBrojaOdstampan off it is skipped unless neizvjestan holds.
        const bool odstampan = z.ishod == ishod::odstampano ||
                               (z.ishod == ishod::potvrdjeno && pravila_.potvrdjenBezBrojaOdstampan);
        const bool neizvjestan = z.neizvjestan();
        if (!odstampan && !neizvjestan) continue;
        // The answer may still lie where the device leaves it: the program died after it came.
        if (neizvjestan || pravila_.zatecenIZaOdstampan) {
            // The found number is first recorded as confirmed in the journal, so a later run takes
            // the first branch without looking again.
            if (std::optional<int> broj = zatecenBroj(racun, z)) {
                dnevnik.upisiOdgovor(z.id, ishod::potvrdjeno, "", *broj);
                ishodStampe = vecPotvrdjen(prodaja, racun, *broj, prompt);
                return false;
            }
        }
        // Printed with an unknown number: nothing is asked and nothing is sent.
        if (odstampan) {
            prompt.message(
                std::string(racun.povrat ? "Ova reklamacija je već fiskalno vraćena"
                                         : "Fiskalni isječak ovog dokumenta je već odštampan") +
                ", ali broj isječka nije poznat. Upišite ga u dokument s trake fiskalnog uređaja.");
            return false;
        }
        // Only unsettled entries reach the question; a yes is stored as odstampano, so the next
        // run shows the unknown-number message instead of asking again.
        if (prompt.question(tekstovi_.uvodPitanja +
                            "Fiskalni uređaj nije potvrdio isječak ovog dokumenta poslan " + z.poslano +
                            tekstovi_.krajPitanja)) {
            dnevnik.upisiIshod(z.id, ishod::odstampano);
            prompt.message(tekstovi_.neStampaSePonovo);
            return false;
        }
        // A no lets the walk continue; if nothing later stops it, a new receipt is sent.
        dnevnik.upisiIshod(z.id, ishod::nijeOdstampano);
    }
    return true;
}

// False when the document cannot become a receipt, when an earlier entry stops the send, or when
// the device does not confirm.
bool StampaRacuna::stampaj(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                           FiskalniDnevnik& dnevnik, Prompt& prompt) {
    PripremaRacuna priprema = pripremiRacun(prodaja, dokumentId, postavke);
    if (!priprema.racun) {
        prompt.message(priprema.poruka);
        return false;
    }
    const FiskalniRacun& racun = *priprema.racun;
    bool ishodStampe = false;
    // pripremi runs only after the earlier entries allow a send, so nothing is read for a document
    // that will not be printed.
    if (!raniji(prodaja, racun, dnevnik, prompt, ishodStampe)) return ishodStampe;
    pripremi(prodaja, racun);
    // Service items never reach the device: the receipt is for less than the document, so
    // the user is told by how much.
    if (racun.iznosUsluga != 0)
        prompt.notice("Usluge u iznosu od " + iznosZaPrikaz(std::fabs(racun.iznosUsluga), 2) +
                      " KM nisu na fiskalnom isječku.");

    // A failed deposit is journaled as greska and shown, but the refund request is still sent.
    if (racun.povrat) {
        if (std::optional<ZahtjevDnevnika> novac = zahtjevUnosaNovca(racun)) {
            int id =
                dnevnik.upisiZahtjev(dokumentId, "unos_novca", novac->datoteka, novac->broj, novac->bajtovi);
            bool uneseno = unosNovca(racun);
            dnevnik.upisiIshod(id, uneseno ? ishod::potvrdjeno : ishod::greska);
            if (!uneseno) prompt.message(tekstovi_.neuspioUnosNovca);
        }
    }
    // The request and its bytes are journaled before posalji, so an interrupted send still leaves
    // an entry for raniji.
    const ZahtjevDnevnika zahtjev = zahtjevRacuna(racun);
    int id = dnevnik.upisiZahtjev(dokumentId, racun.povrat ? "povrat" : "racun", zahtjev.datoteka,
                                  zahtjev.broj, zahtjev.bajtovi, racun.placanje());
    const IshodSlanja r = posalji(racun);
    // Between receiving the answer and storing anything.
    faultPoint("fiskal-odgovor-primljen");
    {
        // The journal's answer and the document's number are stored together; a receipt
        // whose number is unknown keeps the document's number as it was.
        db::Transaction zapis(prodaja);
        // A missing number is stored as 0, which raniji's brojRacuna > 0 test reads as no number.
        dnevnik.upisiOdgovor(id, r.kraj, r.odgovor, r.broj.value_or(0));
        faultPoint("fiskal-odgovor-upisan");
        // A refund's number goes only to the journal; the document's fracbr is left as it was.
        if (r.potvrdjen && !racun.povrat && r.broj) upisiBroj(prodaja, dokumentId, *r.broj);
        zapis.commit();
    }
    // The journal already holds the outcome, so the user gets only the failure text.
    if (!r.potvrdjen) {
        prompt.message(tekstovi_.neuspjeh);
        return false;
    }
    return true;
}

} // namespace velmora::fiscal
