#pragma once
// Crash injection for tests: faultPoint(name) kills the process (SIGKILL, no clean-up)
// when the environment variable VELMORA_FAULT equals name; otherwise it does nothing.
//
// A test forks a child with VELMORA_FAULT set to one step of a multi-statement write and
// checks what the server kept after the child died there. Names are "<operation>.<step>",
// e.g. "store.after-delete".

namespace velmora {

void faultPoint(const char* name);

} // namespace velmora
