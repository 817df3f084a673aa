/*
 * Simulates a fiscal device that reads XML command files from to_fp once a CMD.OK trigger appears,
 * and answers into from_fp. Each file is checked line by line against a strict DATA-line form,
 * then applied to in-memory device state: PLU table, clients, footer, receipt and refund counters,
 * daily totals per VAT group and the cash drawer. Each step is echoed into the journal. step is
 * the only driver: it collects requests, lets handle build the answer files, and writes them once
 * their due time on the caller's clock has passed. A file either ends in an empty .ok answer or is
 * refused with an .err file carrying the reason, subject to the fault set with setFault.
 */
#include "fiscal/sim/hcp_simulator.h"

#include "core/money.h"
#include "fiscal/hcp/komandni_fajl.h"
#include "fiscal/sim/invalid_request.h"
#include "fiscal/sim/taken_request.h"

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

// Every command file must start with this declaration; bill_state.xml answers are written with it
// too.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

using Invalid = InvalidRequest;

std::string amount(double v) {
    return hcp::broj(v, 2);
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "Čaj" is 4 bytes but 3
// characters; the width rules are in characters, not bytes.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One `DATA` line: its attributes in order, each value escaped, nothing else on the line.
std::vector<std::pair<std::string, std::string>> dataLine(const std::string& line) {
    // The whole line must be `<DATA`, one or more ` NAME="value"` pairs and `/>` with no space
    // before it. Inside values, quotes, <, >, & and ' may only appear as the five named entities.
    static const std::regex form("<DATA( [A-Z_]+=\"([^\"<>&']|&(amp|lt|gt|quot|#39);)*\")+/>");
    if (!std::regex_match(line, form)) throw Invalid("red nije propisani DATA element: " + line);
    // Only after the regex has passed, pugixml unescapes the values; the attributes keep the order
    // they had on the line.
    pugi::xml_document doc;
    if (!doc.load_buffer(line.data(), line.size(), pugi::parse_default, pugi::encoding_utf8))
        throw Invalid("neispravan XML u redu: " + line);
    std::vector<std::pair<std::string, std::string>> attributes;
    for (pugi::xml_attribute a : doc.document_element().attributes())
        attributes.emplace_back(a.name(), a.value());
    return attributes;
}

// The attributes of a line against the names allowed, in their order; `required` must be there.
std::map<std::string, std::string> attributes(const std::vector<std::pair<std::string, std::string>>& line,
                                              const std::vector<std::string>& order,
                                              const std::vector<std::string>& required) {
    std::map<std::string, std::string> out;
    // The search for each name starts just past the previous match, so names must come in the
    // order of `order`, and a repeated name is refused. With order {BCR,VAT,DSC}, the sequence
    // BCR,DSC passes while DSC,VAT fails.
    std::size_t at = 0;
    for (const auto& [name, value] : line) {
        auto it = std::find(order.begin() + static_cast<std::ptrdiff_t>(at), order.end(), name);
        if (it == order.end()) throw Invalid("atribut " + name + " nije na svom mjestu");
        at = static_cast<std::size_t>(it - order.begin()) + 1;
        out[name] = value;
    }
    // Presence is checked only after the order, so an out-of-place name is reported before a
    // missing one.
    for (const std::string& r : required)
        if (!out.contains(r)) throw Invalid("nema atributa " + r);
    return out;
}

std::string checked(const std::map<std::string, std::string>& a, const std::string& name,
                    const char* pattern) {
    auto it = a.find(name);
    // A missing attribute is matched as an empty string, so it fails every pattern here that needs
    // at least one character.
    std::string v = it == a.end() ? std::string() : it->second;
    if (!std::regex_match(v, std::regex(pattern)))
        throw Invalid("neispravna vrijednost " + name + ": \"" + v + "\"");
    return v;
}

void width(const std::map<std::string, std::string>& a, const std::string& name, std::size_t n) {
    // The value must be exactly n characters, padded or cut to size by the sender. Callers only
    // pass required names, so `at` finds them.
    if (characters(a.at(name)) != n)
        throw Invalid(name + " nije dopunjen ili odsječen na " + std::to_string(n) + " znakova");
}

// Turns ddmmyy into yymmdd so that string order is date order: "311224" becomes "241231". This
// only holds within one century.
std::string ddmmyyToSortable(const std::string& d) {
    return d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
}

} // namespace

