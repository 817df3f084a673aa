#pragma once
// The timed wait-and-retry prompt of the command-line tool: it prints the message, waits the
// real time of one round of the bar (ceil(100 / korak) x 100 ms) and tries again; after
// `retries` retries of one exchange without an answer it gives up, so a device service that
// never answers ends the command instead of waiting for ever.

#include "fiscal/poruka_sa_tajmautom.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace velmora {

class ConsoleTimedWait : public fiscal::PorukaSaTajmautom {
  public:
    using Sleeper = std::function<void(int ms)>;
    explicit ConsoleTimedWait(int retries = 10, Sleeper sleep = realSleep)
        : retries_(retries), sleep_(std::move(sleep)) {}

    bool prikazi(const std::string& poruka, const std::string& savjet, int korak) override {
        const bool prvo = savjet == fiscal::savjetCekanja;
        if (prvo) retried_ = 0;
        if (!prvo && retried_ >= retries_) {
            std::cerr << poruka << " Odustajem nakon " << retries_ << " ponovljenih pokušaja.\n";
            return false;
        }
        std::cerr << poruka << (prvo ? "" : " Pokušavam ponovo...") << "\n";
        sleep_(fiscal::trajanjeCekanjaMs(korak));
        if (!prvo) ++retried_;
        return true;
    }

  private:
    static void realSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    int retries_;
    int retried_ = 0;
    Sleeper sleep_;
};

} // namespace velmora
