// velmora-cli: the private database server and the companies, from the command line.
//   velmora-cli server start [--port N] | stop | status
//   velmora-cli company create --id N --name TEXT --year YYYY [--demo]
//   velmora-cli company list
//   velmora-cli print --company N --year YYYY (--report ID [--key NAME=VALUE ...] | --document ID) -o FILE.pdf

#include "admin/company_registration.h"
#include "core/global_tables.h"
#include "app/console_prompt.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/private_server.h"
#include "core/shipped_data.h"
#include "reports/ime_kljuca.h"
#include "reports/stampa_firme.h"
#include "reports/pdf/font_programs.h"

#include <charconv>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace velmora;

const char* usage = "Upotreba:\n"
                    "  velmora-cli server start [--port N] | stop | status\n"
                    "  velmora-cli company create --id N --name NAZIV --year GODINA [--demo]\n"
                    "  velmora-cli company list\n"
                    "  velmora-cli print --company N --year GODINA (--report ID [--key IME=VRIJEDNOST ...] | "
                    "--document ID) -o FAJL.pdf\n";

struct Options {
    std::map<std::string, std::string> values;
    bool has(const std::string& name) const { return values.count(name) != 0; }
};

Options parseOptions(const std::vector<std::string>& arguments, std::size_t from) {
    Options options;
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) throw std::invalid_argument("Neočekivan argument: " + argument);
        bool flag = argument == "--demo";
        if (!flag && i + 1 >= arguments.size()) throw std::invalid_argument("Nedostaje vrijednost za " + argument);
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

int server(const std::vector<std::string>& arguments) {
    PrivateServer privateServer = PrivateServer::ofDataFolder();
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (command == "start") {
        Options options = parseOptions(arguments, 3);
        privateServer.start(options.has("port") ? static_cast<unsigned>(number(options, "port")) : 0);
        polozInstalacioneFajlove();
        pdf::InstallFontPrograms();
        std::cout << "Server baze podataka radi: " << privateServer.socketPath().string() << "\n";
        return 0;
    }
    if (command == "stop") {
        privateServer.stop();
        std::cout << "Server baze podataka je zaustavljen.\n";
        return 0;
    }
    if (command == "status") {
        bool running = privateServer.isRunning();
        std::cout << (running ? "Server baze podataka radi: " + privateServer.socketPath().string()
                              : std::string("Server baze podataka ne radi."))
                  << "\n";
        return running ? 0 : 3;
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

int companyCreate(const Options& options) {
    ConsolePrompt prompt;
    NovaFirma firma{number(options, "id"), options.values.count("name") ? options.values.at("name") : "",
                    number(options, "year")};
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    registrujFirmu(dm, firma, prompt);
    if (options.has("demo")) {
        db::Connection prodaja;
        prodaja.setSettings(dm.konekcija().settings());
        prodaja.setDatabase(prodajaBaza(firma));
        prodaja.open();
        ucitajDemoPodatke(prodaja);
    }
    std::cout << "Firma " << firma.id << " \"" << firma.naziv << "\" za godinu " << firma.godina << " je kreirana.\n";
    return 0;
}

int companyList() {
    ConsolePrompt prompt;
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    kreirajGlobalneTabele(dm.konekcija());
    db::ResultSet rows = dm.konekcija().query(
        "select f.id, f.naziv, b.godina from zalvo.firma f join zalvo.baza b on b.fid=f.id and b.vbid=1 "
        "and b.status=\"tekuca\" order by f.id, b.godina desc");
    if (rows.empty()) {
        std::cout << "Nema nijedne firme. Demo firmu kreirate ovako:\n"
                     "  velmora-cli company create --id 1 --name \"Demo d.o.o.\" --year 2026 --demo\n";
        return 0;
    }
    // Padded by letters, not bytes, so that names with č ć đ š ž stay in their column.
    auto padded = [](const std::string& text, std::size_t width) {
        std::size_t letters = 0;
        for (char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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
            if (!reports::ispravnoImeKljuca(std::string_view(k).substr(0, jednako)))
                throw std::invalid_argument(reports::porukaNeispravnogKljuca(k.substr(0, jednako)));
            zahtjev.kljucevi.emplace_back(k.substr(0, jednako), k.substr(jednako + 1));
        } else {
            ostali.push_back(a);
        }
    }
    ostali.insert(ostali.begin(), {arguments[0], arguments[1]});
    const Options options = parseOptions(ostali, 2);
    zahtjev.firma = number(options, "company");
    zahtjev.godina = number(options, "year");
    if (options.has("report") == options.has("document"))
        throw std::invalid_argument("Navedite ili --report ili --document");
    if (options.has("report")) zahtjev.izvjestaj = number(options, "report");
    else zahtjev.dokument = number(options, "document");
    if (zahtjev.izlaz.empty()) throw std::invalid_argument("Nedostaje -o FAJL.pdf");
    ConsolePrompt prompt;
    TDM_firma dm;
    if (!connectGlobal(dm, prompt)) return 1;
    if (!reports::stampajZaFirmu(dm.konekcija(), zahtjev, prompt)) return 1;
    std::cout << "Snimljeno: " << zahtjev.izlaz.string() << "\n";
    return 0;
}

int run(const std::vector<std::string>& arguments) {
    const std::string area = arguments.size() > 1 ? arguments[1] : "";
    const std::string command = arguments.size() > 2 ? arguments[2] : "";
    if (area == "server") return server(arguments);
    if (area == "company" && command == "create") return companyCreate(parseOptions(arguments, 3));
    if (area == "company" && command == "list") return companyList();
    if (area == "print") return print(arguments);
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