HcpSimulator::HcpSimulator(fs::path baseFolder) : to_(baseFolder / "to_fp"), from_(baseFolder / "from_fp") {
    fs::create_directories(to_);
    fs::create_directories(from_);
}

void HcpSimulator::setFault(HcpFault fault, int count) {
    faults_.set(fault, count);
}

void HcpSimulator::restart() {
    // Only the stopped-service fault is cleared; any other fault set with setFault stays armed.
    if (faults_.fault() == HcpFault::serviceStopped) faults_.clear();
    print("SERVIS PONOVO POKRENUT");
}

void HcpSimulator::step(std::int64_t nowMs) {
    const fs::path trigger = to_ / "CMD.OK";
    // Requests are taken only when the trigger file exists. Removing it first means the next batch
    // needs a fresh CMD.OK.
    if (faults_.fault() != HcpFault::serviceStopped && fs::exists(trigger)) {
        fs::remove(trigger);
        for (const auto& [path, bytes] : takeRequests(to_, ".xml")) {
            const std::string name = path.filename().string();
            filesTaken_.push_back(name);
            // The receipt-state faults wait for a receipt-state query.
            const bool stateQuery = bytes.find("CMD=\"RECEIPT_STATE\"") != std::string::npos;
            const bool stateFault = faults_.fault() == HcpFault::noReceiptState ||
                                    faults_.fault() == HcpFault::nonNumericReceiptNumber;
            // When a receipt-state fault is armed, other files get no fault and do not call
            // takeFault, so the fault waits for the next RECEIPT_STATE query.
            HcpFault fault = !stateFault || stateQuery ? takeFault() : HcpFault::none;
            Answer a;
            a.dueMs = nowMs + (fault == HcpFault::lateAnswer ? lateAnswerDelayMs_ : answerDelayMs_);
            handle(name, bytes, fault, a);
            // An answer with no files, such as a successful command under noAnswer, is never
            // queued.
            if (!a.files.empty()) pending_.push_back(std::move(a));
        }
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueMs > nowMs) {
            ++it;
            continue;
        }
        // Files go out in the order handle added them, so bill_state.xml lands before its .ok.
        for (const auto& [target, bytes] : it->files) {
            fs::path temporary = target;
            temporary += ".tmp";
            // The temporary stream closes at the end of this statement, before the rename. The
            // rename makes the target appear whole, never half written.
            std::ofstream(temporary, std::ios::binary | std::ios::trunc) << bytes;
            fs::rename(temporary, target);
        }
        it = pending_.erase(it);
    }
}

