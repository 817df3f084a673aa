/*
 * Turns a loaded report definition plus named keys into drawn pages. `Reload` loads the definition
 * and clears the previous run, and `SetujKljuc` then fills the keys. `nadjiBrojStrana` fills the
 * detail query's placeholders, runs or counts it, and derives the page ranges, optionally one set
 * per group. `CrtajStranu` draws a page's rows, header, footer, pictures and page number, and
 * keeps running sums in the keys. The sums, counters and summed-column sets carry over between
 * calls, so pages are meant to be drawn in order from 1. `printToMyPDF`, `napraviPdf` and
 * `doMyPdf` loop over the pages into a PDF writer.
 */
#include "reports/my_rep.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/text_case.h"
#include "reports/ime_kljuca.h"
#include "reports/pdf/document_opener.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf_povrsina.h"
#include "reports/povrsina.h"
#include "reports/prelom_teksta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace velmora::reports {
namespace {

// Trims blanks, tabs, CR and LF at both ends; an all-blank text gives an empty string.
std::string obrezan(const std::string& t) {
    const auto a = t.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

// The shortest text that reads back as the same double: 150 gives "150", 14.5 gives "14.5". 64
// bytes hold any double.
std::string kaoTekst(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Matched by substring in the listed order, so the first listed colour found in the brush text
// wins; "clWhite" means no fill, and anything unlisted falls to "ssiva".
std::string_view bojaIspune(const std::string& brush) {
    const auto ima = [&](std::string_view w) { return brush.find(w) != std::string::npos; };
    if (ima("clWhite")) return "nema";
    if (ima("clBlue")) return "plava";
    if (ima("clYellow")) return "žuta";
    if (ima("clRed")) return "crvena";
    if (ima("clBlack")) return "crna";
    if (ima("clGray")) return "siva";
    return "ssiva";
}

// Splits UTF-8 text into characters: every byte that is not a continuation byte (10xxxxxx) starts
// a new one, so "žu" (C5 BE 75) gives {"ž", "u"}. A leading stray continuation byte becomes its
// own entry.
std::vector<std::string> znakovi(const std::string& t) {
    std::vector<std::string> z;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 || z.empty()) z.emplace_back();
        z.back() += t[i];
    }
    return z;
}

} // namespace

TMyRep::TMyRep(db::Connection& conn, BazeIzvjestaja baze, Prompt& prompt)
    : conn_(conn), baze_(std::move(baze)), prompt_(prompt) {}

// A refused name leaves the keys unchanged.
bool TMyRep::SetujKljuc(const std::string& ime, const std::string& vrijednost) {
    if (const std::string greska = greskaImenaKljuca(ime); !greska.empty()) {
        prompt_.message(greska);
        return false;
    }
    kljucevi_[ime] = vrijednost;
    return true;
}

// Clears the keys and the public switches too, so `SetujKljuc`, `detailQueryOverride` and the
// flags must be set after this call. The query counter, `citajPoStranama` and the connection
// settings survive.
void TMyRep::Reload(int id) {
    def_ = ucitajDefiniciju(conn_, id);
    kljucevi_.clear();
    zbirovi_.clear();
    kolonePoStrani_.clear();
    koloneUkupno_.clear();
    redovi_.reset();
    brojRedova_ = 0;
    upitDetalja_.clear();
    grupe_.reset();
    brojStrana_ = 0;
    brojaci_ = {};
    putDoLoga_.reset();
    detailQueryOverride.clear();
    pageNoWithoutTotal = false;
    withoutFooter = false;
    prijavljeniKljucevi_.clear();
}

// Each missing placeholder is reported only the first time in a run, because
// `prijavljeniKljucevi_` is cleared only by Reload. Any missing one makes the whole query
// unusable.
std::optional<std::string> TMyRep::ubaci(const std::string& upit) {
    const std::vector<std::string> nepopunjeni = nepopunjeniKljucevi(upit, kljucevi_);
    for (const std::string& ime : nepopunjeni)
        if (prijavljeniKljucevi_.insert(ime).second)
            prompt_.message("greška pri ubacivanju parametara u upitu za izvještaj!");
    if (!nepopunjeni.empty()) return std::nullopt;
    return ubaciParametre(upit, kljucevi_, baze_, conn_);
}

