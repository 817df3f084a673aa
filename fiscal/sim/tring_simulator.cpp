/*
 * Takes each XML request from the command folder, recognises its kind by its exact file name,
 * checks the one-line document element by element, carries it out against the device state and
 * queues a KasaOdgovor answer under the same file name. handle() does the checking and the state
 * changes and turns every exception into an error outcome, answerBytes() serialises any outcome,
 * and step() applies the fault taken for each request and writes answers once they are due.
 * Receipts and refunds share lastReceiptNumber_; cash-in requests and "Gotovina" payments change
 * cashDrawer_, and a type 4 report empties dailyTotals_.
 */
#include "fiscal/sim/tring_simulator.h"

#include "core/money.h"
#include "fiscal/sim/invalid_request.h"
#include "fiscal/sim/taken_request.h"
#include "fiscal/tring/tring_zahtjev.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace velmora::fiscal::sim {

namespace {

// A request must begin with exactly this followed by CR LF, and every answer starts the same way.
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
// These must be the root's only two attributes, declared as xmlns:xsi first and xmlns:xsd second,
// with exactly these values.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

using Invalid = InvalidRequest;

// The element children of a node must be exactly these, in this order, and nothing else.
void expectChildren(pugi::xml_node node, std::initializer_list<const char*> names) {
    // With parse_default the parser keeps no whitespace-only text, so only real text between
    // elements throws here.
    std::vector<std::string> found;
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element)
            throw Invalid(std::string("tekst izvan elementa u ") + node.name());
        found.emplace_back(c.name());
    }
    std::vector<std::string> expected(names.begin(), names.end());
    // The whole sequence is compared, so a missing, extra, repeated or reordered element fails;
    // the message lists the names found, e.g. "Kupac,Napomena".
    if (found != expected) {
        std::string list;
        for (const auto& f : found)
            list += (list.empty() ? "" : ",") + f;
        throw Invalid(std::string("neispravan redoslijed elemenata u ") + node.name() + ": " + list);
    }
}

std::string text(pugi::xml_node parent, const char* name) {
    // A missing element is a null node whose value reads as "", so it does not throw here; an
    // element nested inside one does.
    pugi::xml_node n = parent.child(name);
    for (pugi::xml_node c : n.children())
        if (c.type() != pugi::node_pcdata) throw Invalid(std::string("element ") + name + " nije tekst");
    return n.child_value();
}

std::string matching(pugi::xml_node parent, const char* name, const char* pattern) {
    std::string value = text(parent, name);
    // regex_match needs the whole text to match, so leading or trailing spaces fail.
    if (!std::regex_match(value, std::regex(pattern)))
        throw Invalid(std::string("neispravna vrijednost ") + name + ": \"" + value + "\"");
    return value;
}

// These check only shape: kAmount allows a minus and needs two decimals, kQuantity needs exactly
// three decimals and no sign, and kDateTime a dd.mm.yyyy hh:mm:ss layout without checking that the
// date exists.
constexpr const char* kInteger = "[0-9]+";
constexpr const char* kAmount = "-?[0-9]+\\.[0-9]{2}";
constexpr const char* kQuantity = "[0-9]+\\.[0-9]{3}";
constexpr const char* kDateTime = "[0-3][0-9]\\.[01][0-9]\\.[0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

std::string amount(double value) {
    return tring::tringBroj(value, 2);
}

} // namespace

TringSimulator::TringSimulator(std::filesystem::path commandFolder, std::filesystem::path answerFolder)
    : commandFolder_(std::move(commandFolder)), answerFolder_(std::move(answerFolder)) {
    // Created up front so step() can list and write into both folders from its first call.
    std::filesystem::create_directories(commandFolder_);
    std::filesystem::create_directories(answerFolder_);
}

void TringSimulator::setFault(Fault fault, int count) {
    faults_.set(fault, count);
}

