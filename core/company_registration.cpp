/*
 * Registers a new company in a fixed order. The input is checked, the global tables are ensured, a
 * duplicate id is refused, and the firma row is inserted. One database per kind is then registered
 * in baza, and creation runs over those rows. Creation lays out the installation files, lets
 * TDM_firma create the databases while baza is filtered to the company, and then creates the local
 * working database for the first kind-1 database of the year and stores the new company's settings
 * in it.
 */
#include "core/company_registration.h"

#include "core/database_creation.h"
#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/db/script.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/table_catalogue.h"

#include <fstream>
#include <sstream>

namespace velmora {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "Đuro" is 5 bytes but 4
// characters, so the 60 limit counts characters.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

void provjeriFirmu(const NovaFirma& firma) {
    if (firma.id < 1 || firma.id > 999) throw RegistrationError("Šifra firme mora biti broj od 1 do 999.");
    if (firma.naziv.empty()) throw RegistrationError("Naziv firme nije upisan.");
    if (characterCount(firma.naziv) > 60)
        throw RegistrationError("Naziv firme može imati najviše 60 znakova.");
    if (firma.godina < 2000 || firma.godina > 2099)
        throw RegistrationError("Poslovna godina mora biti između 2000 i 2099.");
}

void registrujFirmu(TDM_firma& dm, const NovaFirma& firma, Prompt& prompt) {
    provjeriFirmu(firma);
    db::Connection& conn = dm.konekcija();
    kreirajGlobalneTabele(conn);
    // Looking for the id before the insert turns a duplicate into a Bosnian RegistrationError
    // instead of a database key error.
    if (!conn.query("select id from " + globalTable("firma") + " where id=" + std::to_string(firma.id))
             .empty())
        throw RegistrationError("Firma sa šifrom " + std::to_string(firma.id) + " već postoji.");
    conn.execute("insert into " + globalTable("firma") + "(id,naziv,tgodina) values(" +
                 std::to_string(firma.id) + "," + conn.quote(firma.naziv) + "," +
                 std::to_string(firma.godina) + ")");
    // Registration comes first because creation works over the baza rows of this company, which
    // registrujBazeFirme writes.
    registrujBazeFirme(dm, firma.id, firma.godina, prompt);
    kreirajBazeFirme(dm, firma.id, firma.godina, prompt);
}

void registrujBazeFirme(TDM_firma& dm, int id, int godina, Prompt& prompt) {
    db::Connection& conn = dm.konekcija();
    db::ResultSet kinds = conn.query("select id,naziv from " + globalTable("vbaze") + " order by id");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The name is the kind's name, the id and the year joined by "_". For kind "prodaja", id 5
        // and year 2026 it is "prodaja_5_2026", the same name prodajaBaza builds.
        std::string name =
            kinds.at(i, "naziv").asString() + "_" + std::to_string(id) + "_" + std::to_string(godina);
        dm.uBaze(id, static_cast<int>(kinds.at(i, "id").asInt()), "tekuca", name, godina, prompt);
    }
}

void kreirajBazeFirme(TDM_firma& dm, int id, int godina, Prompt& prompt, bool preuzmiDefault) {
    polozInstalacioneFajlove();
    db::Connection& conn = dm.konekcija();
    db::DataSet& baza = dm.tabela("baza");
    dm.tabela("vbaze").open();
    baza.open();
    baza.setFilter("fid=" + std::to_string(id));
    // On failure the filter is cleared and baza closed before rethrowing, so the shared data set
    // is never left filtered to one company.
    try {
        dm.kreirajBazeITabele(prompt, preuzmiDefault);
    } catch (...) {
        baza.setFilter("");
        baza.close();
        throw;
    }
    baza.setFilter("");
    baza.close();
    db::ResultSet prodaja =
        conn.query("select naziv from " + globalTable("baza") + " where fid=" + std::to_string(id) +
                   " and vbid=1 and godina=" + std::to_string(godina) + " order by id");
    // Without a kind-1 database for the year, the working database and the starting settings are
    // skipped.
    if (prodaja.empty()) return;
    // Two separate connections with the same settings go to kreirajBazuPodataka. Its progress
    // callback ignores every message.
    db::Connection radna;
    radna.setSettings(conn.settings());
    radna.open();
    db::Connection firme;
    firme.setSettings(conn.settings());
    firme.open();
    kreirajBazuPodataka(radna, firme, conn.settings().workingDatabase, prodaja.at(0, "naziv").asString(),
                        [](const std::string&) {});
    TDistributerParametara parametri(&conn, &firme);
    // Each starting setting is written into the registered prodaja database through the parameter
    // distributer.
    for (const auto& [id, vrijednost] : pocetnePostavkeNoveFirme())
        parametri.setParamUBazi(prodaja.at(0, "naziv").asString(), id, vrijednost);
}

const std::vector<std::pair<std::string, std::string>>& pocetnePostavkeNoveFirme() {
    // A function-local static, so the returned reference stays valid for the program's lifetime.
    static const std::vector<std::pair<std::string, std::string>> postavke = {
        {"fiskalnaVarijanta", "nema"},
    };
    return postavke;
}

std::string prodajaBaza(const NovaFirma& firma) {
    return "prodaja_" + std::to_string(firma.id) + "_" + std::to_string(firma.godina);
}

void ucitajDemoPodatke(db::Connection& prodaja) {
    // The script is read in binary mode so its bytes reach runScript unchanged. A missing file
    // names the demo folder in the error.
    std::ifstream file(shippedDataFolder() / "demo" / "prodaja.sql", std::ios::binary);
    if (!file)
        throw RegistrationError("Nema fajla sa demo podacima: " + (shippedDataFolder() / "demo").string());
    std::stringstream script;
    script << file.rdbuf();
    db::runScript(prodaja, script.str());
}

} // namespace velmora