// Counts the attempt even when it fails. Only db::DbError is turned into a message and nothing;
// other exceptions reach the caller.
std::optional<db::ResultSet> TMyRep::izvrsi(const std::string& upit, const std::string& poruka) {
    ++poslanihUpita_;
    try {
        return conn_.query(upit);
    } catch (const db::DbError& e) {
        prompt_.message(poruka + upit + "\r\n" + e.what());
        return std::nullopt;
    }
}

// Dropping the old rows and groups makes a second call after changed keys read fresh data.
int TMyRep::nadjiBrojStrana() {
    redovi_.reset();
    grupe_.reset();
    const auto ubacen = ubaci(detailQueryOverride.empty() ? def_.upitd : detailQueryOverride);
    if (!ubacen) return brojStrana_ = -1;
    const std::string& upit = *ubacen;
    // A text without "from" anywhere, in any case, is run as is and counts as one page, even with
    // no rows. A blank query gives an empty result without asking the server.
    if (lowerCase(upit).find("from") == std::string::npos) {
        redovi_ = obrezan(upit).empty() ? std::optional<db::ResultSet>(db::ResultSet{})
                                        : izvrsi(upit, "nadjiBrojStrana(): GREŠKA! UPIT:\r\n");
        brojRedova_ = redovi_ ? redovi_->size() : 0;
        return brojStrana_ = redovi_ ? 1 : -1;
    }
    upitDetalja_ = upit;
    auto grupa = kljucevi_.find("GroupForOnePage");
    const bool grupe = grupa != kljucevi_.end() && !grupa->second.empty();
    // In the counting path no rows are kept: `redovi_` stays empty, so CrtajStranu reads each page
    // with its own limited query.
    if (citajPoStranama && !grupe) {
        auto broj = izvrsi("select count(*) as uzapisa from (" + upit + ") as reccnt",
                           "nadjiBrojStrana(): GREŠKA! UPIT:\r\n");
        if (!broj) return brojStrana_ = -1;
        brojRedova_ = static_cast<std::size_t>(broj->at(0, "uzapisa").asInt());
        return brojStrana_ = reports::brojStrana(static_cast<long long>(brojRedova_), def_.stranicenje);
    }
    redovi_ = izvrsi(upit, "nadjiBrojStrana(): GREŠKA! UPIT:\r\n");
    if (!redovi_) return brojStrana_ = -1;
    brojRedova_ = redovi_->size();

    // The detail query returns its rows ordered by the grouping column, so the groups are the
    // runs of equal values.
    const int kolona = grupe ? redovi_->columnIndex(grupa->second) : -1;
    // Without the grouping column no group pages can be built: said, then ordinary pages.
    if (grupe && kolona < 0)
        prompt_.message("limitiranBrSlogovaPoStrani(): GREŠKA! UPIT:" + upit + "\r\nUpit nema kolonu \"" +
                        grupa->second + "\" (GroupForOnePage).");
    // Run lengths of equal values in the grouping column: values A, A, B, A give sizes {2, 1, 1}.
    // The pointer stays valid because the rows live in `redovi_` until the next reset.
    if (kolona >= 0) {
        std::vector<long long> velicine;
        const db::Value* prethodna = nullptr;
        for (const auto& red : redovi_->rows()) {
            const db::Value& v = red[static_cast<std::size_t>(kolona)];
            if (!prethodna || !(v == *prethodna)) velicine.push_back(0);
            ++velicine.back();
            prethodna = &v;
        }
        // grupneStrane turns the run lengths into page ranges with the definition's paging
        // settings.
        grupe_ = grupneStrane(velicine, def_.stranicenje);
        return brojStrana_ = static_cast<int>(grupe_->size());
    }
    return brojStrana_ = reports::brojStrana(static_cast<long long>(redovi_->size()), def_.stranicenje);
}

