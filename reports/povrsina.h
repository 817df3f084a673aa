#pragma once
// Where the engine draws: positions in inches from the top-left corner of the page, y down.
// The PDF writer is one surface; a raster preview or a printer can be another.

#include "reports/definicija.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::reports {

class Povrsina {
public:
    virtual ~Povrsina() = default;
    // Only PDF output wraps multi-line values and turns text by 90 degrees.
    virtual bool pdf() const = 0;
    // Text in the font of the item (`imefonta`, `velfonta`, `stilfonta`).
    virtual void tekst(std::string_view utf8, const StavkaIzvjestaja& font, double x, double y) = 0;
    virtual double sirinaTeksta(std::string_view utf8, const StavkaIzvjestaja& font) const = 0;
    virtual double visinaTeksta(const StavkaIzvjestaja& font) const = 0;
    // Colours are the names of report fills: "nema" (none), "plava", "žuta", "crvena",
    // "crna", "siva", "ssiva" (light grey).
    virtual void linija(double x1, double y1, double x2, double y2) = 0;
    virtual void pravougaonik(double lijevo, double vrh, double sirina, double visina, std::string_view boja) = 0;
    // The "krug" shape of an item: (lx, ly) already moved with its section, `ltox` and `ltoy`
    // as stored, `pomak` the section's shift. The PDF output makes a circle around (lx, ly)
    // of radius 72 × ltox points and curve factor 72 × ltoy; a raster surface a rounded box
    // from (lx, ly) to (ltox, ltoy + pomak).
    virtual void krug(double lx, double ly, double ltox, double ltoy, double pomak, std::string_view boja) = 0;
    virtual void brojStrane(std::string_view tekst) = 0;
    // Raster surfaces draw the logo and a background picture at (x, y), at the picture's
    // screen size times `razmjer`; false when the file is not a picture they can read.
    // The PDF output has its template instead and never gets here.
    virtual bool slika(const std::filesystem::path& /*fajl*/, double /*x*/, double /*y*/, double /*razmjer*/) {
        return false;
    }
};

} // namespace velmora::reports