void TringSimulator::step(std::int64_t nowMs) {
    // While serviceStopped is active, requests stay in the folder, but answers already queued are
    // still written below.
    if (!faults_.active(Fault::serviceStopped)) {
        for (const auto& [path, bytes] : takeRequests(commandFolder_, ".xml")) {
            ++requestsTaken_;
            const std::string file = path.filename().string();
            Fault fault = takeFault();
            Outcome outcome = handle(file, bytes, fault);
            // noAnswer drops every answer, that of a refused request included, though a valid
            // request has still been carried out.
            if (fault == Fault::noAnswer) continue;
            Answer answer;
            // The answer keeps the request's own file name, so "unosnovca.xml" is answered by
            // "unosnovca.xml" in the answer folder.
            answer.file = file;
            answer.bytes = answerBytes(outcome);
            answer.dueMs = nowMs + (fault == Fault::lateAnswer ? lateAnswerDelayMs_ : answerDelayMs_);
            // halfWrittenAnswer applies to refusals too, since every outcome is answered through
            // the same path.
            answer.halfWritten = fault == Fault::halfWrittenAnswer;
            pending_.push_back(std::move(answer));
        }
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueMs > nowMs) {
            ++it;
            continue;
        }
        const std::filesystem::path target = answerFolder_ / it->file;
        std::filesystem::path temporary = target;
        temporary += ".tmp";
        // Half an answer is its first size/2 bytes, e.g. 41 of 83; it is written straight to the
        // final name and never completed, while a whole answer goes through ".tmp" and a rename so
        // it never appears part written.
        std::string bytes = it->halfWritten ? it->bytes.substr(0, it->bytes.size() / 2) : it->bytes;
        {
            std::ofstream out(it->halfWritten ? target : temporary, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        if (!it->halfWritten) std::filesystem::rename(temporary, target);
        it = pending_.erase(it);
    }
}

std::string TringSimulator::answerBytes(const Outcome& outcome) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("KasaOdgovor");
    // "Greska" is written for every outcome not marked ok.
    root.append_child("VrstaOdgovora").text().set(outcome.ok ? "OK" : "Greska");
    root.append_child("BrojZahtjeva").text().set(outcome.requestNumber.c_str());
    pugi::xml_node answers = root.append_child("Odgovori");
    // Each value becomes one Odgovor with a Naziv and a string-typed Vrijednost, in the order
    // handle() added them.
    for (const auto& [name, value] : outcome.values) {
        pugi::xml_node a = answers.append_child("Odgovor");
        a.append_child("Naziv").text().set(name.c_str());
        pugi::xml_node v = a.append_child("Vrijednost");
        v.append_attribute("type").set_value("string");
        v.text().set(value.c_str());
    }
    std::string out = std::string(kDeclaration) + "\r\n";
    // Collects pugixml's output into out instead of a stream.
    struct Writer : pugi::xml_writer {
        std::string* out = nullptr;
        void write(const void* data, size_t size) override {
            out->append(static_cast<const char*>(data), size);
        }
    } writer;
    writer.out = &out;
    // format_no_declaration stops pugixml adding a declaration after the one already written, and
    // format_raw keeps the whole element on one line without indentation, so an answer is
    // declaration, CR LF, one line, CR LF.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    out += "\r\n";
    return out;
}