// With group pages, a number outside 1..count gives an empty range. A single-page report covers
// every row and never continues a group.
RedoviStrane TMyRep::redoviStrane(int strana) const {
    if (grupe_)
        return strana >= 1 && strana <= static_cast<int>(grupe_->size()) ? (*grupe_)[strana - 1]
                                                                         : RedoviStrane{};
    if (brojStrana_ == 1) return {0, brojRedova_, false};
    return reports::redoviStrane(strana, static_cast<long long>(brojRedova_), def_.stranicenje);
}

// "$$col" totals restart on page 1 or when a column is first seen. "$col" page sums restart unless
// the page continues the previous page's group. Detail items are skipped.
void TMyRep::registrujZbirove(int strana, bool nastavak) {
    // Header items may show the sums too: the header is drawn after the page's rows, so a
    // running sum there is the total carried to the next page.
    for (const auto& s : def_.stavke) {
        if (s.sekcija == 'd') continue;
        const std::string ime = rastaviKljuc(s.kljuc).ime;
        if (ime.starts_with("$$")) {
            // The column name is kept to at most 30 characters after "$$".
            const std::string kolona = ime.substr(2, 30);
            if (strana == 1 || !koloneUkupno_.contains(kolona)) {
                zbirovi_["$$" + kolona] = 0;
                kljucevi_["$$" + kolona] = "0";
            }
            koloneUkupno_.insert(kolona);
        } else if (ime.starts_with('$')) {
            const std::string kolona = ime.substr(1);
            if (!nastavak) {
                zbirovi_["$" + kolona] = 0;
                kljucevi_["$" + kolona] = "0";
            }
            kolonePoStrani_.insert(kolona);
        }
    }
}

// Adds one row to every summed column. A column absent from the result or a NULL value is skipped.
// The key is rewritten too, so items reading "$x" show the running value: 10.5 then 4 gives
// "14.5".
void TMyRep::saberiRed(const db::ResultSet& podaci, std::size_t red) {
    const auto dodaj = [&](const std::set<std::string>& kolone, const std::string& prefiks) {
        for (const auto& kolona : kolone) {
            const int k = podaci.columnIndex(kolona);
            if (k < 0) continue;
            const db::Value& v = podaci.rows()[red][static_cast<std::size_t>(k)];
            if (v.isNull()) continue;
            double& zbir = zbirovi_[prefiks + kolona];
            zbir += v.asDouble();
            kljucevi_[prefiks + kolona] = kaoTekst(zbir);
        }
    };
    dodaj(kolonePoStrani_, "$");
    dodaj(koloneUkupno_, "$$");
}

