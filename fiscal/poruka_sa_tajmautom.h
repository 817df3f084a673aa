#pragma once
// The timed wait-and-retry prompt every device exchange waits in: a message, a hint and a
// bar that grows by `korak` percent every 100 ms; at 100 it tries again by itself. The
// window binds it to a dialog with a timer; tests answer it and move a virtual clock.

#include <string>

namespace velmora::fiscal {

class PorukaSaTajmautom {
  public:
    virtual ~PorukaSaTajmautom() = default;
    // True for "PROBAJ SADA" (pressed or automatic), false for "ODUSTANI".
    virtual bool prikazi(const std::string& poruka, const std::string& savjet, int korak) = 0;
};

// The hint of the first wait of every exchange, the time given to the device before its
// answer is looked for; the waits after it are retries.
inline constexpr const char* savjetCekanja = "Čekam...";

// How long the prompt waits before it tries again by itself: ceil(100 / korak) ticks of 100 ms.
constexpr int trajanjeCekanjaMs(int korak) {
    return (100 + korak - 1) / korak * 100;
}

} // namespace velmora::fiscal