TringSimulator::Outcome TringSimulator::handle(const std::string& file, const std::string& bytes,
                                               Fault fault) {
    Outcome outcome;
    // Even a request it refuses is answered under its number, when the number can be found.
    std::smatch number;
    // Looked for in the raw bytes before any check, so a refused request is still answered under
    // its BrojZahtjeva when one can be found.
    if (std::regex_search(bytes, number, std::regex("<BrojZahtjeva>([0-9]+)</BrojZahtjeva>")))
        outcome.requestNumber = number[1];
    try {
        const std::string head = std::string(kDeclaration) + "\r\n";
        if (!bytes.starts_with(head)) throw Invalid("prvi red nije XML deklaracija s CR LF");
        if (!bytes.ends_with("\r\n")) throw Invalid("dokument ne završava s CR LF");
        // body is everything between the declaration line and the final CR LF, and must hold no CR
        // or LF of its own.
        std::string body = bytes.substr(head.size(), bytes.size() - head.size() - 2);
        if (body.find_first_of("\r\n") != std::string::npos) throw Invalid("dokument nije u jednom redu");
        // The body is read as code page 1250 and converted to UTF-8 before parsing, whatever its
        // declaration says; a byte the code page does not define refuses the request.
        std::string utf8 = cp1250ToUtf8(body);
        pugi::xml_document doc;
        if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8))
            throw Invalid("neispravan XML");
        pugi::xml_node root = doc.document_element();
        struct Kind {
            const char* file;
            const char* root;
            const char* type;
        } kinds[] = {
            {"stampatifiskalniracun.xml", "RacunZahtjev", "0"},
            {"StampatiReklamiraniRacun.xml", "RacunZahtjev", "2"},
            {"unosnovca.xml", "RacunZahtjev", "7"},
            {"inicijalizacija.xml", "Operator", ""},
            {"StampatiDnevniIzvjestaj.xml", "Zahtjev", "4"},
            {"StampatiPresjekStanja.xml", "Zahtjev", "3"},
            {"StampatiPeriodicniIzvjestaj.xml", "Zahtjev", "5"},
        };
        const Kind* kind = nullptr;
        // The kind is chosen by exact, case-sensitive file name; e.g. "stampatifiskalniracun.xml"
        // needs root RacunZahtjev and VrstaZahtjeva 0.
        for (const Kind& k : kinds)
            if (file == k.file) kind = &k;
        if (!kind) throw Invalid("nepoznata datoteka zahtjeva " + file);
        if (std::string(root.name()) != kind->root) throw Invalid(std::string("korijen nije ") + kind->root);
        // With fewer than two attributes a1 or a2 is a null attribute whose name reads empty, so
        // such a root fails the same test.
        auto a1 = root.first_attribute();
        auto a2 = a1.next_attribute();
        if (std::string(a1.name()) != "xmlns:xsi" || std::string(a1.value()) != kXsi ||
            std::string(a2.name()) != "xmlns:xsd" || std::string(a2.value()) != kXsd || a2.next_attribute())
            throw Invalid("korijen nema deklaracije xmlns:xsi i xmlns:xsd");

        // Operator login carries no BrojZahtjeva or VrstaZahtjeva; errorAnswer turns it into a
        // wrong-password refusal, and neither case changes the device state.
        if (std::string(kind->root) == "Operator") {
            expectChildren(root, {"BrojOperatora", "Lozinka"});
            std::string op = matching(root, "BrojOperatora", kInteger);
            outcome.ok = fault != Fault::errorAnswer;
            if (outcome.ok)
                print("PRIJAVA OPERATORA " + op);
            else
                outcome.values.emplace_back("Pogrešna lozinka operatora", "");
            return outcome;
        }
        // From here the checked number replaces the one found at the start.
        outcome.requestNumber = matching(root, "BrojZahtjeva", kInteger);
        if (text(root, "VrstaZahtjeva") != kind->type)
            throw Invalid("VrstaZahtjeva nije " + std::string(kind->type) + " za " + file);
        // errorAnswer is applied after the kind and number are checked but before anything is
        // carried out, so no state changes.
        if (fault == Fault::errorAnswer) {
            outcome.values.emplace_back("Greška fiskalnog printera: nema papira", "");
            return outcome;
        }
        if (std::string(kind->root) == "Zahtjev") {
            const std::string type = kind->type;
            // Type 5 needs Parametri holding odDatuma then doDatuma, each value only matching
            // kDateTime; it only prints.
            if (type == "5") {
                expectChildren(root, {"BrojZahtjeva", "VrstaZahtjeva", "Parametri"});
                pugi::xml_node params = root.child("Parametri");
                expectChildren(params, {"Parametar", "Parametar"});
                pugi::xml_node from = params.first_child();
                pugi::xml_node to = from.next_sibling();
                for (pugi::xml_node p : {from, to})
                    expectChildren(p, {"Naziv", "Vrijednost"});
                if (text(from, "Naziv") != "odDatuma" || text(to, "Naziv") != "doDatuma")
                    throw Invalid("parametri nisu odDatuma i doDatuma");
                std::string od = matching(from, "Vrijednost", kDateTime);
                std::string doo = matching(to, "Vrijednost", kDateTime);
                print("PERIODIČNI IZVJEŠTAJ " + od + " - " + doo);
            } else {
                expectChildren(root, {"BrojZahtjeva", "VrstaZahtjeva"});
                // Type 4 is the daily report that then empties the totals; type 3 only shows them.
                print(type == "4" ? "DNEVNI IZVJEŠTAJ (Z)" : "PRESJEK STANJA (X)");
                // Totals are keyed by tax label, E or K, and printed in map order.
                for (const auto& [label, total] : dailyTotals_)
                    print("  " + label + " " + amount(total));
                print("  GOTOVINA U KASI " + amount(cashDrawer_));
                if (type == "4") dailyTotals_.clear();
            }
            outcome.ok = true;
            return outcome;
        }
        expectChildren(root, {"BrojZahtjeva", "VrstaZahtjeva", "NoviObjekat"});
        pugi::xml_node object = root.child("NoviObjekat");
        // Type 7 only adds cash, always as Gotovina with an unsigned two-decimal amount.
        if (std::string(kind->type) == "7") {
            expectChildren(object, {"Oznaka", "Iznos"});
            if (text(object, "Oznaka") != "Gotovina") throw Invalid("unos novca nije Gotovina");
            double value = numberOf(matching(object, "Iznos", "[0-9]+\\.[0-9]{2}"));
            cashDrawer_ = zaokruzi(cashDrawer_ + value, 2);
            print("UNOS NOVCA " + amount(value));
            outcome.ok = true;
            return outcome;
        }
        const bool refund = std::string(kind->type) == "2";
        // A refund carries no VrstePlacanja; otherwise both kinds share the same children in the
        // same order.
        if (refund)
            expectChildren(object, {"Kupac", "StavkeRacuna", "Napomena", "BrojRacuna"});
        else
            expectChildren(object, {"Kupac", "StavkeRacuna", "VrstePlacanja", "Napomena", "BrojRacuna"});
        // All five customer fields must be present in this order, though any of them may be empty
        // text.
        expectChildren(object.child("Kupac"), {"IDbroj", "Naziv", "Adresa", "PostanskiBroj", "Grad"});
        std::vector<std::pair<std::string, double>> lines;
        double total = 0;
        for (pugi::xml_node line : object.child("StavkeRacuna").children()) {
            if (std::string(line.name()) != "RacunStavka")
                throw Invalid("u StavkeRacuna je nešto osim RacunStavka");
            expectChildren(line, {"artikal", "Kolicina", "Rabat"});
            pugi::xml_node article = line.child("artikal");
            expectChildren(article, {"Sifra", "Naziv", "Stopa", "JM", "Cijena"});
            matching(article, "Sifra", kInteger);
            std::string label = text(article, "Stopa");
            if (label != "E" && label != "K") throw Invalid("nepoznata poreska oznaka \"" + label + "\"");
            double price = numberOf(matching(article, "Cijena", kAmount));
            double quantity = numberOf(matching(line, "Kolicina", kQuantity));
            matching(line, "Rabat", kInteger);
            // The price sign must match the kind: positive for a sale, negative for a refund,
            // never zero; quantity is always unsigned, so e.g. Cijena -12.50 with Kolicina 2.000
            // gives a refund line of -25.00.
            if ((price < 0) != refund || price == 0)
                throw Invalid("cijena stavke nema predznak vrste računa");
            double value = zaokruzi(price * quantity, 2);
            total = zaokruzi(total + value, 2);
            // The journal name starts with the tax label, which is how the totals below find it.
            lines.emplace_back(label + " " + text(article, "Naziv"), value);
        }
        if (lines.empty()) throw Invalid("račun bez stavki");
        // BrojRacuna must be digits for both kinds, but only a refund reads it as a receipt
        // number.
        std::string receiptOf = matching(object, "BrojRacuna", kInteger);
        if (refund) {
            // stoi throws on digits too long for int, and the catch turns that into a refusal like
            // any other.
            int refunded = std::stoi(receiptOf);
            // Only receipts already counted, 1 to lastReceiptNumber_, can be refunded.
            if (refunded < 1 || refunded > lastReceiptNumber_)
                throw Invalid("reklamira se nepostojeći račun " + receiptOf);
            // total is negative here, so the refund takes cash out and may not leave the drawer
            // below zero beyond the 0.004 margin.
            if (cashDrawer_ + total < -0.004) throw Invalid("nema dovoljno gotovine u kasi za povrat");
            cashDrawer_ = zaokruzi(cashDrawer_ + total, 2);
        } else {
            pugi::xml_node payments = object.child("VrstePlacanja");
            double paid = 0;
            for (pugi::xml_node p : payments.children()) {
                if (std::string(p.name()) != "VrstaPlacanja") throw Invalid("u VrstePlacanja je nešto drugo");
                expectChildren(p, {"Oznaka", "Iznos"});
                double value = numberOf(matching(p, "Iznos", "[0-9]+\\.[0-9]{2}"));
                paid = zaokruzi(paid + value, 2);
                // Only Gotovina payments add to the drawer, each by its own amount, so a sale
                // without payments adds nothing.
                if (text(p, "Oznaka") == "Gotovina") cashDrawer_ = zaokruzi(cashDrawer_ + value, 2);
            }
            // The payments must sum to the total to the cent, unless there are none at all.
            if (payments.first_child() && paid != total) throw Invalid("plaćanje nije jednako zbiru stavki");
        }
        // Sales and refunds share one counter, so a refund also takes the next receipt number.
        ++lastReceiptNumber_;
        print(std::string(refund ? "REKLAMIRANI RAČUN br. " : "FISKALNI RAČUN br. ") +
              std::to_string(lastReceiptNumber_) + (refund ? " (za račun " + receiptOf + ")" : "") +
              "  kupac " + text(object.child("Kupac"), "Naziv"));
        for (const auto& [name, value] : lines) {
            print("  " + name + "  " + amount(value));
            // The first character of the name is the tax label; refund values are negative and so
            // lower the day's totals.
            dailyTotals_[name.substr(0, 1)] = zaokruzi(dailyTotals_[name.substr(0, 1)] + value, 2);
        }
        print("  UKUPNO " + amount(total) + "  " + text(object, "Napomena"));
        outcome.ok = true;
        // With nonNumericReceiptNumber, receipt 8 is answered as "A8?" while the counter still
        // holds 8.
        outcome.values.emplace_back("BrojFiskalnogRacuna",
                                    fault == Fault::nonNumericReceiptNumber
                                        ? "A" + std::to_string(lastReceiptNumber_) + "?"
                                        : std::to_string(lastReceiptNumber_));
        return outcome;
    } catch (const std::exception& e) {
        // Any exception, stoi's included, replaces whatever values were gathered with one line
        // naming the reason, while the request number found earlier is kept for the answer.
        outcome.ok = false;
        outcome.values.clear();
        outcome.values.emplace_back(std::string("Neispravan zahtjev: ") + e.what(), "");
        print("ODBIJEN ZAHTJEV " + file + ": " + e.what());
        return outcome;
    }
}

} // namespace velmora::fiscal::sim
