#pragma once
// Runs a command of a window and shows any failure in a message instead of letting it
// leave the event loop: a failed statement must never end the program with the user's
// work in it.

#include "core/prompt.h"

#include <exception>
#include <functional>

namespace velmora::ui {

inline bool sigurno(Prompt& prompt, const std::function<void()>& komanda) {
    try {
        komanda();
        return true;
    } catch (const std::exception& error) {
        prompt.message(error.what());
        return false;
    }
}

} // namespace velmora::ui
