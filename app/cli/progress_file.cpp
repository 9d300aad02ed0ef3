#include "app/cli/progress_file.h"

#include "app/cli/command_groups.h"
#include "board/save_manager.h"
#include "catalogue/data_file.h"

namespace {

// Stores with encoding on keep Base64, which never starts with the brace of a JSON object.
bool LooksEncoded(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] != '{';
}

}  // namespace

std::optional<Progress> ReadProgressFile(const std::string& file) {
    std::string text;
    if (!SaveManager::LoadFile(file, text)) {
        if (LocalFileExists(file)) FailCommand(file + ": cannot read the progress file");
        return std::nullopt;
    }
    try {
        return RecordFromText<Progress>(text, LooksEncoded(text));
    } catch (const std::exception& error) {
        FailCommand(file + ": not a progress file: " + error.what());
    }
}
