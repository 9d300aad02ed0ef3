/*
 * Starts the tileways binary as a child process, waits for it to end and returns its exit code
 * with the text it wrote. The child writes to files in the scratch folder, not to pipes, so the
 * parent can wait first and read afterwards without a full pipe blocking the child. Lines splits
 * such text for checks line by line.
 */
#include "tests/testkit/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/text_file.h"

extern char** environ;

namespace testkit {

ToolRun RunTool(std::vector<std::string> args, const std::filesystem::path& scratch,
                const std::filesystem::path& input) {
    const char* folder = std::getenv("TILEWAYS_TEST_BIN");
    if (folder == nullptr) ADD_FAILURE() << "TILEWAYS_TEST_BIN is not set; run through ctest";
    std::string tool = (std::filesystem::path(folder ? folder : ".") / "tileways").string();
    args.insert(args.begin(), tool);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so `args` must not change until the child is
    // spawned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const std::filesystem::path out = scratch / "stdout";
    const std::filesystem::path err = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    // posix_spawn returns its error number, so the message uses that and not errno.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << tool << ": " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    // A signal can interrupt the wait; only then is it tried again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool killed by a signal reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = engine::ReadText(out.string());
    run.err = engine::ReadText(err.string());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Skips the newline, so "a\n\nb\n" gives "a", "" and "b", with no empty line at the end.
        start = end + 1;
    }
    return lines;
}

}  // namespace testkit
