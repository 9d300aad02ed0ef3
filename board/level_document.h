#pragma once
// Level documents as JSON text: members in a fixed order, enumerations as integers, a missing
// string as null. Reading starts from a new document, so absent keys (and null members) keep its
// values; unknown keys are ignored. Documents come from files, QR codes and the network, so
// reading refuses anything out of shape with a message naming the member, and never allocates
// more than the text itself could justify.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/puzzle_level.h"

// Limits far above any real level (a QR code holds a few kilobytes) that keep hostile
// documents from costing memory or time.
inline constexpr std::int32_t kMaxGridSide = 256;
inline constexpr std::size_t kMaxListLength = 65536;
inline constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDocumentDepth = 64;

class LevelDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws LevelDocumentError with a one-line message. Repeated cells are dropped (see
// level_repeats.h); `notes`, when given, receives one line per list that lost some.
PuzzleLevel ParseLevelDocument(std::string_view text, std::vector<std::string>* notes = nullptr);
PuzzleLevel LevelFromJson(const nlohmann::json& document,
                          std::vector<std::string>* notes = nullptr);

std::string WriteLevelDocument(const PuzzleLevel& level);

// Checks that the layers share: every path has a start and a finish and a color of a palette
// of `paletteSize` colors, no cell holds two blocks, and each mirror pair has its kind. Throws
// LevelDocumentError.
void CheckPathCells(const PuzzleLevel& level, std::size_t paletteSize);
void CheckMirrorKinds(const PuzzleLevel& level);
nlohmann::ordered_json LevelToJson(const PuzzleLevel& level);
