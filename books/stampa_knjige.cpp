/*
 * Implements the shared book printing. It keeps a static table of book descriptions found by name,
 * sets the engine keys, writes multi-month PDFs (one section per month, then the recapitulation)
 * and exports a layout's detail rows as CSV. Callers load and key the engine first, through
 * pripremiKnjigu. godisnjiKIFKUF then reads the range back from p3 and p4 and overwrites both for
 * each month.
 */
#include "books/stampa_knjige.h"

#include "books/stampa_kifa.h"
#include "books/stampa_kufa.h"
#include "catalogue/dijalog_perioda.h"
#include "core/data_module.h"
#include "core/db/connection.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/text_case.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"
#include "reports/pdf/my_pdf.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace velmora::books {

namespace {

// Reads a key back as an integer. A missing key, or text that does not begin with a digit, gives
// 0.
int mjesecKljuca(const reports::TMyRep& rep, const std::string& ime) {
    const auto it = rep.kljucevi().find(ime);
    int mjesec = 0;
    if (it != rep.kljucevi().end())
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), mjesec);
    return mjesec;
}

// Quotes a field only when it holds ';', a quote or a line break, and doubles any inner quotes.
// For example, a;b"c becomes "a;b""c".
std::string poljeCsv(const std::string& tekst) {
    if (tekst.find_first_of(";\"\r\n") == std::string::npos) return tekst;
    std::string s = "\"";
    for (char c : tekst)
        s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

std::string obrezan(const std::string& t) {
    const auto a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

// A numeric column is reformatted only when its text has a point. Integers such as 12 are
// therefore written as they come, not as 12,00.
bool imaDecimale(const std::string& tekst) {
    return tekst.find('.') != std::string::npos;
}

} // namespace

const OpisKnjige* opisKnjige(std::string_view ime) {
    // Each book adds its description here.
    static const OpisKnjige knjige[] = {opisKIFa(), opisKUFa(), opisUKUFa()};
    for (const OpisKnjige& k : knjige)
        if (k.ime == ime) return &k;
    return nullptr;
}

std::string getUpitRekMjesKIFKUF(std::string_view knjiga, int odMjeseca, int doMjeseca) {
    const OpisKnjige* opis = opisKnjige(knjiga);
    return opis ? opis->upitRekapitulacije(odMjeseca, doMjeseca) : std::string();
}

void postaviKljuceveKnjige(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca) {
    rep.SetujKljuc("p1", k.imeFirme);
    rep.SetujKljuc("p2", std::to_string(k.godina));
    rep.SetujKljuc("p3", std::to_string(odMjeseca));
    rep.SetujKljuc("p4", std::to_string(doMjeseca));
    rep.SetujKljuc("sVDKIF", k.sVDKIF);
}

int godisnjiKIFKUF(reports::TMyRep& rep, std::string_view knjiga, const std::filesystem::path& izlaz,
                   Prompt& prompt) {
    // The range must be read first, because the month loop below overwrites p3 and p4.
    const int od = mjesecKljuca(rep, "p3"), doM = mjesecKljuca(rep, "p4");
    const OpisKnjige* opis = opisKnjige(knjiga);
    if (!opis) return -1;
    const bool polozeno = rep.definicija().poloziStranu;
    const int ugao = polozeno ? 90 : 0;
    // Whether the range has rows at all: counted by the server, the rows are read per month.
    const bool poStranama = rep.citajPoStranama;
    // The total is counted in page-by-page mode, and the caller's mode is restored right after. A
    // negative count means the query failed.
    rep.citajPoStranama = true;
    const int ukupno = rep.nadjiBrojStrana();
    rep.citajPoStranama = poStranama;
    if (ukupno < 0) return -1;
    if (ukupno == 0) {
        prompt.message("Nema podataka za izvještaj!");
        return 0;
    }
    std::error_code greska;
    // An earlier file at izlaz is removed. The error code keeps a missing file from throwing.
    std::filesystem::remove(izlaz, greska);
    const std::string pozadina = obrezan(rep.definicija().putdoslike);
    // A background path that ends in "pdf" (trimmed, case ignored) becomes the template the pages
    // are drawn onto. Anything else gives a blank document in the layout's orientation.
    pdf::TMyPDF pisac = lowerCase(pozadina).ends_with("pdf")
                            ? pdf::TMyPDF::CreateFromTemplate(izlaz, mapStoredFilePath(pozadina))
                            : pdf::TMyPDF::Create(polozeno);
    pisac.OutputFile = izlaz;
    // The pages are numbered on across the sections, so a section's own count is left out.
    rep.pageNoWithoutTotal = true;
    int strana = 0;
    // Writes the pages for the current keys, passing the count written so far, then adds the new
    // pages to strana. An empty month adds nothing and is not an error. For example, months of 3
    // and 2 pages leave strana at 5.
    const auto dodaj = [&]() {
        const int n = rep.nadjiBrojStrana();
        if (n < 0) return false;
        if (n > 0 && !rep.printToMyPDF(pisac, polozeno, strana, ugao)) return false;
        strana += n;
        return true;
    };
    // Each month is printed alone, by setting both p3 and p4 to it.
    for (int m = od; m <= doM; ++m) {
        rep.SetujKljuc("p3", std::to_string(m));
        rep.SetujKljuc("p4", std::to_string(m));
        if (!dodaj()) return -1;
    }
    // The recapitulation reuses the loaded layout, with its detail query replaced and its footer
    // off. p3 becomes the range text, e.g. "1 - 3".
    rep.detailQueryOverride = opis->upitRekapitulacije(od, doM);
    rep.withoutFooter = true;
    rep.SetujKljuc("p3", std::to_string(od) + " - " + std::to_string(doM));
    if (!dodaj()) return -1;
    pisac.SaveDocument();
    return strana;
}

void pripremiDijalogRasponaMjeseci(catalogue::DijalogPerioda& dijalog, int radniMjesec) {
    dijalog.samoOdMjesecaDoMjeseca(radniMjesec);
    dijalog.grupe.pdvPrijava = false;
    dijalog.nudiSamoWINprint();
}

void pripremiKnjigu(reports::TMyRep& rep, const OpisKnjige& knjiga, const KljuceviKnjige& k, int odMjeseca,
                    int doMjeseca) {
    rep.Reload(knjiga.izvjestaj);
    postaviKljuceveKnjige(rep, k, odMjeseca, doMjeseca);
}

bool stampajKnjiguPoMjesecima(reports::TMyRep& rep, int izvjestaj, const KljuceviKnjige& k,
                              const std::filesystem::path& izlaz) {
    rep.Reload(izvjestaj);
    postaviKljuceveKnjige(rep, k, 1, 12);
    return rep.napraviPdf(izlaz);
}

int stampajKnjiguUPdf(reports::TMyRep& rep, const OpisKnjige& knjiga, const KljuceviKnjige& k, int odMjeseca,
                      int doMjeseca, const std::filesystem::path& izlaz, Prompt& prompt) {
    pripremiKnjigu(rep, knjiga, k, odMjeseca, doMjeseca);
    // A single month needs no sections and no recapitulation, so the engine writes it directly.
    if (odMjeseca != doMjeseca) return godisnjiKIFKUF(rep, knjiga.ime, izlaz, prompt);
    if (rep.napraviPdf(izlaz)) return rep.brojStrana();
    // When the write fails, this answers -1 if the page count is negative, and 0 otherwise.
    return rep.brojStrana() < 0 ? -1 : 0;
}

// Rounds to two places, then turns the point into a comma: 1234.5 gives "1234,50". If to_chars
// fails, the result is empty.
std::string iznosSaZarezom(double iznos) {
    char tekst[64];
    auto [kraj, ec] =
        std::to_chars(tekst, tekst + sizeof tekst, zaokruzi(iznos, 2), std::chars_format::fixed, 2);
    std::string s(tekst, ec == std::errc() ? kraj : tekst);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::size_t pisiCsvKnjige(reports::TMyRep& rep, db::Connection& konekcija, const TDataModule1& firma,
                          const std::filesystem::path& izlaz) {
    // Runs the layout's detail query directly, not through the report engine. Its placeholders are
    // filled from the current keys and the company's databases.
    const std::string upit =
        reports::ubaciParametre(rep.definicija().upitd, rep.kljucevi(), reports::bazeFirme(firma), konekcija);
    const db::ResultSet redovi = konekcija.query(upit);
    std::ofstream fajl(izlaz, std::ios::binary);
    for (std::size_t k = 0; k < redovi.columns().size(); ++k)
        fajl << (k ? ";" : "") << poljeCsv(redovi.columns()[k].name);
    fajl << "\r\n";
    for (const auto& red : redovi.rows()) {
        for (std::size_t k = 0; k < red.size(); ++k) {
            if (k) fajl << ';';
            // A null leaves an empty field between the separators.
            if (red[k].isNull()) continue;
            const std::string& t = red[k].asString();
            // Decimal numbers are read back as double and written with a comma. Any other text is
            // written as is, quoted when needed.
            fajl << (redovi.columns()[k].numeric && imaDecimale(t) ? iznosSaZarezom(red[k].asDouble())
                                                                   : poljeCsv(t));
        }
        fajl << "\r\n";
    }
    // Closing flushes the stream, so the write check must come after it. A failure throws instead
    // of answering a row count.
    fajl.close();
    if (!fajl) throw std::runtime_error("Fajl " + izlaz.string() + " nije moguće upisati.");
    return redovi.size();
}

} // namespace velmora::books
