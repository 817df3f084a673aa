#pragma once
// The timed prompt on a virtual clock: each showing lets its whole wait pass on the clock,
// lets the simulator work tick by tick while the bar grows, and then tries again, until the
// user (the test) gives up after `giveUpAfter` missing answers.

#include "fiscal/poruka_sa_tajmautom.h"
#include "fiscal/sim/tring_simulator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::fiscal::testing {

class VirtualWait : public PorukaSaTajmautom {
  public:
    explicit VirtualWait(sim::TringSimulator& simulator, int giveUpAfter = 5)
        : giveUpAfter(giveUpAfter), sim_(simulator) {}
    bool prikazi(const std::string& poruka, const std::string&, int korak) override {
        poruke.push_back(poruka);
        for (int t = 0; t < trajanjeCekanjaMs(korak); t += 100)
            sim_.step(now += 100);
        if (poruka.starts_with("NEDOSTUPAN")) return ++retries <= giveUpAfter;
        return true;
    }
    std::int64_t now = 0;
    int retries = 0;
    int giveUpAfter;
    std::vector<std::string> poruke;

  private:
    sim::TringSimulator& sim_;
};

} // namespace velmora::fiscal::testing
