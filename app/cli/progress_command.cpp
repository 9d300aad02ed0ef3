// tileways progress show [--file FILE]: the best results stored on this machine, per level type.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "app/cli/progress_file.h"
#include "catalogue/progress.h"
#include "catalogue/progress_manager.h"

namespace {

// Treats finish as a bit mask and joins the names of the modes that match: timer and night give
// "timer, no visual aids". A result with none of these bits was won in the basic mode only.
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
    // The replace handler matters for the names: by default dump throws on text that is not valid
    // UTF-8, and one such name would break off the list halfway.
    for (const auto& [level, result] : results) {
        char time[32];
        // Formatted apart from the stream, so the one decimal (12.34 gives "12.3") needs no change
        // to the number format of std::cout. The size given keeps a huge value from running past
        // the buffer.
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
    // Empty only when the file does not exist, which is a normal answer and no failure. An
    // unreadable or malformed file has already ended the command inside this call.
    const std::optional<Progress> progress = ReadProgressFile(file);
    if (!progress) {
        std::cout << "No progress stored yet (" << Printable(file) << ")\n";
        return;
    }
    PrintDictionary("campaign", progress->full);
    PrintDictionary("extra", progress->extra);
    PrintDictionary("user", progress->user);
}

void AddProgressCommands(CLI::App& app) {
    CLI::App* progress = app.add_subcommand("progress", "Look at the stored best results");
    progress->require_subcommand(1);

    CLI::App* show = progress->add_subcommand("show", "Print the best result of every won level");
    static std::string file;
    show->add_option("--file", file, "Progress file (default: data.usr in the user data folder)");
    // The default path is looked up when the command runs, not when it is registered, so other
    // commands never ask for it.
    show->callback([] { Show(file.empty() ? ProgressManager::FilePath() : file); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("progress", AddProgressCommands);

}  // namespace
