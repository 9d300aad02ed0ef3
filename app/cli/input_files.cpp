#include "app/cli/input_files.h"

#include <filesystem>
#include <system_error>

#include "app/cli/command_groups.h"
#include "engine/text_file.h"

std::string Printable(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    return text;
}

std::string ReadInputFile(const std::string& path, std::uintmax_t limit) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    std::string problem;
    if (!std::filesystem::exists(status))
        problem = "cannot read: no such file";
    else if (!std::filesystem::is_regular_file(status))
        problem = "cannot read: not a regular file";
    else if (std::filesystem::file_size(path, error) > limit)
        problem = "cannot read: the file has more than " + std::to_string(limit) + " bytes";
    if (problem.empty()) {
        try {
            return engine::ReadText(path);
        } catch (const std::exception& failure) {
            problem = std::string("cannot read: ") + failure.what();
        }
    }
    FailCommand(Printable(path) + ": " + problem);
}

PuzzleLevel ParseInputLevel(const std::string& path, const std::string& text) {
    try {
        return ParseLevelDocument(text);
    } catch (const LevelDocumentError& error) {
        FailCommand(Printable(path) + ": invalid level document: " + error.what());
    }
}
