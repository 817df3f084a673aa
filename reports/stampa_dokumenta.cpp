/*
 * Prints a stored document. Its kind is read from dokument, and the report for that kind comes
 * from vrstadok or from the company setting that lists layouts. The report is then loaded into
 * TMyRep, keys for the document, partner, payment, amount in words and company details are set on
 * it, and a PDF is made. stampajDokument runs these steps in order and stops at the first one that
 * gives nothing, while stampajUIzgledu starts from a known report. The text helpers count UTF-8
 * letters by skipping continuation bytes, so widths here are in letters, not bytes.
 */
#include "reports/stampa_dokumenta.h"

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "core/registar_postavki.h"
#include "core/text_case.h"
#include "reports/izbor_izgleda.h"
#include "reports/iznos_slovima.h"
#include "reports/my_rep.h"
#include "reports/prelom_teksta.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velmora::reports {
namespace {

// The width in letters of the amount-in-words line.
constexpr int kSirinaSlovima = 72;
// The most decimals a printed price takes; a larger setting is taken for a mistyped one.
constexpr int kNajviseDecimalaCijene = 4;

// These settings are set as keys under the same names, with the values the Parametar function
// returns.
const char* const kParametriFirme[] = {"JIB_JMB",      "imeFirme",    "ulica",       "ostatakAdrese",
                                       "telefonFirme", "emailFirme",  "nazivBanka1", "racunBanka1",
                                       "nazivBanka2",  "racunBanka2", "porBroj"};

// Counts the bytes that are not continuation bytes, i.e. the first byte of each letter: "čaj" is 4
// bytes and 3 letters.
std::size_t znakova(const std::string& t) {
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text from character `od` on.
std::string odZnaka(const std::string& t, std::size_t od) {
    // Walks the bytes, skipping continuation bytes, up to the first byte of letter od. E.g. "čaj"
    // from 1 gives "aj". When od is at least the letter count, the result is empty.
    std::size_t i = 0;
    for (std::size_t z = 0; i < t.size(); ++i) {
        if ((t[i] & 0xC0) == 0x80) continue;
        if (z == od) break;
        ++z;
    }
    return t.substr(i);
}

// The words of the address after the postal code: "71000 Sarajevo, Centar" gives "Sarajevo Centar".
std::string mjestoFirme(const std::string& adresa) {
    std::string mjesto, rijec;
    bool prva = true;
    auto dodaj = [&] {
        if (rijec.empty()) return;
        // Blanks and commas separate words, and runs of them give no empty word. Only a first word
        // that begins with a digit is dropped; a later number stays, and an address that does not
        // start with a digit keeps its first word.
        if (!(prva && std::isdigit(static_cast<unsigned char>(rijec.front()))))
            mjesto += (mjesto.empty() ? "" : " ") + rijec;
        prva = false;
        rijec.clear();
    };
    for (char c : adresa) {
        if (c == ' ' || c == ',')
            dodaj();
        else
            rijec += c;
    }
    dodaj();
    return mjesto;
}

// The decimals of a printed price: those of the rounding setting, when it is a number of
// decimals a price can have, else the setting's default.
std::string decimaleCijene(const Parametar& parametar) {
    const std::string postavka = parametar("FAKTURA_zaokruzenje");
    int decimala = -1;
    // from_chars must consume the whole setting. So "2" gives 2, while "2a", " 2", an empty
    // setting or "5" fall back to pocetniBroj's value.
    const auto [kraj, greska] = std::from_chars(postavka.data(), postavka.data() + postavka.size(), decimala);
    const bool ispravna = greska == std::errc() && kraj == postavka.data() + postavka.size();
    return std::to_string(ispravna && decimala >= 0 && decimala <= kNajviseDecimalaCijene
                              ? decimala
                              : pocetniBroj("FAKTURA_zaokruzenje"));
}

} // namespace

std::string slovimaUSirini(const std::string& rijeci, char poravnanje) {
    // The length is counted in letters, so č counts once.
    const std::string tekst = "Slovima: " + rijeci + " KM";
    const std::size_t n = znakova(tekst);
    const std::size_t s = kSirinaSlovima;
    // 'C' goes to centrirajRed, which trims the text and, when it is too long, keeps its last 72
    // letters.
    if (poravnanje == 'C') return centrirajRed(tekst, kSirinaSlovima);
    if (n >= s) {
        // 'R' skips the first n - 72 letters; with n equal to 72 it skips none and the text stays
        // whole.
        if (poravnanje == 'R') return odZnaka(tekst, n - s);
        // Any other alignment keeps the first 72 letters by cutting off the byte length of the
        // tail after letter 72; e.g. 80 letters lose the last 8.
        const std::string ostatak = odZnaka(tekst, s);
        return tekst.substr(0, tekst.size() - ostatak.size());
    }
    // A shorter text is padded to exactly 72 letters: on the left for 'R', on the right otherwise.
    return poravnanje == 'R' ? std::string(s - n, ' ') + tekst : tekst + std::string(s - n, ' ');
}

// Every non-digit ends a number, so "(12,14)" gives 12 and 14, "12 12" gives one 12, and a minus
// sign is only a separator.
std::vector<int> listaIzgleda(const std::string& postavka) {
    std::vector<int> lista;
    std::string broj;
    auto dodaj = [&] {
        // A number too long for a report id is no report.
        if (!broj.empty() && broj.size() <= 9) {
            const int id = std::stoi(broj);
            if (std::find(lista.begin(), lista.end(), id) == lista.end()) lista.push_back(id);
        }
        broj.clear();
    };
    for (char c : postavka) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            broj += c;
        else
            dodaj();
    }
    dodaj();
    return lista;
}

