#pragma once
// Runs the tileways tool beside the test program, as a player runs it, with its standard output
// and error caught.

#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `args` follow the program name; `scratch` is a folder for the caught output. Standard input
// reads `input` when it is not empty. A tool that cannot start fails the test.
ToolRun RunTool(std::vector<std::string> args, const std::filesystem::path& scratch,
                const std::filesystem::path& input = {});

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testkit
