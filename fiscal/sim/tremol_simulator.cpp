/*
 * Takes each XML request from the command folder, checks it line by line and then as parsed XML,
 * carries it out against the device state and queues an answer that step() writes once its due
 * time has come. handle() does all the checking and state changes and turns every exception into
 * an unreadable outcome; step() decides, from the fault taken for that request, whether, when and
 * how its answer is written. Receipts, refunds and cash movements share lastReceiptNumber_,
 * cashDrawer_ and dailyTotals_, and only a DailyZ report empties the totals.
 */
#include "fiscal/sim/tremol_simulator.h"

#include "core/money.h"
#include "fiscal/sim/invalid_request.h"
#include "fiscal/sim/taken_request.h"
#include "fiscal/textfile/tekstualna_komanda.h"
#include "fiscal/tremol/tremol_komanda.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace velmora::fiscal::sim {

namespace {

namespace fs = std::filesystem;

// A request must begin with exactly this, including the space before ?> and the CR LF; the answers
// built below use the form without that space.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";

using Invalid = InvalidRequest;

// The allowed order of the root's attributes: a request may leave any of them out but may not
// reorder or repeat them.
const std::vector<std::string> kRootOrder = {
    "Command",   "Operator",    "RefundReceipt", "Type",           "Document",    "Start",       "End",
    "CompanyID", "CompanyName", "CompanyHQ",     "CompanyAddress", "CompanyCity", "Description", "File"};
// The same rule for the attributes of each Item element.
const std::vector<std::string> kItemOrder = {"Description", "Quantity",   "Price",
                                             "VatInfo",     "Department", "UnitName"};

// Amounts in the journal, always with two decimals.
std::string amount(double v) {
    return textfile::broj(v, 2);
}

// The attribute names of one element line must follow `order` (each at most once).
void attributeOrder(const pugi::xml_node& n, const std::vector<std::string>& order) {
    // at is the index after the last matched name, so each next name is only searched further on;
    // with kItemOrder, Description then Price passes, Price then Quantity throws, and a name given
    // twice throws as well.
    std::size_t at = 0;
    for (pugi::xml_attribute a : n.attributes()) {
        auto it = std::find(order.begin() + static_cast<std::ptrdiff_t>(at), order.end(), a.name());
        if (it == order.end())
            throw Invalid(std::string("atribut ") + a.name() + " elementa " + n.name() +
                          " nije na svom mjestu");
        at = static_cast<std::size_t>(it - order.begin()) + 1;
    }
}

std::string value(const pugi::xml_node& n, const char* name, const char* pattern) {
    // A missing attribute reads as the empty string, so it passes only if the pattern also matches
    // empty text; regex_match needs the whole value to match, not just a part.
    std::string v = n.attribute(name).value();
    if (!std::regex_match(v, std::regex(pattern)))
        throw Invalid(std::string("neispravna vrijednost ") + name + ": \"" + v + "\"");
    return v;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "Čaj" counts as three
// characters though it is four bytes.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Any code other than "0" is sent with ErrorOPOS 106. With an empty receipt the root closes itself
// on one line; otherwise it holds one Output line, e.g. answer("0", "7") carries
// ReceiptNumber="7".
std::string answer(const std::string& code, const std::string& receipt, const std::string& message = {}) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TremolFpServerOutput ErrorCode=\"" +
                      code + "\" ErrorOPOS=\"" + (code == "0" ? "0" : "106") + "\"";
    if (!message.empty()) out += " ErrorMessage=\"" + message + "\"";
    if (receipt.empty()) return out + " />\r\n";
    return out + ">\r\n<Output ReceiptNumber=\"" + receipt + "\" />\r\n</TremolFpServerOutput>\r\n";
}

} // namespace

TremolSimulator::TremolSimulator(fs::path commandFolder, fs::path answerFolder, fs::path errorFolder)
    : commandFolder_(std::move(commandFolder)), answerFolder_(std::move(answerFolder)),
      errorFolder_(std::move(errorFolder)) {
    // Creates all three folders so step() can list and write into them from its first call.
    for (const fs::path& f : {commandFolder_, answerFolder_, errorFolder_})
        fs::create_directories(f);
}

void TremolSimulator::setFault(TremolFault fault, int count) {
    faults_.set(fault, count);
}

void TremolSimulator::restart() {
    ++restarts_;
    // Only a stopped service is cleared here; any other fault that is set is left as it is.
    if (faults_.fault() == TremolFault::serviceStopped) faults_.clear();
    print("SERVIS PONOVO POKRENUT");
}