void HcpSimulator::handle(const std::string& name, const std::string& bytes, HcpFault fault, Answer& answer) {
    const std::string ok = hcp::imeOdgovora(name, ".ok");
    const std::string err = hcp::imeOdgovora(name, ".err");
    try {
        std::string root;
        std::smatch m;
        // The command files are CMD_, PLU_, RCP_ or TXT_ followed by exactly eight digits; the
        // prefix chooses the root element expected.
        if (std::regex_match(name, m, std::regex("(CMD|PLU|RCP|TXT)_[0-9]{8}\\.xml")))
            root = m[1] == "CMD"   ? "COMMAND"
                   : m[1] == "PLU" ? "PLU"
                   : m[1] == "RCP" ? "RECEIPT"
                                   : "USER_TEXT";
        else if (name == "clients.xml")
            root = "CLIENTS";
        else if (name == "footer.xml")
            root = "FOOTER";
        else
            throw Invalid("nepoznato ime komandne datoteke \"" + name + "\"");
        if (root == "USER_TEXT") throw Invalid("korisnički tekst uređaj ne prima");
        const std::vector<std::string> lines = linesAfterDeclaration(bytes, kHead);
        // At least the opening and closing root lines are needed. An empty body is allowed here,
        // but COMMAND and RECEIPT refuse it further on.
        if (lines.size() < 2 || lines.front() != "<" + root + ">" || lines.back() != "</" + root + ">")
            throw Invalid("korijen datoteke nije " + root);
        std::vector<std::vector<std::pair<std::string, std::string>>> body;
        for (std::size_t i = 1; i + 1 < lines.size(); ++i)
            body.push_back(dataLine(lines[i]));
        // The fault only strikes a file that is well formed, so malformed files still get their
        // own reason. It returns before any state changes.
        if (fault == HcpFault::errorAnswer) {
            print("GREŠKA UREĐAJA: nema papira (" + name + ")");
            answer.files.emplace_back(from_ / err, "Greška 12\r\nNema papira\r\n");
            return;
        }

        if (root == "COMMAND") {
            if (body.size() != 1) throw Invalid("komanda nema tačno jedan red");
            // The value of the first attribute is taken as the command. args then checks that this
            // attribute really is CMD.
            const std::string cmd = body[0].empty() ? "" : body[0][0].second;
            // A command named in refusedCommand_ is refused before its arguments are checked.
            if (!refusedCommand_.empty() && cmd == refusedCommand_) {
                print("GREŠKA UREĐAJA: komanda " + cmd + " odbijena");
                answer.files.emplace_back(from_ / err, "Greška 31\r\nKomanda " + cmd + " nije izvršena\r\n");
                return;
            }
            // Because the count must equal the list and all names are required, the line must hold
            // exactly CMD plus these names, in this order.
            auto args = [&](std::vector<std::string> names) {
                std::vector<std::string> order = {"CMD"};
                order.insert(order.end(), names.begin(), names.end());
                if (body[0].size() != order.size())
                    throw Invalid("komanda " + cmd + " nema propisane argumente");
                return attributes(body[0], order, order);
            };
            if (cmd == "CASH_IN") {
                double v = numberOf(checked(args({"VALUE"}), "VALUE", "[0-9]+\\.[0-9]{2}"));
                cashDrawer_ = zaokruzi(cashDrawer_ + v, 2);
                print("UNOS NOVCA " + amount(v));
            } else if (cmd == "REFUND_ON") {
                int n = std::stoi(checked(args({"NUM"}), "NUM", "[0-9]{1,8}"));
                // Only receipts already issued can be refunded. The number waits in refundOf_ for
                // the next RCP file, and a second REFUND_ON replaces it.
                if (n < 1 || n > lastReceiptNumber_)
                    throw Invalid("reklamira se nepostojeći račun " + std::to_string(n));
                refundOf_ = n;
            } else if (cmd == "SET_CLIENT") {
                // The client number is not pattern-checked; it only has to be a key programmed by
                // clients.xml.
                const std::string ibk = args({"NUM"}).at("NUM");
                if (!clients_.contains(ibk)) throw Invalid("klijent " + ibk + " nije programiran");
                client_ = ibk;
            } else if (cmd == "FOOTER_OFF") {
                args({});
                footer_.clear();
            } else if (cmd == "RECEIPT_STATE") {
                args({});
                if (fault != HcpFault::noReceiptState) {
                    std::string number = std::to_string(lastReceiptNumber_);
                    // A number of 12 is sent as "A12?".
                    if (fault == HcpFault::nonNumericReceiptNumber) number = "A" + number + "?";
                    answer.files.emplace_back(
                        from_ / "bill_state.xml",
                        std::string(kHead) + "<BILL_STATE>\r\n<DATA RECEIPT_NUMBER=\"" + number +
                            "\" REFOUND_RECEIPT_NUMBER=\"" + std::to_string(lastRefundNumber_) +
                            "\" RECEIPT_TO_REFUND=\"" + std::to_string(receiptToRefund_) +
                            "\" />\r\n</BILL_STATE>\r\n");
                }
            } else if (cmd == "X_REPORT" || cmd == "Z_REPORT") {
                args({});
                print(cmd == "Z_REPORT" ? "DNEVNI IZVJEŠTAJ (Z)" : "PRESJEK STANJA (X)");
                for (const auto& [vat, total] : dailyTotals_)
                    print("  PDV " + vat + " " + amount(total));
                print("  GOTOVINA U KASI " + amount(cashDrawer_));
                // Z empties only the VAT totals; the cash drawer and the sold PLU quantities carry
                // over.
                if (cmd == "Z_REPORT") dailyTotals_.clear();
            } else if (cmd == "SUMMARY_REPORT") {
                auto a = args({"FROM", "TO"});
                const char* date = "(0[1-9]|[12][0-9]|3[01])(0[1-9]|1[0-2])[0-9]{2}";
                std::string from = checked(a, "FROM", date), to = checked(a, "TO", date);
                if (ddmmyyToSortable(from) > ddmmyyToSortable(to))
                    throw Invalid("period počinje poslije kraja");
                print("PERIODIČNI IZVJEŠTAJ " + from + " - " + to);
            } else if (cmd == "RESET_SOLD_PLU") {
                args({});
                for (auto& [n, p] : plu_)
                    p.sold = 0;
                print("PRODANE KOLIČINE ARTIKALA NULIRANE");
            } else if (cmd == "DELETE_ALL_PLU") {
                args({});
                plu_.clear();
                print("ARTIKLI OBRISANI");
            } else {
                throw Invalid("nepoznata komanda \"" + cmd + "\"");
            }
        } else if (root == "PLU" || root == "RECEIPT") {
            const bool sale = root == "RECEIPT";
            std::vector<std::string> order = {"BCR", "VAT", "MES", "DEP", "DSC", "PRC", "LGR"};
            // Sales may add quantity and discount after the PLU fields; of these, AMN is required.
            if (sale) order.insert(order.end(), {"AMN", "DS_VALUE", "DISCOUNT"});
            double total = 0, paid = 0;
            int negative = 0, items = 0;
            bool payments = false;
            std::vector<std::string> printed;
            std::map<int, Plu> programmed;
            struct Sold {
                int bcr;
                double quantity;
                std::string vat;
                double value;
            };
            std::vector<Sold> sold; // taken into the device's totals only when the receipt is whole
            for (const auto& line : body) {
                // PAY lines end the items. Once one is seen, any further item line is refused.
                if (sale && !line.empty() && line[0].first == "PAY") {
                    auto p = attributes(line, {"PAY", "AMN"}, {"PAY", "AMN"});
                    if (p.at("PAY").empty()) throw Invalid("plaćanje bez vrste");
                    paid = zaokruzi(paid + numberOf(checked(p, "AMN", "[0-9]+\\.[0-9]{2}")), 2);
                    // On a refund, the only payment accepted is PAY="0" with AMN="0.00".
                    if (refundOf_ && (p.at("PAY") != "0" || p.at("AMN") != "0.00"))
                        throw Invalid("povrat s plaćanjem");
                    payments = true;
                    continue;
                }
                if (payments) throw Invalid("stavka poslije plaćanja");
                auto a = attributes(line, order,
                                    sale ? std::vector<std::string>{"BCR", "VAT", "DSC", "PRC", "AMN"}
                                         : std::vector<std::string>{"BCR", "VAT", "DSC", "PRC"});
                int bcr = std::stoi(checked(a, "BCR", "[0-9]{1,5}"));
                if (bcr < 1) throw Invalid("PLU broj 0");
                Plu p{checked(a, "VAT", "[0-3]"), a.at("DSC"),
                      numberOf(checked(a, "PRC", "-?[0-9]+\\.[0-9]{2}")), 0};
                width(a, "DSC", 32);
                if (a.contains("MES")) checked(a, "MES", "[0-9]+");
                if (a.contains("DEP")) checked(a, "DEP", "[0-9]+");
                if (a.contains("LGR") && checked(a, "LGR", "[0-9]+\\.[0-9]{2}") == "0.00")
                    throw Invalid("LGR 0.00 se ne piše");
                // PLU lines are collected in `programmed` and copied into plu_ only after the
                // whole file has passed, so a refused file changes nothing.
                if (!sale) {
                    if (programmed.contains(bcr)) throw Invalid("PLU " + std::to_string(bcr) + " dva puta");
                    programmed[bcr] = p;
                    continue;
                }
                // A discount needs both DS_VALUE and DISCOUNT="true"; either one alone is refused.
                if (a.contains("DS_VALUE") != a.contains("DISCOUNT") ||
                    (a.contains("DISCOUNT") && a.at("DISCOUNT") != "true"))
                    throw Invalid("popust bez DS_VALUE ili DISCOUNT=\"true\"");
                double discount =
                    a.contains("DS_VALUE") ? numberOf(checked(a, "DS_VALUE", "[0-9]+\\.[0-9]{2}")) : 0;
                double quantity = numberOf(checked(a, "AMN", "-?[0-9]+\\.[0-9]{3}"));
                auto known = plu_.find(bcr);
                // A sold line must repeat the programmed VAT, name and price exactly, or it is
                // refused.
                if (known == plu_.end() || known->second.vat != p.vat || known->second.name != p.name ||
                    known->second.price != p.price)
                    throw Invalid("PLU " + std::to_string(bcr) + " nije programiran ovako");
                // For price 2.50, quantity 3.000 and DS_VALUE 0.50, the item is 7.00. A refund
                // line with quantity -1.000 gives -2.50.
                double v = zaokruzi(p.price * quantity - discount, 2);
                if (v == 0) throw Invalid("stavka bez iznosa");
                negative += v < 0;
                ++items;
                total = zaokruzi(total + v, 2);
                sold.push_back({bcr, quantity, p.vat, v});
                printed.push_back("  " + std::to_string(bcr) + " " + p.name + " " + hcp::broj(quantity, 3) +
                                  " x " + amount(p.price) + " = " + amount(v) + " [" + p.vat + "]");
            }
            if (!sale) {
                for (auto& [n, p] : programmed)
                    plu_[n] = p;
                print("PROGRAMIRANO ARTIKALA: " + std::to_string(programmed.size()));
            } else {
                if (items == 0) throw Invalid("račun bez stavki");
                const bool refund = refundOf_.has_value();
                // A refund needs every item negative, and a sale needs none negative.
                if (negative != (refund ? items : 0))
                    throw Invalid(refund ? "povrat sa stavkama prodaje" : "prodaja sa stavkama povrata");
                // Payments are compared only when PAY lines exist. A receipt without them is
                // accepted for any total.
                if (!refund && payments && paid != total) throw Invalid("plaćanje nije jednako zbiru stavki");
                // The whole total goes into cashDrawer_ whatever the payment kinds. A refund may
                // not take the drawer below zero, with 0.004 allowed for rounding.
                if (refund && cashDrawer_ + total < -0.004)
                    throw Invalid("nema dovoljno gotovine u kasi za povrat");
                cashDrawer_ = zaokruzi(cashDrawer_ + total, 2);
                // Sold quantities and VAT totals are booked only here, after every check on the
                // receipt has passed.
                for (const Sold& x : sold) {
                    plu_[x.bcr].sold += x.quantity;
                    dailyTotals_[x.vat] = zaokruzi(dailyTotals_[x.vat] + x.value, 2);
                }
                if (refund) {
                    ++lastRefundNumber_;
                    receiptToRefund_ = *refundOf_;
                    print("POVRAT br. " + std::to_string(lastRefundNumber_) + " (za račun " +
                          std::to_string(*refundOf_) + ")");
                } else {
                    ++lastReceiptNumber_;
                    print("FISKALNI RAČUN br. " + std::to_string(lastReceiptNumber_));
                }
                for (const std::string& l : printed)
                    print(l);
                if (client_) print("  KUPAC " + *client_ + " " + clients_.at(*client_).at(0));
                for (const std::string& f : footer_)
                    print("  " + f);
                print("  UKUPNO " + amount(total));
                // The refund mode and the client apply to one receipt only; the footer stays until
                // replaced or switched off.
                refundOf_.reset();
                client_.reset();
            }
        } else if (root == "CLIENTS") {
            for (const auto& line : body) {
                auto a =
                    attributes(line, {"IBK", "NAME", "ADDRESS", "TOWN"}, {"IBK", "NAME", "ADDRESS", "TOWN"});
                for (const char* f : {"NAME", "ADDRESS", "TOWN"})
                    width(a, f, 24);
                // The same IBK given again replaces the earlier client. The name is the first
                // field, which the receipt prints.
                clients_[a.at("IBK")] = {a.at("NAME"), a.at("ADDRESS"), a.at("TOWN")};
            }
        } else if (root == "FOOTER") {
            std::vector<std::string> lines_;
            for (const auto& line : body) {
                auto a = attributes(line, {"TEXT", "BOLD"}, {"TEXT", "BOLD"});
                width(a, "TEXT", 32);
                // BOLD must be true or false but is not used when printing the footer.
                checked(a, "BOLD", "true|false");
                lines_.push_back(a.at("TEXT"));
            }
            // The new footer replaces the old one as a whole, and only when every line has passed.
            footer_ = lines_;
        }
        // A successful file is answered with an empty .ok, unless the noAnswer fault holds it
        // back.
        if (fault != HcpFault::noAnswer) answer.files.emplace_back(from_ / ok, "");
    } catch (const std::exception& e) {
        print("ODBIJENA KOMANDA " + name + ": " + e.what());
        answer.files.emplace_back(from_ / err, std::string("Neispravna komanda: ") + e.what() + "\r\n");
    }
}

} // namespace velmora::fiscal::sim
