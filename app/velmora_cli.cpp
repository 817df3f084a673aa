// velmora-cli: the private database server and the companies, from the command line.
//   velmora-cli server start [--port N] | stop | status
//   velmora-cli company create --id N --name TEXT --year YYYY [company details] [--demo]
//   velmora-cli company list
//   velmora-cli print --company N --year YYYY (--report ID [--key NAME=VALUE ...] | --document ID [--report
//   ID])
//       -o FILE.pdf
//   velmora-cli document create --company N --year YYYY --from FILE.json|- [--reference TEXT]
//   velmora-cli documents --company N --year YYYY [--from DATE --to DATE] [--kind ID] [--partner ID]
//   velmora-cli book kif|kuf|ukuf --company N --year YYYY --from-month M [--to-month M]
//       [-o FILE.pdf] [--csv FILE]
//   velmora-cli vat return --company N --year YYYY --month M [--json] [--workbook FILE]
//   velmora-cli vat export --company N --year YYYY --month M --dir DIR
//   velmora-cli vat print --company N --year YYYY --month M [--supplement] -o FILE.pdf
//   velmora-cli fiscal receipt --company N --year YYYY --document ID
//   velmora-cli fiscal report --company N --year YYYY --kind daily|x|periodic [--from DATE --to DATE]
//       [--yes]
// A command that opens a company first gives up what a killed velmora-cli of this workstation
// left unfinished in it (OtvorenaFirma); the window's own open documents are never touched.
// `document create --reference TEXT` stores the reference with the document, so that a caller
// who runs it again (after a crash, or at the same time) is given the first document's id and
// number, and nothing is created twice.

#include "admin/podaci_firme.h"
#include "app/console_prompt.h"
#include "app/console_timed_wait.h"
#include "app/prompt_ostataka.h"
#include "books/dodatak_pdv_prijave.h"
#include "books/excel_dodatka.h"
#include "books/izvoz_evidencija_pdv.h"
#include "books/podaci_pdv_prijave.h"
#include "books/stampa_knjige.h"
#include "books/stampa_pdv_prijave.h"
#include "books/stanje_akciznih_markica.h"
#include "core/bosnian_number.h"
#include "core/company_registration.h"
#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/connection.h"
#include "core/db/error.h"
#include "core/db/sql_text.h"
#include "core/dm_firma.h"
#include "core/format_broja.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/private_server.h"
#include "core/shipped_data.h"
#include "core/workstation.h"
#include "documents/lista_dokumenata.h"
#include "documents/prozor_dokumenta.h"
#include "documents/referenca_dokumenta.h"
#include "documents/uvoz_dokumenta.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "reports/ime_kljuca.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"
#include "reports/pdf/font_programs.h"
#include "reports/stampa_firme.h"
#include "shell/glavni_prozor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::admin;
using namespace velmora::books;
using namespace velmora::documents;
using namespace velmora::reports;
using namespace velmora::shell;

const char* usage =
    "Upotreba:\n"
    "  velmora-cli server start [--port N] | stop | status\n"
    "  velmora-cli company create --id N --name NAZIV --year GODINA [--demo]\n"
    "      [--jib JIB] [--vat-number PDV_BROJ] [--street ULICA] [--place \"PTT MJESTO\"]\n"
    "      [--phone TELEFON] [--email E_MAIL] [--bank1 BANKA --account1 RAČUN]\n"
    "      [--bank2 BANKA --account2 RAČUN] [--bank3 BANKA --account3 RAČUN]\n"
    "  velmora-cli company list\n"
    "  velmora-cli print --company N --year GODINA (--report ID [--key IME=VRIJEDNOST ...] | "
    "--document ID [--report ID]) -o FAJL.pdf\n"
    "  velmora-cli document create --company N --year GODINA --from FAJL.json|- [--reference TEKST]\n"
    "  velmora-cli documents --company N --year GODINA [--from GGGG-MM-DD --to GGGG-MM-DD]\n"
    "      [--kind ID] [--partner ID]\n"
    "  velmora-cli book kif|kuf|ukuf --company N --year GODINA --from-month M [--to-month M]\n"
    "      [-o FAJL.pdf] [--csv FAJL.csv]\n"
    "  velmora-cli stamps --company N --year GODINA [--from BROJ] [--to BROJ] -o FAJL.pdf\n"
    "  velmora-cli vat return --company N --year GODINA --month M [--json] [--workbook FAJL.xlsx|.xlsm]\n"
    "  velmora-cli vat export --company N --year GODINA --month M --dir FOLDER\n"
    "  velmora-cli vat print --company N --year GODINA --month M [--supplement] -o FAJL.pdf\n"
    "  velmora-cli fiscal receipt --company N --year GODINA --document ID\n"
    "  velmora-cli fiscal report --company N --year GODINA --kind daily|x|periodic\n"
    "      [--from GGGG-MM-DD --to GGGG-MM-DD] [--yes]\n";

// How long a document create waits for another run that is creating the document of the same
// reference: far longer than one document takes.
constexpr int cekanjeNaReferencuSekundi = 60;

struct Options {
    std::map<std::string, std::string> values;
    bool has(const std::string& name) const { return values.count(name) != 0; }
};

