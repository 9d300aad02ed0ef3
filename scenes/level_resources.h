#pragma once
// The game's built-in pictures for the loading screen ("loadUI/<chapter>") and the tutorial
// overlays of the levels that bring in a rule ("tutorialUI/<level file name>").

#include "catalogue/load_async.h"

std::optional<engine::Template> FindLevelResource(const std::string& path);
