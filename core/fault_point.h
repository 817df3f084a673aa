#pragma once
// A named place in a multi-statement write where a test can end the process as a crash or a
// power cut would: when the environment variable VELMORA_FAULT holds the point's name, the
// process is killed there (SIGKILL, nothing cleaned up). Without the variable it does nothing.

namespace velmora {

void faultPoint(const char* name);

} // namespace velmora
