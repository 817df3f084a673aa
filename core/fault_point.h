#pragma once
// A hook for crash tests: when the environment variable VELMORA_FAULT_POINT names a point,
// the process kills itself there with SIGKILL, as a power cut or a killed program would
// end it (no destructors, no clean-up). Without the variable nothing happens.

namespace velmora {

void faultPoint(const char* name);

} // namespace velmora
