/*
 * Moves a company's seller details between a struct of fields and the company's settings, and
 * checks the stored settings for gaps before printing. postavke pairs each setting id with a copy
 * of its field's value, and upisiPodatkeFirme writes through that list. dopuniIz merges two
 * structs field by field. nedostajuPodaciFirme reads the settings through a reader the caller
 * supplies. Its list of captions is the input of obavjestOPodacimaFirme, which builds the notice
 * shown to the user.
 */
#include "admin/podaci_firme.h"

#include "core/parameter_store.h"
#include "core/text_case.h"

#include <algorithm>
#include <cctype>

namespace velmora::admin {

// Each value is copied into its pair, so the list stays valid after the struct changes or goes
// away. porBroj is last here, although the struct declares it third.
std::vector<std::pair<const char*, std::string>> PodaciFirme::postavke() const {
    return {{"JIB_JMB", JIB_JMB},
            {"imeFirme", imeFirme},
            {"ulica", ulica},
            {"ostatakAdrese", ostatakAdrese},
            {"telefonFirme", telefonFirme},
            {"emailFirme", emailFirme},
            {"nazivBanka1", nazivBanka1},
            {"racunBanka1", racunBanka1},
            {"nazivBanka2", nazivBanka2},
            {"racunBanka2", racunBanka2},
            {"nazivBanka3", nazivBanka3},
            {"racunBanka3", racunBanka3},
            {"porBroj", porBroj}};
}

// Only the name depends on the argument. The third bank's name and account are not set and stay
// empty, so upisiPodatkeFirme skips them and dopuniIz can still fill them from another source.
PodaciFirme PodaciFirme::demo(const std::string& naziv) {
    PodaciFirme p;
    p.imeFirme = naziv;
    p.JIB_JMB = "4201234560005";
    p.porBroj = "201234560005";
    p.ulica = "Zmaja od Bosne 44";
    p.ostatakAdrese = "71000 Sarajevo";
    p.telefonFirme = "033 555 120";
    p.emailFirme = "ured@velmora-demo.ba";
    p.nazivBanka1 = "Sarajevska komercijalna banka d.d.";
    p.racunBanka1 = "1401011200008765";
    p.nazivBanka2 = "Hercegovačka banka d.d. Mostar";
    p.racunBanka2 = "3060190000123456";
    return p;
}

// A field that already has a value keeps it; only an empty one takes the value from `drugi`. For
// example, imeFirme "A" merged with "B" stays "A", while an empty telefonFirme takes the other's
// number. A field empty in both stays empty. The pairs hold pointers, so each assignment writes
// into this object.
void PodaciFirme::dopuniIz(const PodaciFirme& drugi) {
    for (auto [polje, izvor] : {std::pair{&imeFirme, &drugi.imeFirme},
                                {&JIB_JMB, &drugi.JIB_JMB},
                                {&porBroj, &drugi.porBroj},
                                {&ulica, &drugi.ulica},
                                {&ostatakAdrese, &drugi.ostatakAdrese},
                                {&telefonFirme, &drugi.telefonFirme},
                                {&emailFirme, &drugi.emailFirme},
                                {&nazivBanka1, &drugi.nazivBanka1},
                                {&racunBanka1, &drugi.racunBanka1},
                                {&nazivBanka2, &drugi.nazivBanka2},
                                {&racunBanka2, &drugi.racunBanka2},
                                {&nazivBanka3, &drugi.nazivBanka3},
                                {&racunBanka3, &drugi.racunBanka3}})
        if (polje->empty()) *polje = *izvor;
}

// Empty values are skipped, so writing a partly filled struct never clears a setting that is
// already stored.
void upisiPodatkeFirme(TDistributerParametara& parametri, const PodaciFirme& podaci) {
    for (const auto& [id, vrijednost] : podaci.postavke())
        if (!vrijednost.empty()) parametri.setParam(id, vrijednost);
}

std::vector<std::string> nedostajuPodaciFirme(const CitacParametra& parametar) {
    // A setting counts as missing when it is empty or holds only whitespace, such as "  ". The
    // cast to unsigned char keeps isspace defined for bytes above 127, such as those of UTF-8
    // letters.
    auto prazno = [&](const char* id) {
        const std::string v = parametar(id);
        return std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isspace(c); });
    };
    // Only the value "ne", after lowerCase, excuses the VAT number, so "NE" and "Ne" do as well.
    // An unset setting reads as empty and keeps the VAT number required.
    const std::string uPDV = lowerCase(parametar("firma_uPDVsistemu"));
    std::vector<std::string> nedostaju;
    // Telephone, e-mail and the second and third bank are never required. This order is the order
    // of the captions in the notice.
    const std::pair<const char*, const char*> obavezni[] = {
        {"imeFirme", "naziv firme"},
        {"JIB_JMB", "JIB"},
        {"porBroj", "PDV broj"},
        {"ulica", "ulica"},
        {"ostatakAdrese", "PTT broj i mjesto"},
        {"racunBanka1", "bankovni račun"},
    };
    for (const auto& [id, opis] : obavezni) {
        if (std::string(id) == "porBroj" && uPDV == "ne") continue;
        // Each entry reads as caption and id, for example "PDV broj (porBroj)".
        if (prazno(id)) nedostaju.push_back(std::string(opis) + " (" + id + ")");
    }
    return nedostaju;
}

std::string obavjestOPodacimaFirme(const std::vector<std::string>& nedostaju) {
    // An empty string tells the caller that no notice is needed.
    if (nedostaju.empty()) return {};
    std::string spisak;
    for (const std::string& s : nedostaju)
        spisak += (spisak.empty() ? "" : ", ") + s;
    // The notice's lines are separated by \r\n, and the place named by gdjeSeUpisujuPodaciFirme is
    // inserted into the text.
    return "Podaci o firmi koji se štampaju na dokumentima kao podaci prodavca nisu upisani: " + spisak +
           ".\r\nDokument će biti odštampan bez njih.\r\n"
           "Upišite ih u " +
           std::string(gdjeSeUpisujuPodaciFirme) +
           ", a za novu firmu već pri kreiranju: velmora-cli company create ... --jib, --vat-number, "
           "--street, "
           "--place, --phone, --email, --bank1 i --account1.";
}

} // namespace velmora::admin
