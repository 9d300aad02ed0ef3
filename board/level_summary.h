#pragma once
// A readable overview of a level document for tools: sizes, counts, paths, rules and shuffle
// data by name, plus warnings about parts that the layers would skip or misread.

#include <nlohmann/json.hpp>

#include "board/puzzle_level.h"

nlohmann::ordered_json SummarizeLevel(const PuzzleLevel& level);