std::optional<int> vrstaDokumenta(db::Connection& conn, int dokumentId, Prompt& prompt) {
    const db::ResultSet d = conn.query("select vdokid from dokument where id=" + std::to_string(dokumentId));
    if (d.empty()) {
        prompt.message("Dokument " + std::to_string(dokumentId) + " ne postoji!");
        return std::nullopt;
    }
    return static_cast<int>(d.at(0, "vdokid").asInt());
}

std::optional<int> izvjestajVrste(db::Connection& conn, const Parametar& parametar, int vrsta,
                                  IzborIzgleda& izbor, Prompt& prompt) {
    const db::ResultSet v = conn.query("select izvjestajid from vrstadok where id=" + std::to_string(vrsta));
    // A set, non-zero izvjestajid on the kind wins; a null, a 0 or a missing vrstadok row falls
    // through to the setting.
    if (!v.empty() && !v.at(0, "izvjestajid").isNull() && v.at(0, "izvjestajid").asInt() != 0)
        return static_cast<int>(v.at(0, "izvjestajid").asInt());
    // The list is written in SQL list form, "(12,14)"; only its numbers reach the statement.
    const std::vector<int> lista =
        listaIzgleda(parametar("vrstaFakt" + std::to_string(vrsta) + "_izvjestaji"));
    if (!lista.empty()) {
        // The list is rebuilt from integers, so the statement contains only digits and commas
        // between its fixed words.
        std::string brojevi;
        for (int id : lista)
            brojevi += (brojevi.empty() ? "" : ",") + std::to_string(id);
        // field(id, …) keeps the order of the setting; listed ids that are not in izvjestaj simply
        // give no row.
        db::DataSet izgledi = db::DataSet::query(conn, "select id,naziv from izvjestaj where id in (" +
                                                           brojevi + ") order by field(id," + brojevi + ")");
        izgledi.open();
        // A single existing layout is taken without asking; zero rows fall through to the message.
        if (izgledi.recordCount() == 1) return static_cast<int>(izgledi.field("id").asInt());
        if (izgledi.recordCount() > 1) {
            // When the chooser returns false, nothing more is shown; after a choice, the data
            // set's current row is read as the chosen one.
            if (!izbor.izaberi(izgledi, porukaIzboraIzgleda)) return std::nullopt;
            return static_cast<int>(izgledi.field("id").asInt());
        }
    }
    prompt.message("Ne postoji definisan izgled ove vrste dokumenta!");
    return std::nullopt;
}

void postaviKljuceveDokumenta(TMyRep& rep, db::Connection& conn, const Parametar& parametar, int dokumentId) {
    const db::ResultSet d = conn.query(
        "select d.id, d.partnerid, d.uiznos, pl.opis as placanje, p.drzava from dokument d "
        "left join placanje pl on pl.id=d.placanjeid left join partner p on p.id=d.partnerid where d.id=" +
        std::to_string(dokumentId));
    // A document that is not found sets no keys, and stampajUIzgledu still goes on to napraviPdf.
    if (d.empty()) return;
    const std::string rijeci = iznosSlovima(d.at(0, "uiznos").asDouble());
    rep.SetujKljuc("p1", d.at(0, "id").asString());
    rep.SetujKljuc("p2", d.at(0, "partnerid").asString());
    // The left join keeps the document row when it has no payment row, and the label is set either
    // way.
    rep.SetujKljuc("nacinPlacanja", "Način plaćanja: " + d.at(0, "placanje").asString());
    rep.SetujKljuc("decCijene", decimaleCijene(parametar));
    rep.SetujKljuc("slovima", rijeci);
    rep.SetujKljuc("slovimaL", slovimaUSirini(rijeci, 'L'));
    rep.SetujKljuc("slovimaR", slovimaUSirini(rijeci, 'R'));
    rep.SetujKljuc("slovimaC", slovimaUSirini(rijeci, 'C'));
    for (const char* id : kParametriFirme)
        rep.SetujKljuc(id, parametar(id));
    rep.SetujKljuc("mjestoF", mjestoFirme(parametar("ostatakAdrese")));
    const std::string drzava = lowerCase(d.at(0, "drzava").asString());
    // KM when there is no partner, the partner has no country, or the country is "bih" in any
    // case; every other country gets EUR.
    rep.SetujKljuc("kratVal", d.at(0, "drzava").isNull() || drzava == "bih" ? "KM" : "EUR");
}

bool stampajUIzgledu(db::Connection& conn, const BazeIzvjestaja& baze, const Parametar& parametar,
                     Prompt& prompt, int izvjestaj, int dokumentId, const std::filesystem::path& izlaz) {
    // The keys are set after Reload, on the report just loaded.
    TMyRep rep(conn, baze, prompt);
    rep.Reload(izvjestaj);
    postaviKljuceveDokumenta(rep, conn, parametar, dokumentId);
    return rep.napraviPdf(izlaz);
}

bool stampajDokument(db::Connection& conn, const BazeIzvjestaja& baze, const Parametar& parametar,
                     Prompt& prompt, IzborIzgleda& izbor, int dokumentId,
                     const std::filesystem::path& izlaz) {
    const auto vrsta = vrstaDokumenta(conn, dokumentId, prompt);
    if (!vrsta) return false;
    const auto izvjestaj = izvjestajVrste(conn, parametar, *vrsta, izbor, prompt);
    if (!izvjestaj) return false;
    return stampajUIzgledu(conn, baze, parametar, prompt, *izvjestaj, dokumentId, izlaz);
}

} // namespace velmora::reports