bool TMyRep::CrtajStranu(Povrsina& povrsina, int strana) {
    // Pages are counted lazily, so a first call without nadjiBrojStrana still works.
    if (brojStrana_ <= 0 && nadjiBrojStrana() < 0) return false;
    if (strana == 1) {
        // Emptying the column sets on page 1 makes registrujZbirove restart every total.
        kolonePoStrani_.clear();
        koloneUkupno_.clear();
    }
    // On a surface without pdf() the logo and background are drawn before the rows, and a missing
    // picture stops the page.
    if (!povrsina.pdf() && !crtajSlike(povrsina)) return false;
    const RedoviStrane rs = redoviStrane(strana);
    const auto& st = def_.stranicenje;
    brojaci_.tekBrStr = strana;
    brojaci_.ukBrStr = brojStrana_;
    registrujZbirove(strana, rs.nastavak);
    // `rbr` starts at the index of the page's first row, so it counts rows across the whole
    // report. `rbrp` restarts unless the page continues a group.
    if (!rs.nastavak) brojaci_.rbrp = 0;
    brojaci_.rbr = static_cast<std::int64_t>(rs.od);

    // The page's rows: from all rows read at once, or read now for this page alone.
    std::optional<db::ResultSet> vlastiteRedove;
    std::size_t prvi = rs.od;
    // Per-page reading: a single-page report runs the full query; otherwise, for example, `rs.od`
    // 80 and `rs.broj` 40 give "limit 80,40". The result then starts at the page's first row,
    // hence `prvi` 0.
    if (!redovi_) {
        vlastiteRedove = izvrsi(brojStrana_ == 1 ? upitDetalja_
                                                 : "select * from (" + upitDetalja_ + ") za_lim limit " +
                                                       std::to_string(rs.od) + "," + std::to_string(rs.broj),
                                "CrtajStranu(): GREŠKA! UPIT:\r\n");
        if (!vlastiteRedove) return false;
        prvi = 0;
    }
    const db::ResultSet& redovi = vlastiteRedove ? *vlastiteRedove : *redovi_;
    // Clamped to the rows actually returned, so a short last page draws only what exists.
    const std::size_t kraj = std::min(prvi + rs.broj, redovi.size());

    // Pages after the first that repeat no header start their rows at 0.2; otherwise rows start at
    // `dioStrD`.
    double y = (!st.svakaStrH && strana != 1) ? 0.2 : st.dioStrD;
    for (std::size_t i = prvi; i < kraj; ++i) {
        ++brojaci_.rbr;
        ++brojaci_.rbrp;
        crtajSekciju(povrsina, 'd', &redovi, i, y, false);
        saberiRed(redovi, i);
        y += st.razmakD;
    }
    const double krajDetalja = y;
    // A header or footer without its own query shows the values of the last row drawn.
    const std::size_t zadnji = kraj > 0 ? kraj - 1 : 0;

    // A section with its own query runs it with the keys filled in and shows its first row; a
    // missing key or a failing query stops the page.
    const auto sekcija = [&](char ime, const std::string& upit, double ishodiste, bool plutajuce) {
        const db::ResultSet* podaci = &redovi;
        std::size_t red = zadnji;
        std::optional<db::ResultSet> vlastiti;
        if (!obrezan(upit).empty()) {
            const auto ubacen = ubaci(upit);
            if (!ubacen) return false;
            vlastiti = izvrsi(*ubacen, "CrtajStranu(): GREŠKA! UPIT:\r\n");
            if (!vlastiti) return false;
            podaci = &*vlastiti;
            red = 0;
        }
        crtajSekciju(povrsina, ime, podaci, red, ishodiste, plutajuce);
        return true;
    };
    if ((st.svakaStrH || strana == 1) && !sekcija('h', def_.upith, def_.diostrh, false)) return false;
    if (!withoutFooter && (st.svakaStrF || strana == brojStrana_)) {
        // A footer position of exactly 20 makes the footer float: it is placed right under the
        // last row instead of at a fixed place.
        const bool plutajuce = def_.diostrf == 20;
        if (!sekcija('f', def_.upitf, plutajuce ? krajDetalja : def_.diostrf, plutajuce)) return false;
    }
    if (def_.brstrane) {
        // Offset by the pages of earlier reports in the same PDF: with `pomakStrana_` 3, page 1 of
        // a 2-page report prints "str.4/2".
        std::string broj = "str." + std::to_string(pomakStrana_ + strana);
        if (!pageNoWithoutTotal) broj += "/" + std::to_string(brojStrana_);
        povrsina.brojStrane(broj);
    }
    return true;
}

