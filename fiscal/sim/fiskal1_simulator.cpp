/*
 * Simulates a fiscal device service that works through text command files in one folder. Each
 * step() takes the ".INP" requests, checks and carries out each one with handle(), and queues an
 * Answer that deliver() writes once it is due. An accepted command's answer goes to
 * Printed/<name>.IN$. A refused command is logged to FLink.err and its bytes are copied to
 * PrintErrors. One fault is taken per request and changes the answer's timing, shape or content.
 * The last receipt number, per-group daily totals and the PLU names programmed that day persist
 * across requests until a Z report clears the totals and PLUs.
 */
#include "fiscal/sim/fiskal1_simulator.h"

#include "core/money.h"
#include "fiscal/sim/invalid_request.h"
#include "fiscal/sim/taken_request.h"
#include "fiscal/textfile/tekstualna_komanda.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace velmora::fiscal::sim {

namespace {

namespace fs = std::filesystem;

// Every line must have exactly this text right after its one-letter kind; only the text after it
// is split into fields.
constexpr std::string_view kPrefix = ",1,______,_,__;";

using Invalid = InvalidRequest;

// Counts UTF-8 characters by counting bytes that are not continuation bytes, e.g. "Čaj" gives 3.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Always yields at least one field: "" gives {""}, and "a;;b" gives {"a", "", "b"}. Reports use
// {""} to mean a line with no fields.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The whole value must match, not just a part of it. The value is returned so callers can check
// and convert in one expression.
const std::string& check(const std::string& value, const char* what, const char* pattern) {
    if (!std::regex_match(value, std::regex(pattern)))
        throw Invalid(std::string("neispravno polje ") + what + ": \"" + value + "\"");
    return value;
}

// The limit is in characters, not bytes, so "Čaj" counts as 3 against a limit.
const std::string& text(const std::string& value, const char* what, std::size_t length) {
    if (characters(value) > length)
        throw Invalid(std::string("polje ") + what + " je duže od " + std::to_string(length) + " znakova");
    return value;
}

void fieldCount(const std::vector<std::string>& f, std::size_t n, char letter) {
    if (f.size() != n)
        throw Invalid(std::string("red ") + letter + " ima " + std::to_string(f.size()) + " polja umjesto " +
                      std::to_string(n));
}

// Indexes f without bounds checks, so every caller runs fieldCount() first; the message numbers
// fields from 1.
void empty(const std::vector<std::string>& f, std::initializer_list<std::size_t> which, char letter) {
    for (std::size_t i : which)
        if (!f[i].empty())
            throw Invalid(std::string("polje ") + std::to_string(i + 1) + " reda " + letter + " nije prazno");
}

constexpr const char* kInteger = "[0-9]+";
// The optional minus lets refund prices through; the sign is checked against the receipt kind
// later.
constexpr const char* kAmount = "-?[0-9]+\\.[0-9]{2}";
constexpr const char* kQuantity = "[0-9]+\\.[0-9]{3}";
// Dates are DDMMYY with day 01–31 and month 01–12 matched as separate ranges.
constexpr const char* kDate = "(0[1-9]|[12][0-9]|3[01])(0[1-9]|1[0-2])[0-9]{2}";

std::string amount(double v) {
    return textfile::broj(v, 2);
}

// Atomic writes go to "<target>.tmp" and are renamed over the target, so a reader sees either the
// old file or the complete new one. Non-atomic writes go straight to the target, which is how a
// half-written answer is produced.
void writeFile(const fs::path& target, const std::string& bytes, bool atomically) {
    fs::create_directories(target.parent_path());
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(atomically ? temporary : target, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    if (atomically) fs::rename(temporary, target);
}

} // namespace

Fiskal1Simulator::Fiskal1Simulator(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
}

void Fiskal1Simulator::setFault(Fiskal1Fault fault, int count) {
    faults_.set(fault, count);
}

// While serviceStopped is active, no requests are taken, but answers already queued are still
// delivered.
void Fiskal1Simulator::step(std::int64_t nowMs) {
    if (!faults_.active(Fiskal1Fault::serviceStopped)) {
        for (const auto& [path, bytes] : takeRequests(folder_, ".INP")) {
            ++commandsTaken_;
            Fiskal1Fault fault = takeFault();
            const std::string name = path.stem().string();
            Outcome outcome = handle(name, bytes, fault);
            // With noAnswer, the command has still been handled, with any receipt number or totals
            // it changed, but nothing is ever written back.
            if (fault == Fiskal1Fault::noAnswer) continue;
            Answer a;
            a.name = name;
            a.refused = !outcome.ok;
            // A refused answer carries the request's own bytes so deliver() can copy the command
            // into PrintErrors.
            a.bytes = outcome.ok ? outcome.answer : bytes;
            a.reason = outcome.reason;
            a.dueMs = nowMs + (fault == Fiskal1Fault::lateAnswer ? lateAnswerDelayMs_ : answerDelayMs_);
            a.halfWritten = outcome.ok && fault == Fiskal1Fault::halfWrittenAnswer;
            // busyAnswer leaves a gap between the partial write at dueMs and the full write at
            // completeMs.
            a.completeMs = outcome.ok && fault == Fiskal1Fault::busyAnswer ? a.dueMs + busyMs_ : a.dueMs;
            pending_.push_back(std::move(a));
        }
    }
    // Answers not yet due stay queued. A busy answer stays after its partial write and is
    // delivered again on each step until completeMs has passed. For example, with dueMs 100 and
    // completeMs 600, the half is written at 100, a step at 300 does nothing, and the full file is
    // written and removed at 600.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueMs > nowMs) {
            ++it;
            continue;
        }
        deliver(*it, nowMs);
        if (it->refused || it->halfWritten || it->completeMs <= nowMs)
            it = pending_.erase(it);
        else
            ++it;
    }
}

