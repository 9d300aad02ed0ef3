// tileways progress show [--file FILE]: the best results stored on this machine, per level type.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/cli/command_groups.h"
#include "board/save_manager.h"
#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "catalogue/progress_manager.h"

namespace {

// Stores with encoding on keep Base64, which never starts with the brace of a JSON object.
bool LooksEncoded(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] != '{';
}

std::string Modes(std::int32_t finish) {
    std::string modes;
    auto add = [&](ModeType mode, const char* name) {
        if (finish & static_cast<std::int32_t>(mode))
            modes += modes.empty() ? name : std::string(", ") + name;
    };
    add(ModeType::Timer, "timer");
    add(ModeType::Night, "no visual aids");
    add(ModeType::TimerNight, "timer without visual aids");
    return modes.empty() ? "basic" : modes;
}

void PrintDictionary(const char* name, const ProgressDictionary& results) {
    std::cout << name << ": " << results.size() << (results.size() == 1 ? " level\n" : " levels\n");
    for (const auto& [level, result] : results) {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", static_cast<double>(result.time));
        // Quoted and escaped: level names come from players and files.
        std::cout << "  "
                  << nlohmann::json(level).dump(-1, ' ', false,
                                                nlohmann::json::error_handler_t::replace)
                  << ": " << result.steps << " moves, " << result.points << " points, " << time
                  << " s, won in: " << Modes(result.finish) << '\n';
    }
}

void Show(const std::string& file) {
    std::string text;
    if (!SaveManager::LoadFile(file, text)) {
        if (LocalFileExists(file)) FailCommand(file + ": cannot read the progress file");
        std::cout << "No progress stored yet (" << file << ")\n";
        return;
    }
    Progress progress;
    try {
        progress = RecordFromText<Progress>(text, LooksEncoded(text));
    } catch (const std::exception& error) {
        FailCommand(file + ": not a progress file: " + error.what());
    }
    PrintDictionary("campaign", progress.full);
    PrintDictionary("extra", progress.extra);
    PrintDictionary("user", progress.user);
}

void AddProgressCommands(CLI::App& app) {
    CLI::App* progress = app.add_subcommand("progress", "Look at the stored best results");
    progress->require_subcommand(1);

    CLI::App* show = progress->add_subcommand("show", "Print the best result of every won level");
    static std::string file;
    show->add_option("--file", file, "Progress file (default: data.usr in the user data folder)");
    show->callback([] { Show(file.empty() ? ProgressManager::FilePath() : file); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("progress", AddProgressCommands);

}  // namespace
