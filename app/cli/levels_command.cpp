// tileways levels [--type campaign|extra|user] [--progress FILE]: the level lists as the menu
// builds them, one line per level: position, type, path, shown name, author, open or locked,
// and the best moves or "-".

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "app/cli/progress_file.h"
#include "catalogue/level_list.h"
#include "catalogue/progress_manager.h"
#include "catalogue/scenes_list.h"
#include "engine/data_folders.h"
#include "engine/text_file.h"

namespace {

// Quoted and escaped: names and authors come from players and files.
std::string Quoted(const std::string& text) {
    // JSON escaping turns a line break inside a name into \n, which keeps each level on one line.
    // Invalid UTF-8 is replaced instead of throwing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ScenesList ReadScenesList() {
    const std::string location = (engine::AppDataFolder() / "ScenesList").string();
    try {
        // Reading and parsing share one handler, so a missing catalogue and a damaged one both end
        // the command with the path and the reason.
        return ParseScenesList(engine::ReadText(location));
    } catch (const std::exception& error) {
        FailCommand("cannot read the level catalogue " + Printable(location) + ": " + error.what());
    }
}

std::vector<LevelListItem> BuildList(LevelType type, const Progress& progress) {
    LevelListSettings settings;
    settings.levelType = type;
    // The number of stored results for this type, which both list builders take as the player's
    // progress.
    const auto finished = static_cast<std::int32_t>(DictionaryFor(progress, type).size());
    // Campaign and extra levels come from the catalogue file, user levels from the player's
    // folder. A run for user levels alone therefore never reads the catalogue.
    if (type != LevelType::User) return ListSceneLevels(ReadScenesList(), settings, finished);
    try {
        return ListUserLevels(settings, finished);
    } catch (const std::exception& error) {
        FailCommand(std::string("cannot read the player's level folder: ") + error.what());
    }
}

void PrintList(const std::string& name, LevelType type, const Progress& progress) {
    for (const LevelListItem& item : BuildList(type, progress)) {
        // The list also holds the menu's headings, which are not levels.
        if (item.heading) continue;
        const ProgressDictionary& results = DictionaryFor(progress, type);
        const auto best = results.find(item.path);
        // levelId is printed less one, so an id of 1 appears as position 0. Path, shown name and
        // author are quoted because they may contain spaces; the other columns never do, so a line
        // can be split reliably.
        std::cout << item.levelId - 1 << ' ' << name << ' ' << Quoted(item.path) << ' '
                  << Quoted(item.text) << ' ' << Quoted(item.author) << ' '
                  << (item.locked ? "locked" : "open") << ' '
                  << (best == results.end() ? std::string("-") : std::to_string(best->second.steps))
                  << '\n';
    }
}

struct LevelsRequest {
    std::string type;
    std::string progress;
};

void ListLevels(const LevelsRequest& request) {
    // With no stored progress the list is built from an empty Progress: nothing counts as finished
    // and every best result is "-".
    const std::optional<Progress> stored =
        ReadProgressFile(request.progress.empty() ? ProgressManager::FilePath() : request.progress);
    const Progress progress = stored.value_or(Progress{});
    // This fixes the order of the output. An empty request.type means that all three lists are
    // printed one after another.
    for (const auto& [name, type] :
         {std::pair{"campaign", LevelType::Full}, std::pair{"extra", LevelType::Extra},
          std::pair{"user", LevelType::User}})
        if (request.type.empty() || request.type == name) PrintList(name, type, progress);
}

void AddLevelsCommand(CLI::App& app) {
    static LevelsRequest request;
    CLI::App* levels = app.add_subcommand(
        "levels", "List the levels as the menu shows them, with their locks and best results");
    // The same three words are compared in ListLevels; a type added only here would be accepted
    // and print nothing.
    levels->add_option("--type", request.type, "Only this list")
        ->check(CLI::IsMember({"campaign", "extra", "user"}));
    levels->add_option("--progress", request.progress,
                       "Progress file (default: data.usr in the user data folder)");
    levels->callback([] { ListLevels(request); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("levels", AddLevelsCommand);

}  // namespace
