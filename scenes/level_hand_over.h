#pragma once
// The level store's hand-over fields for a level file named on the command line, so that a
// round of it is shown and recorded as if the menu had chosen it.

#include <filesystem>
#include <string>

#include "board/level_types.h"

struct LevelHandOver {
    std::string path;  // the key of the level's results in the progress file
    std::string name;  // what the HUD shows
    LevelType type = LevelType::User;
};

// Inside one of the level folders a file goes by its path there, without the ".sav" suffix,
// and that folder's level type; anywhere else by its bare name, as the player's own levels do.
LevelHandOver HandOverForFile(const std::filesystem::path& file);
