#pragma once
// The fiscal journal window as a plain class: every request sent to the fiscal device,
// newest first, with its outcome and receipt number; the current entry's request and answer
// in full; optionally only the entries still unsettled (sent, and the device never
// confirmed whether it printed them), which are what blocks a second receipt.

#include "fiscal/fiskalni_dnevnik.h"

#include <string>
#include <vector>

namespace velmora::fiscal {

class PregledFiskalnogDnevnika {
  public:
    static constexpr const char* naslov = "FISKALNI DNEVNIK";

    explicit PregledFiskalnogDnevnika(FiskalniDnevnik& dnevnik);

    // Reads the journal again.
    void osvjezi();
    void samoNeizvjesni(bool samo);
    bool samoNeizvjesni() const { return samoNeizvjesni_; }

    static const std::vector<std::string>& kolone();
    std::size_t brojRedova() const { return prikazani_.size(); }
    // The text of column `kolona` (an index into kolone()) of row `red`.
    std::string celija(std::size_t red, std::size_t kolona) const;
    const ZapisDnevnika& zapis(std::size_t red) const { return prikazani_.at(red); }

    // The outcome as the window says it.
    static std::string opisIshoda(const std::string& ishod);
    // The request kind as the window says it.
    static std::string opisVrste(const std::string& vrsta);

  private:
    void filtriraj();

    FiskalniDnevnik& dnevnik_;
    std::vector<ZapisDnevnika> svi_;
    std::vector<ZapisDnevnika> prikazani_;
    bool samoNeizvjesni_ = false;
};

} // namespace velmora::fiscal
