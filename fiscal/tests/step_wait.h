#pragma once
// The timed prompt on a virtual clock for any simulator: each showing lets its whole wait
// pass on the clock tick by tick, with the simulator working at every tick, and then tries
// again, until the user (the test) gives up after `giveUpAfter` showings of a prompt that
// reports a missing or busy answer.

#include "fiscal/poruka_sa_tajmautom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::fiscal::testing {

template <class Simulator> class StepWait : public PorukaSaTajmautom {
  public:
    explicit StepWait(Simulator& simulator, int giveUpAfter = 5)
        : giveUpAfter(giveUpAfter), sim_(simulator) {}
    bool prikazi(const std::string& poruka, const std::string&, int korak) override {
        poruke.push_back(poruka);
        for (int t = 0; t < trajanjeCekanjaMs(korak); t += 100)
            sim_.step(now += 100);
        return ++retries <= giveUpAfter;
    }
    std::int64_t now = 0;
    int retries = 0;
    int giveUpAfter;
    std::vector<std::string> poruke;

  private:
    Simulator& sim_;
};

} // namespace velmora::fiscal::testing
