#pragma once
// Runs a function in a forked process, for tests that need a second process (shared files).

#include <functional>

namespace testkit {

// The child's exit code: what the function returned, or -1 when the child died otherwise.
// Fork only while this process holds no open database connections or threads.
int RunInChildProcess(const std::function<int()>& body);

}  // namespace testkit
