#pragma once
// The company details a document prints as its seller (name, JIB, VAT number, address,
// telephone, e-mail, bank accounts), held as company settings: written when a company is
// created from the command line, and checked before the first print of a session.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class Prompt;
class TDistributerParametara;
} // namespace velmora

namespace velmora::admin {

struct PodaciFirme {
    std::string imeFirme, JIB_JMB, porBroj, ulica, ostatakAdrese, telefonFirme, emailFirme;
    std::string nazivBanka1, racunBanka1, nazivBanka2, racunBanka2, nazivBanka3, racunBanka3;

    // Setting id and value, in the order the company details window stores them.
    std::vector<std::pair<const char*, std::string>> postavke() const;
    // Believable details of a demo company; `naziv` is its name.
    static PodaciFirme demo(const std::string& naziv);
    // Every empty field of this one takes the value of `drugi`.
    void dopuniIz(const PodaciFirme& drugi);
};

// Writes the non-empty details into the company's settings.
void upisiPodatkeFirme(TDistributerParametara& parametri, const PodaciFirme& podaci);

// A company setting by its id.
using CitacParametra = std::function<std::string(const std::string&)>;

// What the seller block of a document still lacks, by its caption ("naziv firme (imeFirme)").
// The VAT number is asked for only of a company in the VAT system (`firma_uPDVsistemu` not "ne").
std::vector<std::string> nedostajuPodaciFirme(const CitacParametra& parametar);

// Where a user writes the company's details: the company details window, reached before a
// company is opened and from its main window.
inline constexpr const char* gdjeSeUpisujuPodaciFirme =
    "prozor \"Detalji firme\" (Firme - korisnici -> Ažuriranje firmi-korisnika -> Detalji o firmi, "
    "ili u glavnom prozoru: globalni parametri -> detalji o firmi)";

// The notice shown before printing with such gaps; empty when nothing is lacking.
std::string obavjestOPodacimaFirme(const std::vector<std::string>& nedostaju);

} // namespace velmora::admin