void TremolSimulator::step(std::int64_t nowMs) {
    // While stopped, requests stay in the folder, but answers already queued are still written
    // below.
    if (faults_.fault() != TremolFault::serviceStopped) {
        for (const auto& [path, bytes] : takeRequests(commandFolder_, ".xml")) {
            ++requestsTaken_;
            // A fault is taken for each request in turn, whether or not that request turns out to
            // be readable.
            TremolFault fault = takeFault();
            Outcome outcome = handle(bytes, fault);
            // noAnswer drops only the answer of a readable request, which has still been carried
            // out; a request it cannot read still gets its error file.
            if (fault == TremolFault::noAnswer && outcome.readable) continue;
            Answer a;
            // lateAnswer delays both kinds of file; e.g. at nowMs 1000 the default delays make the
            // answer due at 1300, or at 61000 when late.
            a.dueMs = nowMs + (fault == TremolFault::lateAnswer ? lateAnswerDelayMs_ : answerDelayMs_);
            if (outcome.readable) {
                // The answer keeps the request's stem: "r1.xml" is answered as "r1.out".
                a.target = answerFolder_ / (path.stem().string() + ".out");
                a.bytes = outcome.answer;
                a.halfWritten = fault == TremolFault::halfWrittenAnswer;
            } else {
                // An error file keeps the request's full name, e.g. "r1.xml", and is never half
                // written, since halfWritten is set only for readable answers.
                a.target = errorFolder_ / path.filename();
                a.bytes = "Neispravan zahtjev: " + outcome.reason + "\r\n";
            }
            pending_.push_back(std::move(a));
        }
    }
    // Due answers are written in queue order; those not yet due stay queued for a later step().
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueMs > nowMs) {
            ++it;
            continue;
        }
        fs::path temporary = it->target;
        temporary += ".tmp";
        {
            // A whole answer is written to a ".tmp" file and renamed into place, so a reader never
            // sees it part written; a half-written answer goes straight to its final name with
            // only the first half of its bytes and is never completed.
            std::ofstream out(it->halfWritten ? it->target : temporary, std::ios::binary | std::ios::trunc);
            out << (it->halfWritten ? it->bytes.substr(0, it->bytes.size() / 2) : it->bytes);
        }
        if (!it->halfWritten) fs::rename(temporary, it->target);
        it = pending_.erase(it);
    }
}

