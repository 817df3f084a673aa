#pragma once
// The "ADMINISTRACIJA" window: creating the company's databases, and the doors to the
// code tables, report definitions and fiscal reports (enabled as their windows arrive).

#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
class TDMlokalni;
} // namespace velmora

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

  private:
    TDataModule1& dm1_;
    TDMlokalni& dmLokalni_;
    Prompt& prompt_;
    std::vector<DugmeAdministracije> dugmad_;
    std::vector<std::string> log_;
};

} // namespace velmora::shell
