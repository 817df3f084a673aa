/*
 * Turns the company's stored fiscal parameters into PostavkeFiskalnogUredjaja and picks the device
 * implementation for the chosen kind. Every parameter is read through one look-up function, so the
 * TDataModule1 overload only supplies that function, and a number that does not parse keeps its
 * default. vrstaUredjaja trims and lower-cases the kind, and napraviFiskalniUredjaj compares that
 * form with fixed names, handing the settings and the environment to the matching class. A kind
 * with no exchange gets NepodrzanUredjaj, which shows a message for every receipt or report and
 * answers false.
 */
#include "fiscal/fiskalni_uredjaj.h"

#include "core/data_module.h"
#include "core/prompt.h"
#include "core/registar_postavki.h"
#include "fiscal/hcp/hcp_fiskalni_uredjaj.h"
#include "fiscal/textfile/fiskal1_fiskalni_uredjaj.h"
#include "fiscal/tremol/tremol_fiskalni_uredjaj.h"
#include "fiscal/tring/tring_fiskalni_uredjaj.h"

#include <cctype>
#include <charconv>

namespace velmora::fiscal {

namespace {

// Narrows the view at both ends, so the result points into the caller's string and must not
// outlive it; an all-space input gives an empty view.
std::string_view bezRazmaka(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Only a whole trimmed string that from_chars reads as an int counts: " 12 " gives 12, while
// "12a", "", "+5" or a value beyond int give the default.
int broj(const std::string& tekst, int podrazumijevani) {
    std::string_view s = bezRazmaka(tekst);
    int vrijednost = 0;
    auto [kraj, ec] = std::from_chars(s.data(), s.data() + s.size(), vrijednost);
    return ec == std::errc() && kraj == s.data() + s.size() ? vrijednost : podrazumijevani;
}

// A kind whose exchange this program does not have (yet): it says so and sends nothing.
class NepodrzanUredjaj : public FiskalniUredjaj {
  public:
    // Keeps one message for receipts and another for reports; the login answers true, so only
    // receipts and reports are refused.
    NepodrzanUredjaj(std::string poruka, std::string porukaIzvjestaja, Prompt& prompt)
        : poruka_(std::move(poruka)), porukaIzvjestaja_(std::move(porukaIzvjestaja)), prompt_(prompt) {}
    bool prijavaOperatora() override { return true; }
    bool stampajRacun(int) override { return odbij(poruka_); }
    bool dnevni() override { return odbij(porukaIzvjestaja_); }
    bool presjek() override { return odbij(porukaIzvjestaja_); }
    bool periodicni(const Datum&, const Datum&) override { return odbij(porukaIzvjestaja_); }

  private:
    bool odbij(const std::string& poruka) {
        prompt_.message(poruka);
        return false;
    }
    std::string poruka_, porukaIzvjestaja_;
    Prompt& prompt_;
};

} // namespace

PostavkeFiskalnogUredjaja
postavkeFiskalnogUredjaja(const std::function<std::string(const std::string&)>& parametar) {
    PostavkeFiskalnogUredjaja p;
    p.varijanta = parametar("fiskalnaVarijanta");
    // The two yes/no settings below count as yes only when the trimmed, lower-cased value is "da",
    // so "DA " is yes and "yes" is not; an unparsable number keeps the struct's default.
    p.vrste.faktura = broj(parametar("faktura_ID"), p.vrste.faktura);
    p.vrste.reklamacija = broj(parametar("reklamacija_ID"), p.vrste.reklamacija);
    p.tringKomande = parametar("TRING_CommandPath");
    p.tringOdgovori = parametar("TRING_AnswerPath");
    p.tringPrijava = vrstaUredjaja(parametar("TRING_radiInicijalizaciju")) == "da";
    p.tringOperator = parametar("TRING_operatorId");
    p.tringLozinka = parametar("TRING_operatorLozinka");
    p.fiskal1.folder = parametar("MEP1000_CommandPath");
    p.fiskal1.virmanskoPlacanje = broj(parametar("virmanskoPl_ID"), p.fiskal1.virmanskoPlacanje);
    p.tremol.komande = parametar("TREMOL_CommandPath");
    p.tremol.odgovori = parametar("TREMOL_AnswerPath");
    p.tremol.greske = parametar("TREMOL_ErrorPath");
    p.tremol.operaterId = parametar("TREMOL_operatorId");
    p.tremol.operaterLozinka = parametar("TREMOL_operatorLozinka");
    p.tremol.restartServisa = parametar("TREMOL_restartServisa");
    p.hcp.osnovniFolder = parametar("hcpOsnovniFolder");
    p.hcp.tihiNacin = vrstaUredjaja(parametar("hcpSilentMode")) == "da";
    return p;
}

// Each parameter comes from the company store, with pocetnaVrijednost(id) as its default.
PostavkeFiskalnogUredjaja postavkeFiskalnogUredjaja(TDataModule1& firma) {
    return postavkeFiskalnogUredjaja(
        [&firma](const std::string& id) { return firma.sgetParam(id, pocetnaVrijednost(id)); });
}

std::string vrstaUredjaja(std::string_view varijanta) {
    std::string vrsta(bezRazmaka(varijanta));
    for (char& c : vrsta)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return vrsta;
}

// Normalising twice gives the same string, so this takes either a raw value or one that
// vrstaUredjaja already normalised.
bool imaFiskalniUredjaj(std::string_view varijanta) {
    const std::string vrsta = vrstaUredjaja(varijanta);
    return !vrsta.empty() && vrsta != "nema";
}

std::unique_ptr<FiskalniUredjaj> napraviFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke,
                                                        OkruzenjeUredjaja okruzenje) {
    const std::string vrsta = vrstaUredjaja(postavke.varijanta);
    // Only an empty kind or "nema" gives nullptr; every other kind gets a device object.
    if (!imaFiskalniUredjaj(vrsta)) return nullptr;
    if (vrsta == "tring")
        return std::make_unique<tring::TringFiskalniUredjaj>(postavke, std::move(okruzenje));
    if (vrsta == "tremol")
        return std::make_unique<tremol::TremolFiskalniUredjaj>(postavke, std::move(okruzenje));
    if (vrsta == "fiskal-1")
        return std::make_unique<textfile::Fiskal1FiskalniUredjaj>(postavke, std::move(okruzenje));
    if (vrsta == "hcp") return std::make_unique<hcp::HcpFiskalniUredjaj>(postavke, std::move(okruzenje));
    // "klasik" gets the long message for receipts and the short one for reports; both messages
    // show postavke.varijanta as stored, not its normalised form.
    if (vrsta == "klasik")
        return std::make_unique<NepodrzanUredjaj>("Za odabranu fiskalnu varijantu (" + postavke.varijanta +
                                                      ") nema implementacije!",
                                                  "Nije implementirano!", okruzenje.prompt);
    // Any other name, such as a misspelt kind, gets the same message for receipts and reports.
    const std::string poruka =
        "Za odabranu fiskalnu varijantu (" + postavke.varijanta + ") nema implementacije!";
    return std::make_unique<NepodrzanUredjaj>(poruka, poruka, okruzenje.prompt);
}

} // namespace velmora::fiscal