Options parseOptions(const std::vector<std::string>& arguments, std::size_t from) {
    Options options;
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) throw std::invalid_argument("Neočekivan argument: " + argument);
        bool flag =
            argument == "--demo" || argument == "--json" || argument == "--supplement" || argument == "--yes";
        if (!flag && i + 1 >= arguments.size())
            throw std::invalid_argument("Nedostaje vrijednost za " + argument);
        options.values[argument.substr(2)] = flag ? "" : arguments[++i];
    }
    return options;
}

int number(const Options& options, const std::string& name) {
    auto it = options.values.find(name);
    if (it == options.values.end()) throw std::invalid_argument("Nedostaje --" + name);
    int value = 0;
    auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    if (ec != std::errc() || end != it->second.data() + it->second.size())
        throw std::invalid_argument("--" + name + " mora biti cijeli broj, a ne \"" + it->second + "\"");
    return value;
}

// Refuses any option other than the command's own.
void samoOpcije(const Options& options, std::initializer_list<std::string_view> dozvoljene) {
    for (const auto& [ime, vrijednost] : options.values)
        if (std::find(dozvoljene.begin(), dozvoljene.end(), ime) == dozvoljene.end())
            throw std::invalid_argument("Nepoznata opcija --" + ime);
}

// The arguments from `from` on with "-o FILE" taken out: the options among them, and the
// file in `izlaz` ("" when none is named).
Options opcijeSaIzlazom(const std::vector<std::string>& arguments, std::size_t from,
                        std::filesystem::path& izlaz) {
    std::vector<std::string> ostali(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(from));
    for (std::size_t i = from; i < arguments.size(); ++i) {
        if (arguments[i] != "-o") {
            ostali.push_back(arguments[i]);
            continue;
        }
        if (i + 1 >= arguments.size()) throw std::invalid_argument("Nedostaje vrijednost za -o");
        izlaz = arguments[++i];
    }
    return parseOptions(ostali, from);
}

int server(const std::vector<std::string>& arguments) {
    PrivateServer privateServer = PrivateServer::ofDataFolder();
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (command == "start") {
        Options options = parseOptions(arguments, 3);
        const int port = options.has("port") ? number(options, "port") : 0;
        if (options.has("port") && (port < 1 || port > 65535))
            throw std::invalid_argument("--port mora biti broj od 1 do 65535");
        PrivateServer::StartReport report = privateServer.start(static_cast<unsigned>(port));
        for (const std::string& change : report.changes)
            std::cout << change << "\n";
        polozInstalacioneFajlove();
        pdf::InstallFontPrograms();
        std::cout << (report.started ? "Server baze podataka radi: " : "Server baze podataka već radi: ")
                  << privateServer.socketPath().string() << "\n";
        if (unsigned port = privateServer.runningPort())
            std::cout << "TCP port " << port << " (127.0.0.1), nalog " << PrivateServer::tcpUser
                      << " s lozinkom iz " << privateServer.settingsPath().string() << "\n";
        return 0;
    }
    if (command == "stop") {
        switch (privateServer.stop()) {
        case PrivateServer::StopOutcome::Stopped:
            std::cout << "Server baze podataka je zaustavljen.\n";
            break;
        case PrivateServer::StopOutcome::NotRunning:
            std::cout << "Server baze podataka ne radi.\n";
            break;
        case PrivateServer::StopOutcome::StalePidFile:
            std::cout << "Server baze podataka ne radi. Fajl " << privateServer.pidPath().string()
                      << " je naveo proces koji nije ovaj server; fajl je uklonjen, nijedan proces nije "
                         "zaustavljen.\n";
            break;
        }
        return 0;
    }
    if (command == "status") {
        // The socket and the server's own lock on its data decide, not the pid file alone.
        const long pid = privateServer.runningPid();
        const std::string socket = privateServer.socketPath().string();
        if (privateServer.socketServes()) {
            std::cout << "Server baze podataka radi: " << socket
                      << (pid ? " (pid " + std::to_string(pid) + ")\n"
                              : "\nTo nije server ovog foldera podataka: njegov proces nije pronađen.\n");
            return pid ? 0 : 1;
        }
        if (pid) {
            std::cout << "Server baze podataka (pid " << pid << ") drži podatke ovog foldera, ali ne prima "
                      << "konekcije na " << socket << ".\n";
            return 1;
        }
        std::cout << "Server baze podataka ne radi.\n";
        return 3;
    }
    std::cerr << usage;
    return 2;
}

bool connectGlobal(TDM_firma& dm, ConsolePrompt& prompt) {
    if (dm.srediKonekciju(prompt)) return true;
    std::cerr << "Provjerite da li server radi (velmora-cli server start) i postavke u "
                 "connection.conf foldera podataka.\n";
    return false;
}

