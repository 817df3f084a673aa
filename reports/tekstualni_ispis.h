#pragma once
// The "dos" output of the report dialogs: the pages of a report as plain text for a line
// printer, 10 characters to the inch. Each distinct text height of a page becomes a line
// (gaps of a sixth of an inch and more become empty lines), texts that would overlap on a
// line are moved apart, horizontal rules become dashes; pages end with a form feed and
// lines with CR LF. The letters are written in code page 852, or converted as the global
// setting `konvZnakovaZaDos` says.

#include "reports/povrsina.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace reports {
class TMyRep;
}
class Prompt;
} // namespace velmora

namespace velmora::reports {

// konvZnakovaZaDos: "ne" and "7to8" write code page 852; "8to7" the 7-bit Yugoslav letters
// (Š "[", Đ "\", Ć "]", Č "^", Ž "@", š "{", đ "|", ć "}", č "~", ž "`"); "8toA" and "7toA"
// the letters without their marks (Đ "Dj", đ "dj"). Characters the target cannot hold
// become "?".
enum class KonverzijaZnakova { Cp852, Jus7, Ascii };
KonverzijaZnakova konverzijaZnakova(std::string_view konvZnakovaZaDos);
std::string uZnakeStampaca(std::string_view utf8, KonverzijaZnakova konverzija);

class TekstualniIspis : public reports::Povrsina {
  public:
    static constexpr double znakovaPoInchu = 10.0;
    static constexpr double redovaPoInchu = 6.0;

    bool pdf() const override { return false; }
    void tekst(std::string_view utf8, const reports::StavkaIzvjestaja& font, double x, double y) override;
    double sirinaTeksta(std::string_view utf8, const reports::StavkaIzvjestaja& font) const override;
    double visinaTeksta(const reports::StavkaIzvjestaja& font) const override;
    void linija(double x1, double y1, double x2, double y2) override;
    void pravougaonik(double, double, double, double, std::string_view) override {}
    void krug(double, double, double, double, double, std::string_view) override {}
    void brojStrane(std::string_view tekst) override;

    // Ends the page being drawn: its lines (UTF-8, without trailing blanks) are kept.
    void zavrsiStranu();
    const std::vector<std::vector<std::string>>& strane() const { return strane_; }

  private:
    struct Komad {
        double y = 0;
        double x = 0;
        std::string tekst; // empty for a rule
        double doX = 0;    // the end of a rule
    };
    std::vector<Komad> komadi_;
    std::vector<std::vector<std::string>> strane_;
};

// Every page of the loaded report (the keys set) written to `fajl` for a text printer.
// False, with the user told, when there is nothing to print, a query fails or the file
// cannot be written.
bool ispisiUTekst(reports::TMyRep& izvjestaj, const std::filesystem::path& fajl, KonverzijaZnakova konverzija,
                  Prompt& prompt);

} // namespace velmora::reports
