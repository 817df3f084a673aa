#pragma once
// The switchable fault of a simulated device service: set for the next `count` requests, or
// for every request while `count` < 0. Each simulator has its own enum of faults with `none`.

namespace velmora::fiscal::sim {

template <class Fault> class FaultSwitch {
  public:
    void set(Fault fault, int count) {
        fault_ = fault;
        count_ = count;
    }
    // Switches the fault off without touching how many requests were left.
    void clear() { fault_ = Fault::none; }
    // The fault for the request being taken; the last counted one switches it off.
    Fault take() {
        if (fault_ == Fault::none || count_ == 0) return Fault::none;
        if (count_ > 0 && --count_ == 0) {
            Fault f = fault_;
            fault_ = Fault::none;
            return f;
        }
        return fault_;
    }
    Fault fault() const { return fault_; }
    // Set, and with requests left to apply to.
    bool active(Fault fault) const { return fault_ == fault && count_ != 0; }

  private:
    Fault fault_ = Fault::none;
    int count_ = 0;
};

} // namespace velmora::fiscal::sim