// The company details options and the settings they fill (the seller block of the documents).
PodaciFirme podaciIzOpcija(const Options& options, const std::string& naziv) {
    PodaciFirme p;
    p.imeFirme = naziv;
    const std::pair<const char*, std::string*> opcije[] = {
        {"jib", &p.JIB_JMB},          {"vat-number", &p.porBroj},   {"street", &p.ulica},
        {"place", &p.ostatakAdrese},  {"phone", &p.telefonFirme},   {"email", &p.emailFirme},
        {"bank1", &p.nazivBanka1},    {"account1", &p.racunBanka1}, {"bank2", &p.nazivBanka2},
        {"account2", &p.racunBanka2}, {"bank3", &p.nazivBanka3},    {"account3", &p.racunBanka3},
    };
    for (const auto& [ime, vrijednost] : options.values) {
        if (ime == "id" || ime == "name" || ime == "year" || ime == "demo") continue;
        auto it =
            std::find_if(std::begin(opcije), std::end(opcije), [&](const auto& o) { return ime == o.first; });
        if (it == std::end(opcije)) throw std::invalid_argument("Nepoznata opcija --" + ime);
        std::size_t znakova = 0;
        for (char c : vrijednost)
            znakova += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (znakova > 100) throw std::invalid_argument("--" + ime + " može imati najviše 100 znakova");
        *it->second = vrijednost;
    }
    return p;
}

int companyCreate(const Options& options) {
    ConsolePrompt prompt;
    NovaFirma firma{number(options, "id"), options.values.count("name") ? options.values.at("name") : "",
                    number(options, "year")};
    PodaciFirme podaci = podaciIzOpcija(options, firma.naziv);
    if (options.has("demo")) podaci.dopuniIz(PodaciFirme::demo(firma.naziv));
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    registrujFirmu(dm, firma, prompt);
    db::Connection prodaja;
    prodaja.setSettings(dm.konekcija().settings());
    prodaja.setDatabase(prodajaBaza(firma));
    prodaja.open();
    if (options.has("demo")) ucitajDemoPodatke(prodaja);
    TDistributerParametara parametri(&dm.konekcija(), &prodaja);
    upisiPodatkeFirme(parametri, podaci);
    std::cout << "Firma " << firma.id << " \"" << firma.naziv << "\" za godinu " << firma.godina
              << " je kreirana.\n";
    const auto nedostaju =
        nedostajuPodaciFirme([&](const std::string& id) { return parametri.getParam(id); });
    if (!nedostaju.empty()) {
        std::cout << "Napomena: dokumenti će se štampati bez ovih podataka prodavca:";
        for (const std::string& n : nedostaju)
            std::cout << "\n  " << n;
        std::cout << "\nUpišite ih u " << gdjeSeUpisujuPodaciFirme << ".\n";
    }
    return 0;
}

int companyList() {
    ConsolePrompt prompt;
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    kreirajGlobalneTabele(dm.konekcija());
    db::ResultSet rows = dm.konekcija().query("select f.id, f.naziv, b.godina from " + globalTable("firma") +
                                              " f join " + globalTable("baza") +
                                              " b on b.fid=f.id and b.vbid=1 "
                                              "and b.status=\"tekuca\" order by f.id, b.godina desc");
    if (rows.empty()) {
        std::cout << "Nema nijedne firme. Demo firmu kreirate ovako:\n"
                     "  velmora-cli company create --id 1 --name \"Demo d.o.o.\" --year 2026 --demo\n";
        return 0;
    }
    // Padded by letters, not bytes, so that names with č ć đ š ž stay in their column.
    auto padded = [](const std::string& text, std::size_t width) {
        std::size_t letters = 0;
        for (char c : text)
            letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return text + std::string(letters < width ? width - letters : 1, ' ');
    };
    std::cout << padded("ID", 6) << padded("NAZIV", 61) << "GODINA\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::cout << padded(rows.at(r, "id").asString(), 6) << padded(rows.at(r, "naziv").asString(), 61)
                  << rows.at(r, "godina").asString() << "\n";
    return 0;
}

// "--key" may repeat, so these options are read apart from the others.
int print(const std::vector<std::string>& arguments) {
    reports::ZahtjevStampe zahtjev;
    std::vector<std::string> ostali;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if ((a == "--key" || a == "-o") && i + 1 >= arguments.size())
            throw std::invalid_argument("Nedostaje vrijednost za " + a);
        if (a == "-o") {
            zahtjev.izlaz = arguments[++i];
        } else if (a == "--key") {
            const std::string& k = arguments[++i];
            const auto jednako = k.find('=');
            if (jednako == std::string::npos || jednako == 0)
                throw std::invalid_argument("--key traži IME=VRIJEDNOST, a ne \"" + k + "\"");
            if (const std::string greska = reports::greskaImenaKljuca(std::string_view(k).substr(0, jednako));
                !greska.empty())
                throw std::invalid_argument(greska);
            zahtjev.kljucevi.emplace_back(k.substr(0, jednako), k.substr(jednako + 1));
        } else {
            ostali.push_back(a);
        }
    }
    ostali.insert(ostali.begin(), {arguments[0], arguments[1]});
    const Options options = parseOptions(ostali, 2);
    zahtjev.firma = number(options, "company");
    zahtjev.godina = number(options, "year");
    if (!options.has("report") && !options.has("document"))
        throw std::invalid_argument("Navedite --report ili --document");
    if (options.has("document") && !zahtjev.kljucevi.empty())
        throw std::invalid_argument("--key se ne navodi uz --document");
    if (options.has("report")) zahtjev.izvjestaj = number(options, "report");
    if (options.has("document")) zahtjev.dokument = number(options, "document");
    if (zahtjev.izlaz.empty()) throw std::invalid_argument("Nedostaje -o FAJL.pdf");
    ConsolePrompt prompt;
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    if (!reports::stampajZaFirmu(dm.konekcija(), zahtjev, prompt)) return 1;
    std::cout << "Snimljeno: " << zahtjev.izlaz.string() << "\n";
    return 0;
}

