#pragma once
// The "ADMINISTRACIJA" window: creating the company's databases, and the doors to the
// code tables, report definitions and fiscal reports (enabled as their windows arrive).

#include <functional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
class TDMlokalni;
} // namespace velmora

namespace velmora::catalogue {
class UpitDatuma;
} // namespace velmora::catalogue

namespace velmora::fiscal {
class PorukaSaTajmautom;
class PregledFiskalnogDnevnika;
} // namespace velmora::fiscal

namespace velmora::shell {

struct DugmeAdministracije {
    std::string grupa;
    std::string natpis;
    bool omoguceno = false;
};

class TFAdministracija {
  public:
    TFAdministracija(TDataModule1& dm1, TDMlokalni& dmLokalni, Prompt& prompt);

    const std::vector<DugmeAdministracije>& dugmad() const { return dugmad_; }
    // "Kreiraj bazu podataka": every statement goes to the log; an error ends the work and
    // is shown. Answers whether everything was created.
    bool kreirajBazuPodataka();
    const std::vector<std::string>& log() const { return log_; }

    // "FISKALNA KASA" (enabled when a fiscal device kind is chosen): the reports go to the
    // company's fiscal device, waiting in `cekanje`; each answers whether the device
    // confirmed it. "DNEVNI FISKALNI IZVJEŠTAJ" closes the day and asks first.
    bool dnevniFiskalniIzvjestaj(fiscal::PorukaSaTajmautom& cekanje);
    bool presjekStanja(fiscal::PorukaSaTajmautom& cekanje);
    // "PERIODIČNI IZVJEŠTAJ": the period dialog first (shown modally by `prikaziUpit`, true
    // on OK); cancelling it ends the action.
    bool periodicniIzvjestaj(fiscal::PorukaSaTajmautom& cekanje,
                             const std::function<bool(catalogue::UpitDatuma&)>& prikaziUpit);
    // "FISKALNI DNEVNIK": the journal of the fiscal device's requests, shown modally by `prikazi`.
    void fiskalniDnevnik(const std::function<void(fiscal::PregledFiskalnogDnevnika&)>& prikazi);

  private:
    TDataModule1& dm1_;
    TDMlokalni& dmLokalni_;
    Prompt& prompt_;
    std::vector<DugmeAdministracije> dugmad_;
    std::vector<std::string> log_;
};

} // namespace velmora::shell
