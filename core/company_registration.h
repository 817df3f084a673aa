#pragma once
// Registering a new company: its row in `firma`, its databases of the current year in
// `baza`, the databases with their tables and default rows, and the local working database.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class Prompt;
class TDM_firma;
namespace db {
class Connection;
}

struct NovaFirma {
    int id = 0;
    std::string naziv;
    int godina = 0;
};

// Refused registrations (bad input, an id already in use) carry a Bosnian message.
class RegistrationError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the input, writes the company row and registers one database per kind
// (kind name + "_" + id + "_" + year, status "tekuca"), then creates them all.
void registrujFirmu(TDM_firma& dm, const NovaFirma& firma, Prompt& prompt);

// The checks of a new company's id, name and year (RegistrationError).
void provjeriFirmu(const NovaFirma& firma);
// One database per kind of `vbaze` registered in `baza` for the company's year (an
// existing registration is offered for renaming, as the company list does).
void registrujBazeFirme(TDM_firma& dm, int id, int godina, Prompt& prompt);
// Creates the company's registered databases with the tables of their kinds and the
// default rows, then the local working database, and stores the settings a new company
// starts with (pocetnePostavkeNoveFirme). Throws db::DbError when a database cannot be
// created; the databases made before it stay.
// `preuzmiDefault` false leaves the new tables empty.
void kreirajBazeFirme(TDM_firma& dm, int id, int godina, Prompt& prompt, bool preuzmiDefault = true);

// The settings a new company starts with where they differ from what a missing setting
// reads as: no fiscal device ("nema") until one is chosen in the settings, so that storing
// a document does not remind of a receipt that no device can print. A company made before
// keeps what it has stored, and the default of a missing row stays.
const std::vector<std::pair<std::string, std::string>>& pocetnePostavkeNoveFirme();

// The name under which a new company's prodaja database is registered.
std::string prodajaBaza(const NovaFirma& firma);

// A small believable catalogue (partners, articles, services) for a first look.
void ucitajDemoPodatke(db::Connection& prodaja);

} // namespace velmora