// A company's year opened as the program opens it when both are given on its command line,
// without the selection window. `otvorena` is false, after a message, when it cannot be.
// velmora-cli keeps its open documents under a workstation name of its own, so that the
// window never offers them, and gives up what a killed run of it left (drafts, working copies,
// placeholders) unless a running program holds them; the window's documents it never sees.
struct OtvorenaFirma {
    OtvorenaFirma(int company, int year, Prompt& komanda)
        : prompt(komanda), forma(dm1, dmFirma, dmLokalni, prompt) {
        forma.registrujParametre({std::to_string(company), std::to_string(year)});
        otvorena = forma.FormCreate([](TFormIzborFirme&) { return false; });
        if (!otvorena) {
            std::cerr << "Firma " << company << " za godinu " << year << " se ne može otvoriti.\n";
            return;
        }
        forma.dokument().postaviRadnuStanicu(workstationName("velmora-cli"));
        if (forma.firma().arhivski) return;
        prompt.odbacivanje = true;
        forma.dokument().ponudiNezavrseniDokument();
        prompt.odbacivanje = false;
    }

    PromptOstataka prompt;
    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni;
    TForm1 forma;
    bool otvorena = false;
};

// A document from a JSON file (or standard input), created and stored as the document
// window does it for company N and year YYYY; prints its id and number. With --reference, a
// document committed under the same reference before is printed instead, and nothing is created.
int documentCreate(const Options& options) {
    samoOpcije(options, {"company", "year", "from", "reference"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    if (!options.has("from"))
        throw std::invalid_argument("Nedostaje --from FAJL.json (ili --from - za standardni ulaz)");
    const std::optional<std::string> referenca =
        options.has("reference") ? std::optional(options.values.at("reference")) : std::nullopt;
    if (referenca)
        if (const std::string greska = greskaReference(*referenca); !greska.empty())
            throw std::invalid_argument("--reference: " + greska);
    const std::string& from = options.values.at("from");
    std::string text;
    if (from == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(from, std::ios::binary);
        if (!file) {
            std::cerr << "Fajl \"" << from << "\" ne mogu otvoriti.\n";
            return 1;
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    UvozDokumenta uvoz;
    try {
        uvoz = procitajUvozDokumenta(text);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\nDokument nije kreiran.\n";
        return 1;
    }

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    TForm1& forma = firma.forma;
    TDataModule1& dm1 = firma.dm1;
    std::optional<ReferencaDokumenta> poReferenci;
    if (referenca) {
        try {
            poReferenci.emplace(dm1.konekcija(), dm1.dbPr, *referenca, cekanjeNaReferencuSekundi);
        } catch (const db::DbError&) {
            std::cerr << "Dokument s referencom \"" << *referenca << "\" upravo kreira drugi program (čekano "
                      << cekanjeNaReferencuSekundi << " s). Pokušajte ponovo kad on završi.\n";
            forma.FormClose();
            return 1;
        }
        if (const std::optional<DokumentReference> prvi = poReferenci->dokument()) {
            forma.FormClose();
            if (!prvi->broj) {
                std::cerr << "Dokument " << prvi->id << " s referencom \"" << *referenca
                          << "\" je u međuvremenu obrisan; novi dokument nije kreiran.\n";
                return 1;
            }
            std::cerr << "Dokument s referencom \"" << *referenca << "\" već postoji; novi nije kreiran.\n";
            std::cout << prvi->id << "\t" << *prvi->broj << "\n";
            return 0;
        }
        forma.dokument().postaviUpisUzDokument([&poReferenci](int id) { poReferenci->zapisi(id); });
    }
    forma.neNudiNezavrsene();
    forma.FormActivate();
    const auto dokument = napraviDokument(forma.dokument(), forma.stavke(), dm1, uvoz, prompt);
    forma.FormClose();
    if (!dokument) {
        std::cerr << "Dokument nije kreiran.\n";
        return 1;
    }
    std::cout << dokument->id << "\t" << dokument->broj << "\n";
    return 0;
}

// A date option as "yyyy-mm-dd"; empty when it is not given.
std::string datumOpcije(const Options& options, const std::string& name) {
    if (!options.has(name)) return {};
    const std::string& tekst = options.values.at(name);
    if (Datum::izSql(tekst).uSql() != tekst)
        throw std::invalid_argument("--" + name + " mora biti datum GGGG-MM-DD, a ne \"" + tekst + "\"");
    return tekst;
}

// The stored documents of company N and year YYYY, newest first, as the document list shows
// them: one tab-separated line each after a header line.
int documentList(const Options& options) {
    samoOpcije(options, {"company", "year", "from", "to", "kind", "partner"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const std::string od = datumOpcije(options, "from"), doDatuma = datumOpcije(options, "to");
    if (!od.empty() && !doDatuma.empty() && doDatuma < od)
        throw std::invalid_argument("--from " + od + " je poslije --to " + doDatuma);
    const std::optional<int> kind =
        options.has("kind") ? std::optional<int>(number(options, "kind")) : std::nullopt;
    const std::optional<int> partner =
        options.has("partner") ? std::optional<int>(number(options, "partner")) : std::nullopt;

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    TForm1& forma = firma.forma;
    TDataModule1& dm1 = firma.dm1;
    ListaDokumenata lista(dm1, forma.dokument(), prompt);
    auto postoji = [](const std::vector<StavkaFiltera>& stavke, int id) {
        return std::any_of(stavke.begin(), stavke.end(), [id](const StavkaFiltera& s) { return s.id == id; });
    };
    if (kind && !postoji(lista.vrste(), *kind)) {
        std::cerr << "Vrsta dokumenta " << *kind << " ne postoji.\n";
        return 1;
    }
    if (partner && !postoji(lista.partneri(), *partner)) {
        std::cerr << "Partner " << *partner << " ne postoji.\n";
        return 1;
    }
    lista.izaberiVrstu(kind);
    lista.izaberiPartnera(partner);
    lista.postaviPeriod(od, doDatuma);
    lista.izdvojiVrstu(kind.has_value());
    lista.izdvojiPartnera(partner.has_value());
    // Every row is printed: one read of the whole list.
    lista.postaviVelicinuBloka(std::numeric_limits<std::size_t>::max());
    lista.osvjeziPrikaz();
    const char* kolone[] = {"id",        "vdokid",       "nazivDokumenta", "extbrojdok", "datum",
                            "partnerid", "partnerNaziv", "mjisporuke",     "uiznos",     "fracbr"};
    const char* naslovi[] = {"id",         "vrsta_id", "vrsta",           "broj",  "datum",
                             "partner_id", "partner",  "mjesto_isporuke", "iznos", "fiskalni_racun"};
    std::string red;
    for (const char* n : naslovi)
        red += (red.empty() ? "" : "\t") + std::string(n);
    std::cout << red << "\n";
    for (std::size_t r = 0; r < lista.brojRedova(); ++r) {
        red.clear();
        for (const char* k : kolone) {
            std::string v = lista.polje(r, k).asString();
            if (std::string(k) == "uiznos") {
                v = brojSTackom(lista.polje(r, k).asDouble(), 2);
            }
            std::replace(v.begin(), v.end(), '\t', ' ');
            std::replace(v.begin(), v.end(), '\n', ' ');
            red += (k == kolone[0] ? "" : "\t") + v;
        }
        std::cout << red << "\n";
    }
    forma.FormClose();
    return 0;
}

// "Stanje akciznih markica" for a range of invoice numbers, through the code of the menu
// command: the range read as numbers, the shipped layout, the PDF into the given file.
int stampState(const std::vector<std::string>& arguments) {
    std::filesystem::path izlaz;
    const Options options = opcijeSaIzlazom(arguments, 2, izlaz);
    samoOpcije(options, {"company", "year", "from", "to"});
    if (izlaz.empty()) throw std::invalid_argument("Nedostaje -o FAJL.pdf");
    const int company = number(options, "company");
    const int year = number(options, "year");
    auto opcija = [&](const char* ime) { return options.has(ime) ? options.values.at(ime) : std::string(); };

    ConsolePrompt prompt;
    const std::optional<UslovStanjaMarkica> uslov = uslovStanjaMarkica(opcija("from"), opcija("to"), prompt);
    if (!uslov) return 1;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    TForm1& forma = firma.forma;
    TDataModule1& dm1 = firma.dm1;
    reports::TMyRep rep(dm1.konekcija(), reports::bazeFirme(dm1), prompt);
    pripremiStanjeAkciznihMarkica(rep, forma.firma().naziv, *uslov, forma.dokument().postavke().faktura_ID);
    const bool napravljen = rep.napraviPdf(izlaz);
    forma.FormClose();
    if (!napravljen) return 1;
    std::cout << "Snimljeno: " << izlaz.string() << "\n";
    return 0;
}

int mjesecOpcije(const Options& options, const std::string& name) {
    const int mjesec = number(options, name);
    if (mjesec < 1 || mjesec > 12)
        throw std::invalid_argument("--" + name + " mora biti mjesec od 1 do 12, a ne " +
                                    std::to_string(mjesec));
    return mjesec;
}

// A VAT book of company N and year YYYY for a range of months, through the same printing as
// the menu: a PDF (several months with monthly sections and the recapitulation) and/or its
// rows for a spreadsheet.
int book(const std::vector<std::string>& arguments) {
    std::string ime = arguments.size() > 2 ? arguments[2] : "";
    std::transform(ime.begin(), ime.end(), ime.begin(), [](unsigned char c) { return std::toupper(c); });
    const OpisKnjige* knjiga = opisKnjige(ime);
    if (!knjiga)
        throw std::invalid_argument("Nepoznata knjiga \"" + (arguments.size() > 2 ? arguments[2] : "") +
                                    "\" (kif, kuf ili ukuf)");
    std::filesystem::path pdf;
    const Options options = opcijeSaIzlazom(arguments, 3, pdf);
    samoOpcije(options, {"company", "year", "from-month", "to-month", "csv"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const int od = mjesecOpcije(options, "from-month");
    const int doMjeseca = options.has("to-month") ? mjesecOpcije(options, "to-month") : od;
    if (doMjeseca < od)
        throw std::invalid_argument("--to-month " + std::to_string(doMjeseca) + " je prije --from-month " +
                                    std::to_string(od));
    if (pdf.empty() && !options.has("csv"))
        throw std::invalid_argument("Navedite -o FAJL.pdf ili --csv FAJL.csv");

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    TForm1& forma = firma.forma;
    TDataModule1& dm1 = firma.dm1;
    const KljuceviKnjige kljucevi = forma.kljuceviKnjige();
    reports::TMyRep rep(dm1.konekcija(), reports::bazeFirme(dm1), prompt);
    int rezultat = 0;
    if (!pdf.empty()) {
        const int strana = stampajKnjiguUPdf(rep, *knjiga, kljucevi, od, doMjeseca, pdf, prompt);
        if (strana > 0)
            std::cout << "Snimljeno: " << pdf.string() << " (" << strana << " str.)\n";
        else
            rezultat = 1;
    }
    if (options.has("csv")) {
        rep.Reload(knjiga->izvjestaj);
        postaviKljuceveKnjige(rep, kljucevi, od, doMjeseca);
        const std::filesystem::path csv = options.values.at("csv");
        const std::size_t redova = pisiCsvKnjige(rep, dm1.konekcija(), dm1, csv);
        std::cout << "Snimljeno: " << csv.string() << " (" << redova << " redova)\n";
    }
    forma.FormClose();
    return rezultat;
}

// The supplement of the month written into `cilj` from the shipped template of the same kind
// (".xlsm" with macros, ".xlsx" without): the boxes as the supplement window fills them, the
// stock with every stock account chosen. Every cell that could not be written is said; false
// then, and when nothing could be written.
bool vatWorkbook(OtvorenaFirma& firma, const PodaciPDVprijave& podaci, int year, int month,
                 const std::filesystem::path& cilj, Prompt& prompt) {
    std::string nastavak = cilj.extension().string();
    std::transform(nastavak.begin(), nastavak.end(), nastavak.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    PoljaDodatka polja =
        zaglavljeDodatka(firma.dm1, firma.forma.firma().naziv, year, month, danasnjiDatum(), prompt);
    upisiIznoseDodatka(polja, podaci);
    try {
        pripremiSpecifikacijuKonta(firma.dm1.konekcija(), firma.dm1, year, month);
        polja.zalihe = napisiBroj(vrijednostZaliha(firma.dm1.konekcija(),
                                                   decimalePDVprijave(firma.dm1.sgetParam("zaok_dPdv", "0"))),
                                  2);
    } catch (const db::DbError& error) {
        std::cerr << "Stanje zaliha za " << month << "/" << year << " nije izračunato: " << error.what()
                  << "\n";
        return false;
    }
    const PutanjeExcelaDodatka putanje{mapWindowsPath("c:\\tevos\\obrasci\\dpdv" + nastavak), cilj};
    const auto neupisane = kreirajExcelDodatka(polja, putanje, prompt, {});
    if (!neupisane) return false;
    if (!neupisane->empty()) {
        std::cerr << "Neupisanih ćelija: " << neupisane->size() << "\n";
        return false;
    }
    std::cout << "Snimljeno: " << cilj.string() << "\n";
    return true;
}

// The VAT return of a month of company N and year YYYY, computed as the supplement window
// computes it: every field of the return and of the supplement, one "name<TAB>amount" line
// each (an empty field has no amount), or one JSON object with every field, empty ones null;
// with --workbook also the supplement's workbook.
int vatReturn(const Options& options) {
    samoOpcije(options, {"company", "year", "month", "json", "workbook"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const int month = mjesecOpcije(options, "month");
    std::filesystem::path workbook;
    if (options.has("workbook")) {
        workbook = options.values.at("workbook");
        std::string nastavak = workbook.extension().string();
        std::transform(nastavak.begin(), nastavak.end(), nastavak.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (nastavak != ".xlsx" && nastavak != ".xlsm")
            throw std::invalid_argument("--workbook mora biti fajl .xlsx ili .xlsm, a ne \"" +
                                        workbook.string() + "\"");
    }

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    PodaciPDVprijave podaci;
    try {
        podaci = generisiPodatke(firma.dm1.konekcija(),
                                 periodPDVprijave(firma.dm1, firma.forma.kljuceviKnjige().sVDKIF, month));
    } catch (const db::DbError& error) {
        std::cerr << "PDV prijava za " << month << "/" << year << " nije izračunata: " << error.what()
                  << "\n";
        firma.forma.FormClose();
        return 1;
    }
    const bool json = options.has("json");
    std::string tekst = json ? "{" : "";
    for (const auto& polje : PodaciPDVprijave::polja()) {
        const PoljePrijave& v = podaci.*polje.clan;
        const std::string iznos = v ? db::numberLiteral(*v, 2) : std::string(json ? "null" : "");
        if (json)
            tekst += std::string(tekst.size() > 1 ? ", " : "") + "\"" + polje.ime + "\": " + iznos;
        else
            tekst += std::string(polje.ime) + "\t" + iznos + "\n";
    }
    std::cout << tekst << (json ? "}\n" : "");
    const bool upisano = workbook.empty() || vatWorkbook(firma, podaci, year, month, workbook, prompt);
    firma.forma.FormClose();
    return upisano ? 0 : 1;
}

// The e-Isporuke and e-Nabavke files of a month of company N and year YYYY, written into an
// existing folder under the company's PDV number; prints the two paths.
int vatExport(const Options& options) {
    samoOpcije(options, {"company", "year", "month", "dir"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const int month = mjesecOpcije(options, "month");
    if (!options.has("dir")) throw std::invalid_argument("Nedostaje --dir FOLDER");
    const std::filesystem::path folder = options.values.at("dir");

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    std::vector<std::filesystem::path> fajlovi;
    try {
        fajlovi = izveziEvidencijePDV(firma.dm1, firma.forma.kljuceviKnjige().sVDKIF, month, folder);
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << "\n";
        firma.forma.FormClose();
        return 1;
    }
    firma.forma.FormClose();
    for (const auto& fajl : fajlovi)
        std::cout << fajl.string() << "\n";
    return 0;
}

// The print of the VAT return of a month, or with --supplement of its supplement (the boxes
// as the supplement window generates them, every stock account chosen), into a PDF, through
// the same printing as the menu and the window.
int vatPrint(const std::vector<std::string>& arguments) {
    std::filesystem::path pdf;
    const Options options = opcijeSaIzlazom(arguments, 3, pdf);
    samoOpcije(options, {"company", "year", "month", "supplement"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const int month = mjesecOpcije(options, "month");
    if (pdf.empty()) throw std::invalid_argument("Navedite -o FAJL.pdf");

    ConsolePrompt prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    const KljuceviKnjige kljucevi = firma.forma.kljuceviKnjige();
    reports::TMyRep rep(firma.dm1.konekcija(), reports::bazeFirme(firma.dm1), prompt);
    bool napisano = false;
    if (options.has("supplement")) {
        TFdPdv dodatak(firma.dm1, firma.dmLokalni.konekcija(), prompt, kljucevi.imeFirme, kljucevi.sVDKIF,
                       company, month, danasnjiDatum());
        napisano = dodatak.ColorBitBtn3Click({}) && dodatak.stampaj(rep, pdf);
    } else {
        napisano = pripremiPDVprijavu(rep, firma.dm1, kljucevi.imeFirme, kljucevi.sVDKIF,
                                      std::to_string(month), prompt) &&
                   rep.napraviPdf(pdf);
    }
    firma.forma.FormClose();
    if (!napisano) return 1;
    std::cout << "Snimljeno: " << pdf.string() << "\n";
    return 0;
}

int vat(const std::vector<std::string>& arguments) {
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (command == "print") return vatPrint(arguments);
    if (command == "return") return vatReturn(parseOptions(arguments, 3));
    if (command == "export") return vatExport(parseOptions(arguments, 3));
    throw std::invalid_argument("Nepoznata naredba \"vat " + command + "\" (return, export ili print)");
}

// The console prompt of a command whose only question the user has answered "yes" beforehand
// on its command line (--yes): the closing question of the daily fiscal report.
class PotvrdjenPrompt : public ConsolePrompt {
  public:
    bool question(const std::string& text) override {
        std::cerr << text << " -> da (--yes)\n";
        return true;
    }
};

// The console prompt of a fiscal receipt: a question there is whether an unconfirmed earlier
// receipt was printed, which only a person looking at the device can answer; the command
// stops rather than take "no" and print a second receipt.
struct NeodgovorenoPitanje : std::runtime_error {
    using std::runtime_error::runtime_error;
};
class PromptBezPitanja : public ConsolePrompt {
  public:
    bool question(const std::string& text) override {
        std::cerr << text << "\n";
        throw NeodgovorenoPitanje("Na ovo pitanje se ne odgovara s komandne linije: odgovorite u prozoru "
                                  "programa (\"Štampaj fiskalni isječak\") nakon što provjerite traku "
                                  "fiskalnog uređaja. Ništa nije poslano uređaju.");
    }
};

// The fiscal device of an opened company, as its settings choose it; nullptr after a message
// when none is chosen.
std::unique_ptr<fiscal::FiskalniUredjaj> fiskalniUredjaj(TDataModule1& dm1, Prompt& prompt,
                                                         fiscal::PorukaSaTajmautom& cekanje) {
    const fiscal::PostavkeFiskalnogUredjaja postavke = fiscal::postavkeFiskalnogUredjaja(dm1);
    auto uredjaj = fiscal::napraviFiskalniUredjaj(
        postavke, {dm1.konekcija(), prompt, cekanje, workstationName(), 0, dm1.izvori()});
    if (!uredjaj) {
        std::cerr << "Fiskalni uređaj nije odabran (postavka fiskalnaVarijanta je \"" << postavke.varijanta
                  << "\").\n";
        return nullptr;
    }
    if (postavke.tringPrijava && !uredjaj->prijavaOperatora())
        std::cerr << "Prijava operatora na fiskalni uređaj nije uspjela; nastavljam.\n";
    return uredjaj;
}

// "Štampaj fiskalni isječak" for the stored document ID of company N and year YYYY; prints the
// receipt number. Exit 0 only when the device confirmed the receipt.
int fiscalReceipt(const Options& options) {
    samoOpcije(options, {"company", "year", "document"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const int document = number(options, "document");
    PromptBezPitanja prompt;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    ConsoleTimedWait cekanje;
    auto uredjaj = fiskalniUredjaj(firma.dm1, prompt, cekanje);
    bool potvrdjen = false;
    try {
        potvrdjen = uredjaj && uredjaj->stampajRacun(document);
    } catch (const NeodgovorenoPitanje& pitanje) {
        std::cerr << pitanje.what() << "\n";
    }
    const db::ResultSet d =
        firma.dm1.konekcija().query("select fracbr from dokument where id=" + std::to_string(document));
    firma.forma.FormClose();
    if (!potvrdjen) {
        std::cerr << "Fiskalni isječak dokumenta " << document << " nije potvrđen.\n";
        return 1;
    }
    // A confirmation without a receipt number (a busy device, an unreadable number) leaves
    // the document without one: that is no success for a script.
    const std::int64_t broj = d.empty() ? 0 : d.at(0, "fracbr").asInt();
    if (broj <= 0) {
        std::cerr << "Fiskalni uređaj nije vratio broj fiskalnog računa za dokument " << document
                  << ": dokument je ostao bez broja. Provjerite traku fiskalnog uređaja i pogledajte "
                     "FISKALNI DNEVNIK prije ponovnog štampanja.\n";
        return 1;
    }
    std::cout << "Fiskalni isječak potvrđen; broj fiskalnog računa u dokumentu: " << broj << "\n";
    return 0;
}

// The daily (closing, only with --yes), cross-section or periodic fiscal report of company N
// and year YYYY. Exit 0 only when the device confirmed it.
int fiscalReport(const Options& options) {
    samoOpcije(options, {"company", "year", "kind", "from", "to", "yes"});
    const int company = number(options, "company");
    const int year = number(options, "year");
    const std::string kind = options.has("kind") ? options.values.at("kind") : "";
    if (kind != "daily" && kind != "x" && kind != "periodic")
        throw std::invalid_argument("--kind mora biti daily, x ili periodic");
    const std::string od = datumOpcije(options, "from"), doDatuma = datumOpcije(options, "to");
    if (kind == "periodic" && (od.empty() || doDatuma.empty()))
        throw std::invalid_argument("Periodični izvještaj traži --from GGGG-MM-DD i --to GGGG-MM-DD");
    if (kind != "periodic" && (!od.empty() || !doDatuma.empty()))
        throw std::invalid_argument("--from i --to se navode samo uz --kind periodic");
    if (!od.empty() && doDatuma < od)
        throw std::invalid_argument("--from " + od + " je poslije --to " + doDatuma);
    if (kind == "daily" && !options.has("yes")) {
        std::cerr
            << "Dnevni fiskalni izvještaj zaključuje dan i \"nulira\" vrijednosti uređaja; pokrenite ga "
               "s --yes ako to zaista želite. Ništa nije poslano uređaju.\n";
        return 1;
    }
    PotvrdjenPrompt potvrdjen;
    ConsolePrompt obicni;
    Prompt& prompt = options.has("yes") ? static_cast<Prompt&>(potvrdjen) : obicni;
    OtvorenaFirma firma(company, year, prompt);
    if (!firma.otvorena) return 1;
    ConsoleTimedWait cekanje;
    auto uredjaj = fiskalniUredjaj(firma.dm1, prompt, cekanje);
    bool ok = false;
    if (uredjaj) {
        if (kind == "daily")
            ok = uredjaj->dnevni();
        else if (kind == "x")
            ok = uredjaj->presjek();
        else
            ok = uredjaj->periodicni(Datum::izSql(od), Datum::izSql(doDatuma));
    }
    firma.forma.FormClose();
    if (!ok) {
        std::cerr << "Fiskalni izvještaj nije potvrđen.\n";
        return 1;
    }
    std::cout << "Fiskalni izvještaj potvrđen.\n";
    return 0;
}

int fiscal(const std::vector<std::string>& arguments) {
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (command == "receipt") return fiscalReceipt(parseOptions(arguments, 3));
    if (command == "report") return fiscalReport(parseOptions(arguments, 3));
    throw std::invalid_argument("Nepoznata naredba \"fiscal " + command + "\" (receipt ili report)");
}

int run(const std::vector<std::string>& arguments) {
    const std::string area = arguments.size() > 1 ? arguments[1] : "";
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (area == "server") return server(arguments);
    if (area == "company" && command == "create") return companyCreate(parseOptions(arguments, 3));
    if (area == "company" && command == "list") return companyList();
    if (area == "print") return print(arguments);
    if (area == "document" && command == "create") return documentCreate(parseOptions(arguments, 3));
    if (area == "documents") return documentList(parseOptions(arguments, 2));
    if (area == "book") return book(arguments);
    if (area == "stamps") return stampState(arguments);
    if (area == "vat") return vat(arguments);
    if (area == "fiscal") return fiscal(arguments);
    std::cerr << usage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    try {
        return run(arguments);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "Greška: " << error.what() << "\n";
        return 1;
    }
}
