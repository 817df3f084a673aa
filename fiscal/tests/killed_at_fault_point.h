#pragma once
// Runs `body` in a child process with the fault point `point` switched on (VELMORA_FAULT_POINT)
// and succeeds only when the hook killed the child there, as a crash would.

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::fiscal::testing {

template <class Body>::testing::AssertionResult killedAtFaultPoint(const char* point, Body body) {
    pid_t child = fork();
    if (child == -1) return ::testing::AssertionFailure() << "fork failed at " << point;
    if (child == 0) {
        setenv("VELMORA_FAULT_POINT", point, 1);
        body();
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "waitpid failed at " << point;
    if (!WIFSIGNALED(status))
        return ::testing::AssertionFailure()
               << "the child was not killed at " << point << " (status " << status << ")";
    if (WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure()
               << "the child died of signal " << WTERMSIG(status) << " at " << point;
    return ::testing::AssertionSuccess();
}

} // namespace velmora::fiscal::testing