bool TMyRep::crtajSlike(Povrsina& p) {
    // The logo stands where the definition puts it; a background covers the page from its
    // corner, at two thirds of its own size.
    std::vector<std::tuple<std::string, double, double, double>> slike;
    // The logo path is read from the "parametar" table once per Reload and cached even when empty,
    // so a company without a logo is not queried again.
    if (def_.logotip) {
        if (!putDoLoga_) {
            const std::string tabela =
                (baze_.dbPr.empty() ? std::string() : db::checkedIdentifier(baze_.dbPr) + ".") + "parametar";
            const auto red = conn_.query("select value from " + tabela + " where id='putDoLoga'");
            ++poslanihUpita_;
            putDoLoga_ = red.empty() ? std::string() : obrezan(red.at(0, "value").asString());
        }
        if (!putDoLoga_->empty()) slike.emplace_back(*putDoLoga_, def_.logox, def_.logoy, 1.0);
    }
    const std::string pozadina = obrezan(def_.putdoslike);
    // A background ending in "pdf" is skipped here, because it serves as the PDF template instead.
    if (!pozadina.empty() && !lowerCase(pozadina).ends_with("pdf"))
        slike.emplace_back(pozadina, 0.0, 0.0, 1 / 1.5);
    for (const auto& [put, x, y, razmjer] : slike) {
        // Stored paths go through mapStoredFilePath before reading; the first unreadable picture
        // is reported and stops the page.
        if (!p.slika(mapStoredFilePath(put), x, y, razmjer)) {
            prompt_.message("Nije moguće pročitati sliku \"" + put + "\"!");
            return false;
        }
    }
    return true;
}

void TMyRep::crtajSekciju(Povrsina& p, char sekcija, const db::ResultSet* podaci, std::size_t red,
                          double ishodiste, bool plutajuce) {
    // Detail and floating footer shapes move with their rows; header and footer shapes are
    // placed on the page. Floating footer texts start half an inch below the rows.
    const double pomakOblika = (sekcija == 'd' || plutajuce) ? ishodiste : 0;
    const double ishodisteTeksta = plutajuce ? ishodiste + 0.5 : ishodiste;
    // Items are drawn in definition order, each item's shape before its text.
    for (const auto& s : def_.stavke) {
        if (s.sekcija != sekcija) continue;
        crtajOblik(p, s, pomakOblika);
        crtajTekst(p, s, podaci, red, ishodisteTeksta);
    }
}

void TMyRep::crtajTekst(Povrsina& p, const StavkaIzvjestaja& s, const db::ResultSet* podaci, std::size_t red,
                        double ishodiste) {
    const VrijednostStavke v = vrijednostStavke(s, podaci, red, kljucevi_, brojaci_);
    // The label is shown only when the item's value asks for one and labels are not switched off.
    const std::string opis = v.opis && s.prikaziopis != "ne" ? tekstOpisa(s) : std::string();
    const double x = s.xpos, y = s.ypos + ishodiste;
    const auto pisi = [&](const std::string& t, double px, double py) {
        if (!t.empty()) p.tekst(t, s, px, py);
    };
    // "lijevo" places the value right after the label's width. Any other mode except "ne" places
    // it one text height below.
    if (s.prikaziopis == "lijevo") {
        pisi(opis, x, y);
        pisi(v.tekst, x + (opis.empty() ? 0 : p.sirinaTeksta(opis, s)), y);
    } else if (s.prikaziopis != "ne") {
        pisi(opis, x, y);
        pisi(v.tekst, x, y + (opis.empty() ? 0 : p.visinaTeksta(s)));
    } else if (s.spejsing && *s.spejsing != 0) {
        // Characters are placed at a fixed step: with spacing 0.25, "ab" goes to x and x+0.25.
        const auto z = znakovi(v.tekst);
        for (std::size_t i = 0; i < z.size(); ++i)
            pisi(z[i], x + static_cast<double>(i) * *s.spejsing, y);
    } else if (p.pdf() && s.redova >= 2) {
        const int sirina = static_cast<int>(std::lround(s.sirina));
        std::vector<std::string> redovi = prelomiTekst(v.tekst, sirina);
        double pomak = 0;
        if (v.centrirano) {
            for (auto& r : redovi)
                r = centrirajRed(r, sirina);
            // Centered text is also moved down by half of the unused lines: 4 lines allowed, 2
            // used and a step of 0.2 give 0.2.
            pomak = (s.redova - static_cast<double>(redovi.size())) * 0.5 * s.vrvpomak;
        }
        // A rotated font steps its lines along x instead of y.
        const bool okrenut =
            s.stilfonta.find("rot90") != std::string::npos || s.stilfonta.find("rot-90") != std::string::npos;
        for (std::size_t i = 0; i < redovi.size(); ++i) {
            const double d = static_cast<double>(i) * s.vrvpomak + pomak;
            if (okrenut)
                pisi(redovi[i], x + d, y);
            else
                pisi(redovi[i], x, y + d);
        }
    } else {
        pisi(v.tekst, x, y);
    }
}