TremolSimulator::Outcome TremolSimulator::handle(const std::string& bytes, TremolFault fault) {
    Outcome outcome;
    try {
        // lines[0] must be the root's opening tag, the line right after the declaration.
        const std::vector<std::string> lines = linesAfterDeclaration(bytes, kHead);
        if (!lines[0].starts_with("<TremolFpServer Command=\""))
            throw Invalid("drugi red nije element TremolFpServer s atributom Command");
        // Any & that does not start a named entity or a decimal reference is refused before
        // parsing, e.g. "A & B"; "&#38;" passes, while a hexadecimal reference such as "&#x26;" is
        // refused too.
        if (std::regex_search(bytes, std::regex("&(?!(amp|lt|gt|quot|apos|#[0-9]+);)")))
            throw Invalid("znak & koji nije escapiran");
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
            throw Invalid("neispravan XML");
        pugi::xml_node root = doc.document_element();
        attributeOrder(root, kRootOrder);
        const std::string command = root.attribute("Command").value();
        // Only Report has no body: its root must be one self-closing line and nothing more; for
        // every other command the line count is checked after the children instead.
        const bool bodyless = command == "Report";
        if (bodyless != lines[0].ends_with(" />") || lines.size() != (bodyless ? 1u : lines.size()))
            throw Invalid("oblik elementa TremolFpServer ne odgovara komandi " + command);
        if (!bodyless && lines.back() != "</TremolFpServer>") throw Invalid("nema zatvaranja TremolFpServer");
        // One element per line, in the order of their kinds.
        const char* kinds[] = {"Item", "Cash", "DirectIO", "Payment", "AdditionalLine"};
        // kind only moves forward, so Item, Cash, DirectIO, Payment and AdditionalLine may each
        // repeat but may not come back after a later kind, and an unknown element throws; line
        // counts the request lines used, starting after the root's opening line.
        std::size_t kind = 0, line = 1;
        for (pugi::xml_node c : root.children()) {
            if (c.type() != pugi::node_element) throw Invalid("tekst izvan elemenata");
            while (kind < 5 && std::string_view(c.name()) != kinds[kind])
                ++kind;
            if (kind == 5) throw Invalid(std::string("element ") + c.name() + " nije na svom mjestu");
            const std::string& text = lines.at(line++);
            // Each child must fill exactly its own line: it starts with its name and a space, and
            // ends with a quote and "/>" for Item but with a quote, a space and "/>" for every
            // other kind.
            if (!text.starts_with(std::string("<") + c.name() + " ") ||
                !text.ends_with(std::string(c.name()) == "Item" ? "\"/>" : "\" />"))
                throw Invalid(std::string("red elementa ") + c.name() + " nije propisanog oblika");
        }
        // After the last child, line must point at the closing tag on the last line; e.g. a
        // Receipt with two Items and one Payment has five lines and stops at index 4.
        if (!bodyless && line != lines.size() - 1) throw Invalid("elementi nisu jedan po redu");
        // Counted in characters, not bytes; a missing attribute counts as zero characters and
        // passes.
        for (const char* a : {"CompanyName", "CompanyHQ", "CompanyAddress", "CompanyCity"})
            if (characters(root.attribute(a).value()) > 18)
                throw Invalid(std::string(a) + " je duži od 18 znakova");
        // errorAnswer is applied only to a request that passed every format check; it then changes
        // no state and is answered with code 12 and no receipt.
        if (fault == TremolFault::errorAnswer) {
            print("GREŠKA UREĐAJA: nema papira");
            outcome.answer = answer("12", "", "Nema papira");
            return outcome;
        }
        if (command == "Report") {
            const std::string type = root.attribute("Type").value();
            if (type == "Date") {
                // Both dates must be zero-padded yyyy-mm-dd, so comparing them as strings orders
                // them as dates.
                std::string from = value(root, "Start", "[0-9]{4}-[01][0-9]-[0-3][0-9]");
                std::string to = value(root, "End", "[0-9]{4}-[01][0-9]-[0-3][0-9]");
                if (from > to) throw Invalid("period počinje poslije kraja");
                print("PERIODIČNI IZVJEŠTAJ " + from + " - " + to);
            } else if (type == "DailyZ" || type == "DailyX") {
                print(type == "DailyZ" ? "DNEVNI IZVJEŠTAJ (Z)" : "PRESJEK STANJA (X)");
                // One journal line per VAT code, in the map's order of codes; DailyZ then empties
                // the totals, while DailyX leaves them.
                for (const auto& [vat, total] : dailyTotals_)
                    print("  PDV " + vat + " " + amount(total));
                print("  GOTOVINA U KASI " + amount(cashDrawer_));
                if (type == "DailyZ") dailyTotals_.clear();
            } else {
                throw Invalid("nepoznata vrsta izvještaja \"" + type + "\"");
            }
            outcome.answer = answer("0", "");
            return outcome;
        }
        if (command == "CashIn" || command == "CashOut") {
            auto cash = root.children("Cash");
            // Cash must be the root's only child, so a second Cash, or a Cash beside any other
            // element, is refused.
            if (std::distance(cash.begin(), cash.end()) != 1 || root.first_child().next_sibling())
                throw Invalid("unos novca nema tačno jedan element Cash");
            double v = numberOf(value(root.child("Cash"), "Amount", "[0-9]+\\.[0-9]{2}"));
            // The 0.004 margin absorbs double rounding: with 10.00 in the drawer, CashOut 10.00
            // passes and CashOut 10.01 throws.
            if (command == "CashOut" && cashDrawer_ + 0.004 < v)
                throw Invalid("nema dovoljno gotovine u kasi");
            // Rounded to cents after each move, so repeated sums of doubles stay at two decimals.
            cashDrawer_ = zaokruzi(cashDrawer_ + (command == "CashIn" ? v : -v), 2);
            print((command == "CashIn" ? "UNOS NOVCA " : "IZNOS NOVCA ") + amount(v));
            outcome.answer = answer("0", "");
            return outcome;
        }
        if (command != "Receipt") throw Invalid("nepoznata komanda \"" + command + "\"");
        double total = 0;
        int negative = 0, lines_ = 0;
        std::vector<std::pair<std::string, double>> sold;
        for (pugi::xml_node item : root.children("Item")) {
            attributeOrder(item, kItemOrder);
            std::string description = item.attribute("Description").value();
            // A Description must be 1 to 20 characters, counted as above.
            if (description.empty() || characters(description) > 20) throw Invalid("neispravan opis stavke");
            std::string q = value(item, "Quantity", "-?[0-9]+(\\.[0-9]{1,3})?");
            double quantity = numberOf(q);
            // The quantity text must be exactly what tremolKolicina makes of its value, so of two
            // spellings of one number at most one passes.
            if (tremol::tremolKolicina(quantity) != q) throw Invalid("količina nije propisanog oblika: " + q);
            double price = numberOf(value(item, "Price", "-?[0-9]+\\.[0-9]{2}"));
            std::string vat = value(item, "VatInfo", "[1-4]");
            // Department must be "1" and UnitName "01" to "08"; both are only checked, never used.
            value(item, "Department", "1");
            value(item, "UnitName", "0[1-8]");
            // An item's value is price times quantity rounded to cents, e.g. Price -2.50 with
            // Quantity 2 gives -5.00, a refund line; a value of zero is refused.
            double v = zaokruzi(price * quantity, 2);
            if (v == 0) throw Invalid("stavka bez iznosa");
            negative += v < 0;
            ++lines_;
            total = zaokruzi(total + v, 2);
            sold.emplace_back(vat + " " + description, v);
        }
        if (lines_ == 0) throw Invalid("račun bez stavki");
        // A receipt is a refund only when all its items are negative; items of both signs in one
        // receipt are refused.
        if (negative != 0 && negative != lines_) throw Invalid("stavke povrata i prodaje u istom računu");
        const bool refund = negative != 0;
        std::string refunded;
        for (pugi::xml_node l : root.children("AdditionalLine")) {
            std::string m = l.attribute("Message").value();
            // The refunded receipt number follows the 17-character prefix; with several such lines
            // the last one counts.
            if (m.starts_with("Fisk.br.rekl.rn: ")) refunded = m.substr(17);
        }
        double paid = 0;
        bool cash = false;
        for (pugi::xml_node p : root.children("Payment")) {
            if (refund) throw Invalid("povrat s plaćanjem");
            std::string type = p.attribute("Type").value();
            if (type.empty()) throw Invalid("plaćanje bez vrste");
            // A payment needs only a non-empty Type; the amounts are summed to cents.
            paid = zaokruzi(paid + numberOf(value(p, "Amount", "[0-9]+\\.[0-9]{2}")), 2);
            cash = cash || type == "Gotovina";
        }
        // Without any Payment the total is not matched against payments and counts as cash below.
        if (root.child("Payment") && paid != total) throw Invalid("plaćanje nije jednako zbiru stavki");
        if (refund) {
            // The refunded number must be digits naming an existing receipt, 1 to
            // lastReceiptNumber_; a digit string too long for int makes stoi throw, which the
            // catch below turns into an unreadable request as well.
            if (!std::regex_match(refunded, std::regex("[0-9]+")) || std::stoi(refunded) < 1 ||
                std::stoi(refunded) > lastReceiptNumber_)
                throw Invalid("reklamira se nepostojeći račun \"" + refunded + "\"");
            // total is negative here, so a refund takes cash out of the drawer and may not leave
            // it below zero beyond the 0.004 margin.
            if (cashDrawer_ + total < -0.004) throw Invalid("nema dovoljno gotovine u kasi za povrat");
            cashDrawer_ = zaokruzi(cashDrawer_ + total, 2);
        } else if (cash || !root.child("Payment")) {
            cashDrawer_ = zaokruzi(cashDrawer_ + total, 2);
        }
        // Sales and refunds share one counter, so a refund also takes the next receipt number.
        ++lastReceiptNumber_;
        std::string customer = root.attribute("CompanyName").value();
        print(std::string(refund ? "POVRAT br. " : "FISKALNI RAČUN br. ") +
              std::to_string(lastReceiptNumber_) + (refund ? " (za račun " + refunded + ")" : "") +
              (customer.empty() ? "" : "  kupac " + customer));
        for (const auto& [name, v] : sold) {
            print("  " + name + "  " + amount(v));
            // The VAT code is the first character of the journal name, since VatInfo is one digit;
            // refund values are negative and so lower the day's totals.
            std::string vat = name.substr(0, 1);
            dailyTotals_[vat] = zaokruzi(dailyTotals_[vat] + v, 2);
        }
        print("  UKUPNO " + amount(total));
        // With nonNumericReceiptNumber, receipt 8 is answered as "A8?" while the device still
        // counts it as 8.
        outcome.answer = answer("0", fault == TremolFault::nonNumericReceiptNumber
                                         ? "A" + std::to_string(lastReceiptNumber_) + "?"
                                         : std::to_string(lastReceiptNumber_));
        return outcome;
    } catch (const std::exception& e) {
        outcome.readable = false;
        outcome.reason = e.what();
        print(std::string("ODBIJEN ZAHTJEV: ") + e.what());
        return outcome;
    }
}

} // namespace velmora::fiscal::sim