void Fiskal1Simulator::deliver(Answer& a, std::int64_t nowMs) {
    if (a.refused) {
        // The log line is there before the moved command, so whoever sees one sees both.
        std::ofstream log(folder_ / "FLink.err", std::ios::binary | std::ios::app);
        log << a.name << ".INP: " << a.reason << "\r\n";
        log.close();
        writeFile(folder_ / "PrintErrors" / (a.name + ".INP"), a.bytes, true);
        return;
    }
    const fs::path target = folder_ / "Printed" / (a.name + ".IN$");
    if (a.halfWritten || a.completeMs > nowMs) {
        // The partial file is written only once, however many steps pass before completion.
        if (a.written) return;
        // Takes the first half of the answer and strips any trailing CR or LF, so the partial file
        // never looks like it ends on a complete line.
        std::string part = a.bytes.substr(0, a.bytes.size() / 2);
        while (!part.empty() && (part.back() == '\n' || part.back() == '\r'))
            part.pop_back();
        writeFile(target, part, false);
        a.written = true;
        return;
    }
    // The full answer replaces any partial file atomically.
    writeFile(target, a.bytes, true);
}

Fiskal1Simulator::Outcome Fiskal1Simulator::handle(const std::string& name, const std::string& bytes,
                                                   Fiskal1Fault fault) {
    Outcome outcome;
    try {
        // Every line, the last one included, must end in CR LF; an empty request is refused.
        if (bytes.empty() || !bytes.ends_with("\r\n")) throw Invalid("komanda ne završava s CR LF");
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            // Because the request ends in CR LF, this search always succeeds. A lone CR or LF left
            // inside a line is refused below.
            std::size_t end = bytes.find("\r\n", start);
            std::string line = bytes.substr(start, end - start);
            if (line.find_first_of("\r\n") != std::string::npos) throw Invalid("red ne završava s CR LF");
            // Lines are converted from CP1250 to UTF-8 before checking, so the length limits count
            // UTF-8 characters.
            lines.push_back(cp1250ToUtf8(line));
            start = end + 2;
        }
        std::string letters;
        std::vector<std::vector<std::string>> fields;
        for (const std::string& line : lines) {
            if (line.size() < 1 + kPrefix.size() || line.compare(1, kPrefix.size(), kPrefix) != 0)
                throw Invalid("red bez propisanog početka: \"" + line + "\"");
            // Collects one kind letter per line, e.g. "QKSST" for one comment, the header, two
            // items and the payment line.
            letters += line[0];
            fields.push_back(split(line.substr(1 + kPrefix.size())));
        }
        // Applied after the format checks but before any state changes, so an injected error
        // leaves the counters untouched.
        if (fault == Fiskal1Fault::errorAnswer) throw Invalid("Greška fiskalnog printera: nema papira");
        if (letters == "Z" || letters == "X") {
            // A report is one line with nothing after the prefix; Z also clears the daily totals
            // and the PLU names of the day.
            if (fields[0] != std::vector<std::string>{""})
                throw Invalid(std::string("red ") + letters + " ima polja");
            print(letters == "Z" ? "DNEVNI IZVJEŠTAJ (Z)" : "PRESJEK STANJA (X)");
            for (const auto& [group, total] : dailyTotals_)
                print("  T" + std::to_string(group) + " " + amount(total));
            if (letters == "Z") {
                dailyTotals_.clear();
                plus_.clear();
            }
        } else if (letters == "R") {
            const auto& f = fields[0];
            fieldCount(f, 4, 'R');
            if (f[0] != "6") throw Invalid("vrsta periodičnog izvještaja nije 6");
            check(f[1], "od datuma", kDate);
            check(f[2], "do datuma", kDate);
            empty(f, {3}, 'R');
            // Turns DDMMYY into YYMMDD so the dates compare as text, e.g. 010224 gives 240201; a
            // period of a single day is allowed.
            auto sortable = [](const std::string& d) {
                return d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
            };
            if (sortable(f[1]) > sortable(f[2])) throw Invalid("period počinje poslije kraja");
            print("PERIODIČNI IZVJEŠTAJ " + f[1] + " - " + f[2]);
        } else if (std::regex_match(letters, std::regex("Q*KS+T"))) {
            std::size_t k = letters.find('K');
            for (std::size_t i = 0; i < k; ++i) {
                fieldCount(fields[i], 2, 'Q');
                check(fields[i][0], "broj komentara", kInteger);
                text(fields[i][1], "komentar", 40);
            }
            const auto& c = fields[k];
            fieldCount(c, 9, 'K');
            // The header must have blank fields at positions 2, 3, 6 and 9; a non-empty first
            // field marks a refund of that receipt.
            empty(c, {1, 2, 5, 8}, 'K');
            check(c[0], "broj računa za povrat", "[0-9]*");
            check(c[3], "porezni broj kupca", "[0-9]*");
            text(c[4], "naziv kupca", 24);
            text(c[6], "adresa kupca", 24);
            text(c[7], "mjesto kupca", 24);
            const bool refund = !c[0].empty();
            // A refund must name a receipt already issued. A digit string too large for stoll
            // throws std::out_of_range, which the catch below also turns into a refusal.
            if (refund && (std::stoll(c[0]) < 1 || std::stoll(c[0]) > lastReceiptNumber_))
                throw Invalid("vraća se nepostojeći račun " + c[0]);
            struct Sold {
                std::string article;
                int group;
                double value;
            };
            std::vector<Sold> sold;
            std::map<int, std::string> programmed;
            double total = 0;
            // Covers the lines between the header and the final payment line.
            for (std::size_t i = k + 1; i + 1 < fields.size(); ++i) {
                const auto& s = fields[i];
                fieldCount(s, 12, 'S');
                if (s[0].empty()) throw Invalid("stavka bez naziva");
                text(s[0], "naziv stavke", 32);
                double price = numberOf(check(s[1], "cijena", kAmount));
                double quantity = numberOf(check(s[2], "količina", kQuantity));
                if (s[3] != "1" || s[4] != "1" || s[6] != "0")
                    throw Invalid("stalna polja reda S nisu 1;1 i 0");
                int group = std::stoi(check(s[5], "poreska grupa", "[1-4]"));
                int plu = std::stoi(check(s[7], "PLU", "[1-9][0-9]{0,4}"));
                check(s[8], "popust", "[0-9]+\\.[0-9]{2}");
                empty(s, {9, 10, 11}, 'S');
                // A sale needs positive prices and a refund negative ones; a zero price or
                // quantity is refused in either case.
                if (price == 0 || quantity == 0 || (price < 0) != refund)
                    throw Invalid("cijena stavke nema predznak vrste računa");
                const std::string article = s[0] + " (grupa " + std::to_string(group) + ")";
                // A PLU number must keep the same name and tax group across the day and within
                // this receipt. For example, PLU 7 given as "Hljeb (grupa 1)" and then as "Mlijeko
                // (grupa 1)" is refused.
                auto known = plus_.find(plu);
                if ((known != plus_.end() && known->second != article) ||
                    (programmed.count(plu) && programmed[plu] != article))
                    throw Invalid("PLU " + std::to_string(plu) + " je danas već programiran kao \"" +
                                  (known != plus_.end() ? known->second : programmed[plu]) + "\"");
                programmed[plu] = article;
                // Each line value is rounded before being added, and the running total is rounded
                // at each step, e.g. 1.99 × 3.000 gives 5.97.
                double value = zaokruzi(price * quantity, 2);
                total = zaokruzi(total + value, 2);
                sold.push_back({article, group, value});
            }
            const auto& t = fields.back();
            std::string payment = "GOTOVINA";
            // An empty payment line means cash. Otherwise, the payment kind must be one digit and
            // the amount must equal the rounded item total exactly.
            if (t != std::vector<std::string>{""}) {
                fieldCount(t, 2, 'T');
                check(t[0], "vrsta plaćanja", "[1-9]");
                double paid = numberOf(check(t[1], "iznos plaćanja", kAmount));
                if (paid != total) throw Invalid("plaćanje nije jednako zbiru stavki");
                payment = "VRSTA PLAĆANJA " + t[0];
            }
            // State changes only after every check has passed, so a refused receipt programs no
            // PLU and takes no number.
            ++lastReceiptNumber_;
            for (const auto& [plu, article] : programmed)
                plus_[plu] = article;
            print(std::string(refund ? "RAČUN POVRATA br. " : "FISKALNI RAČUN br. ") +
                  std::to_string(lastReceiptNumber_) + (refund ? " (za račun " + c[0] + ")" : "") +
                  "  kupac " + c[4]);
            for (std::size_t i = 0; i < k; ++i)
                print("  " + fields[i][1]);
            for (const Sold& line : sold) {
                print("  " + line.article + "  " + amount(line.value));
                // Refund lines carry negative values and reduce their group's daily total.
                dailyTotals_[line.group] = zaokruzi(dailyTotals_[line.group] + line.value, 2);
            }
            print("  UKUPNO " + amount(total) + "  " + payment);
        } else {
            throw Invalid("neispravan redoslijed redova: " + letters);
        }
        outcome.ok = true;
        // Reports answer too, with the receipt number unchanged. The nonNumericReceiptNumber fault
        // wraps the number in extra characters.
        outcome.answer =
            "Command;" + name + "\r\nLastReceiptNumber;" +
            (fault == Fiskal1Fault::nonNumericReceiptNumber ? "A" + std::to_string(lastReceiptNumber_) + "?"
                                                            : std::to_string(lastReceiptNumber_)) +
            "\r\n";
        return outcome;
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.reason = e.what();
        print("ODBIJENA KOMANDA " + name + ".INP: " + e.what());
        return outcome;
    }
}

} // namespace velmora::fiscal::sim
