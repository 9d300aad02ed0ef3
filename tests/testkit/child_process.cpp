#include "tests/testkit/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testkit {

int RunInChildProcess(const std::function<int()>& body) {
    pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::system_category(), "fork");
    if (child == 0) {
        int code = 1;  // also when the body throws
        try {
            code = body();
        } catch (...) {
        }
        // Skip atexit handlers and gtest's own teardown, which belong to the parent.
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::system_category(), "waitpid");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testkit