void TMyRep::crtajOblik(Povrsina& p, const StavkaIzvjestaja& s, double pomak) {
    // A missing or "ne" line type draws nothing, and so does an unknown one.
    if (s.linetype == "ne" || s.linetype.empty()) return;
    const double lx = s.lx.value_or(0), ly = s.ly.value_or(0) + pomak;
    const double tx = s.ltox.value_or(0), ty = s.ltoy.value_or(0) + pomak;
    if (s.linetype == "prava")
        p.linija(lx, ly, tx, ty);
    else if (s.linetype == "pravoug")
        p.pravougaonik(lx, ly, std::fabs(tx - lx), std::fabs(ty - ly), bojaIspune(s.brushcolor));
    else if (s.linetype == "krug")
        p.krug(lx, ly, tx, s.ltoy.value_or(0), pomak, bojaIspune(s.brushcolor));
}

// The first page of a fresh PDF uses the writer's existing page; later ones are added, carrying
// the template when the background is a PDF. Drawing stops at the first page that fails.
bool TMyRep::printToMyPDF(pdf::TMyPDF& pisac, bool polozeno, int pomakStrana, int ugaoTeksta) {
    if (brojStrana_ <= 0 && nadjiBrojStrana() < 0) return false;
    PdfPovrsina povrsina(pisac, polozeno, ugaoTeksta);
    const bool predlozak = lowerCase(obrezan(def_.putdoslike)).ends_with("pdf");
    pomakStrana_ = pomakStrana;
    bool uspjeh = true;
    for (int strana = 1; uspjeh && strana <= brojStrana_; ++strana) {
        const int indeks = pomakStrana + strana - 1;
        if (indeks > 0) pisac.NewPage(predlozak);
        pisac.SelectPage(indeks);
        uspjeh = CrtajStranu(povrsina, strana);
    }
    // Reset so that a later CrtajStranu on its own numbers its pages from 1.
    pomakStrana_ = 0;
    return uspjeh;
}

bool TMyRep::napraviPdf(const std::filesystem::path& izlaz, bool polozeno, int ugaoTeksta) {
    // A definition that lays its page down overrides the caller's orientation and text angle.
    if (def_.poloziStranu) {
        polozeno = true;
        ugaoTeksta = 90;
    }
    // Always recounted, so the PDF reflects the data at this moment.
    const int strana = nadjiBrojStrana();
    if (strana < 0) return false;
    if (strana == 0) {
        prompt_.message("Nema podataka za izvještaj!");
        return false;
    }
    std::error_code greska;
    std::filesystem::remove(izlaz, greska); // a file left from an earlier run must not pass for this one
    try {
        const std::string pozadina = obrezan(def_.putdoslike);
        pdf::TMyPDF pisac = lowerCase(pozadina).ends_with("pdf")
                                ? pdf::TMyPDF::CreateFromTemplate(izlaz, mapStoredFilePath(pozadina))
                                : pdf::TMyPDF::Create(polozeno);
        pisac.OutputFile = izlaz;
        // On failure the document is not saved, and because the file was removed beforehand no
        // output file is left.
        if (!printToMyPDF(pisac, polozeno, 0, ugaoTeksta)) return false;
        pisac.SaveDocument();
    } catch (const std::exception& e) {
        prompt_.message(e.what());
        return false;
    }
    // Success is judged by the file existing after the save.
    return std::filesystem::exists(izlaz);
}

bool TMyRep::doMyPdf(const std::filesystem::path& izlaz, bool polozeno, int ugaoTeksta) {
    if (!napraviPdf(izlaz, polozeno, ugaoTeksta)) return false;
    // The viewer opens only after the PDF was written.
    pdf::OpenWithDesktopViewer(izlaz, prompt_);
    return true;
}

} // namespace velmora::reports
