#include "app/cli/progress_file.h"

#include <filesystem>
#include <system_error>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_document.h"
#include "catalogue/data_file.h"

namespace {

// Stores with encoding on keep Base64, which never starts with the brace of a JSON object.
bool LooksEncoded(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] != '{';
}

}  // namespace

std::optional<Progress> ReadProgressFile(const std::string& file) {
    // Only a file that is not there means nothing was stored; every other failure is one.
    std::error_code error;
    if (!IsWebArgument(file) &&
        !std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return std::nullopt;
    // The game reads the progress file with the level store's limit.
    const std::string text = ReadInputText(file, kMaxDocumentBytes);
    try {
        return RecordFromText<Progress>(text, LooksEncoded(text));
    } catch (const std::exception& error) {
        FailCommand(file + ": not a progress file: " + error.what());
    }
}
